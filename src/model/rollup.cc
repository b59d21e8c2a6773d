/*
 * Adds function values to classes and namespaces, and class totals to namespaces, by cutting
 * qualified names and looking up what remains. The shared state is the set of record lists in
 * GlobalData. The rollup flags there keep a list from being added twice, since every call adds to
 * running totals.
 */
#include "model/rollup.h"

#include <string>

#include "driver/global_data.h"

namespace kdl {

namespace {

// One more function in a class or namespace.
void add_function_values(MetricRecord& r, const Metrics& values) {
  r.metrics += values;
  r.function_count += 1.0f;
}

// Cuts `name` at its last separator ('.' in Java, else ':' — at the first
// colon of "::"), then at its first '<' and at "::operator". False when it
// has no separator.
bool cut_at_separator(std::string& name, bool java) {
  size_t cut = java ? name.rfind('.') : name.rfind(':');
  if (cut == std::string::npos) return false;
  // Steps back to the first colon, so "Stack<int>::push" becomes "Stack<int>" and then "Stack".
  // For "A::operator std::string" the first cut leaves "A::operator std", and the last one leaves
  // "A".
  if (!java && cut > 0 && name[cut - 1] == ':') --cut;
  name.erase(cut);
  size_t angle = name.find('<');
  if (angle != std::string::npos) name.erase(angle);
  size_t op = name.find("::operator");
  if (op != std::string::npos) name.erase(op);
  return true;
}

}  // namespace

void add_function_to_class(GlobalData& G, const std::string& function_name, bool java, int depth,
                           int line, const Metrics& values) {
  std::string name = function_name;
  // Runs at most depth + 2 rounds: at depth 0, "A::B::f" reaches "A::B" and then "A". A name found
  // in neither list gets a new class record.
  for (int round = depth; round >= -1; --round) {
    // A name with no separator left names no enclosing class: looking it up
    // again would add the function to the same class twice.
    if (!cut_at_separator(name, java)) break;
    if (MetricRecord* record = G.class_list.find(name)) {
      add_function_values(*record, values);
      continue;
    }
    if (MetricRecord* ns = G.namespace_list.find(name)) {
      add_function_values(*ns, values);
      continue;
    }
    auto record = std::make_unique<MetricRecord>();
    record->name = name;
    record->file_name = G.current_file_name;
    record->line = line;
    add_function_values(G.class_list.insert(SortKey::kAppend, std::move(record)), values);
  }
}

void add_class_to_namespace(const MetricRecord& r, GlobalData& G) {
  std::string name = r.name;
  if (name.compare(0, 10, "Interface-") == 0) name.erase(0, 10);
  MetricRecord* ns = nullptr;
  for (;;) {
    // Tries the longest prefix first, so the innermost known namespace wins: "a.b.C" looks up
    // "a.b" before "a".
    size_t cut = name.find_last_of(".:");
    if (cut == std::string::npos) break;
    if (name[cut] == ':' && cut > 0 && name[cut - 1] == ':') --cut;
    name.erase(cut);
    ns = G.namespace_list.find(name);
    if (ns != nullptr) break;
  }
  if (ns == nullptr || ns->name == "Anonymous") return;
  // add_function_to_class also credits enclosing classes, so adding a nested class here could
  // count its functions twice. It still raises the nested count.
  if (!r.nested) {
    ns->metrics += r.metrics;
    ns->function_count += r.function_count;
    ns->methods_public += r.methods_public;
    ns->methods_protected += r.methods_protected;
    ns->methods_private += r.methods_private;
    ns->attributes_public += r.attributes_public;
    ns->attributes_protected += r.attributes_protected;
    ns->attributes_private += r.attributes_private;
  }
  ns->nested++;
}

void add_function_to_namespace(const FunctionRecord& r, GlobalData& G) {
  size_t first = r.name.find(':');
  size_t last = r.name.rfind(':');
  // Accepts exactly one "::": "N::f" passes, while "N::C::f" and "f" are left out.
  if (first == std::string::npos || last != first + 1) return;
  MetricRecord* ns = G.namespace_list.find(r.name.substr(0, first));
  if (ns == nullptr) return;
  add_function_values(*ns, r.metrics);
}

void complete_namespace_rollups(GlobalData& G) {
  NamespaceRollups& done = G.rollups;
  if (done.namespaces_reported) return;
  if (!done.functions) {
    for (const auto& record : G.function_list.records())
      add_function_to_namespace(*record, G);
  }
  if (!done.classes) {
    for (const auto& record : G.class_list.records())
      add_class_to_namespace(*record, G);
  }
  if (!done.interfaces) {
    for (const auto& record : G.interface_list.records())
      add_class_to_namespace(*record, G);
  }
  // Marks all three lists as added, so a second call changes nothing.
  done = NamespaceRollups{true, true, true, false};
}

}  // namespace kdl
