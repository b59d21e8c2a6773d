/*
 * Changes the run's class, interface, namespace, function, notice and CSV records, either at once
 * or later. The functions that take a single change test `G.parallel.deferred`: when it is set the
 * change is queued there, otherwise it goes straight to the run's lists. `apply_file_updates`
 * later replays a queue with the same steps as the direct path. Names are looked up only when a
 * change is applied, so the order of the replays decides which file owns a shared record.
 */
#include "model/file_updates.h"

#include <cstring>

#include "driver/global_data.h"
#include "model/rollup.h"
#include "report/output.h"

namespace kdl {

namespace {

constexpr const char* kInterfacePrefix = "Interface-";

// The list is chosen by the name's prefix, whereas `add_class` chooses by `u.flag`, so an
// interface's name must carry the prefix for its later updates to find the record.
MetricRecord* class_record(GlobalData& G, const std::string& name) {
  bool interface = name.compare(0, strlen(kInterfacePrefix), kInterfacePrefix) == 0;
  return (interface ? G.interface_list : G.class_list).find(name);
}

std::unique_ptr<MetricRecord> new_record(const GlobalData& G, const std::string& name, int line) {
  auto record = std::make_unique<MetricRecord>();
  record->name = name;
  // Read when the record is made, so during a replay it must already name the file being merged.
  record->file_name = G.current_file_name;
  record->line = line;
  return record;
}

// A class or interface gets its record, and counts for the file, only when
// no class or namespace of its name has been seen in the run.
void add_class(GlobalData& G, const ClassUpdate& u) {
  EntityList& list = u.flag ? G.interface_list : G.class_list;
  if (G.namespace_list.find(u.name) != nullptr || list.find(u.name) != nullptr) return;
  if (u.flag) {
    G.file.interface_count++;
  } else {
    G.file.class_count++;
  }
  auto record = new_record(G, u.name, u.line);
  record->nested = u.nested;
  list.insert(SortKey::kAppend, std::move(record));
  if (G.debug_trace) print(G, "**** Add Class name: %s - %d\n", u.name.c_str(), u.line);
}

void add_namespace(GlobalData& G, const ClassUpdate& u) {
  if (G.namespace_list.find(u.name) != nullptr) return;
  if (u.flag) {
    G.file.package_count++;
  } else {
    G.file.namespace_count++;
  }
  G.namespace_list.insert(SortKey::kAppend, new_record(G, u.name, u.line));
}

void set_base_list(GlobalData& G, const ClassUpdate& u) {
  MetricRecord* record = class_record(G, u.name);
  // The flag, not the text, marks the list as set, so even an empty first list blocks later ones.
  if (record != nullptr && !record->has_inheritance) {
    record->inheritance = u.text;
    record->has_inheritance = true;
  }
}

// Adds to a record that `add_class` made earlier; when there is none the values are dropped.
void add_members(GlobalData& G, const ClassUpdate& u) {
  if (G.namespace_list.find(u.name) != nullptr) return;
  MetricRecord* r = class_record(G, u.name);
  if (r == nullptr) return;
  r->metrics += u.metrics;
  r->methods_public += u.methods[0];
  r->methods_protected += u.methods[1];
  r->methods_private += u.methods[2];
  r->attributes_public += u.attributes[0];
  r->attributes_protected += u.attributes[1];
  r->attributes_private += u.attributes[2];
  // Only ever raised here, so a later update with `nested` 0 does not clear it.
  if (u.nested) r->nested = 1;
}

void apply_class_update(GlobalData& G, const ClassUpdate& u) {
  switch (u.kind) {
    case ClassUpdate::Kind::kClass:
      add_class(G, u);
      break;
    case ClassUpdate::Kind::kNamespace:
      add_namespace(G, u);
      break;
    case ClassUpdate::Kind::kBaseList:
      set_base_list(G, u);
      break;
    case ClassUpdate::Kind::kMembers:
      add_members(G, u);
      break;
    case ClassUpdate::Kind::kFunction:
      add_function_to_class(G, u.name, u.flag != 0, u.nested, u.line, u.metrics);
      break;
  }
}

}  // namespace

void FileUpdates::clear() {
  classes.clear();
  functions.clear();
  notices.clear();
  csv_function_rows.clear();
}

void update_classes(GlobalData& G, ClassUpdate&& u) {
  if (G.parallel.deferred != nullptr) {
    G.parallel.deferred->classes.push_back(std::move(u));
  } else {
    apply_class_update(G, u);
  }
}

void add_function_record(GlobalData& G, std::unique_ptr<FunctionRecord> record) {
  if (G.parallel.deferred != nullptr) {
    G.parallel.deferred->functions.push_back(std::move(record));
  } else {
    G.function_list.insert(sort_key_from(G.opt.sort_key), std::move(record));
  }
}

void add_notice_record(GlobalData& G, const std::string& file_name, int line, int number) {
  if (G.parallel.deferred != nullptr) {
    G.parallel.deferred->notices.push_back({file_name, line, number});
  } else {
    add_named_entry(file_name, line, number, G.notice_list, true);
  }
}

void add_csv_function_row(GlobalData& G, const CsvFunctionRow& row) {
  if (G.parallel.deferred != nullptr) {
    G.parallel.deferred->csv_function_rows.push_back(row);
  } else {
    G.csv.functions.add(row.first, row.second);
  }
}

void apply_file_updates(GlobalData& G, FileUpdates& updates) {
  // Queue order matters because base lists and members need the record their kClass entry creates.
  // The updates go to `apply_class_update` directly, since `update_classes` would queue them again
  // if `deferred` were set.
  for (const ClassUpdate& u : updates.classes)
    apply_class_update(G, u);
  SortKey key = sort_key_from(G.opt.sort_key);
  for (auto& record : updates.functions)
    G.function_list.insert(key, std::move(record));
  for (const NoticeUpdate& n : updates.notices)
    add_named_entry(n.file_name, n.line, n.number, G.notice_list, true);
  for (const CsvFunctionRow& row : updates.csv_function_rows)
    G.csv.functions.add(row.first, row.second);
  // The moves above leave null function pointers behind, so the queue must be emptied before it is
  // used again.
  updates.clear();
}

}  // namespace kdl
