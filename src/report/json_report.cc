/*
 * Builds the JSON document in three stages that must run in order: the head once, then each
 * analysed file, then the tail once. The head leaves the outer object and the notices array open.
 * Each file adds its notices straight to the main text, while its row and function rows collect in
 * separate sections. The tail closes the notices, copies those sections in, and adds classes,
 * namespaces and totals. The stages share `G.results`, and the brackets between sections are
 * written by hand, so the comma state of a writer has to be set to match.
 */
#include "report/json_report.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "driver/global_data.h"
#include "report/result_records.h"
#include "report/results.h"
#include "utils/json_writer.h"

namespace kdl {

namespace {

/// A report selection as the document names it.
struct OptionField {
  // The key readers of the document see. It is independent of the field's name, so a field can be
  // renamed without changing the document.
  const char* name;
  int32_t Options::*field;
};

// Fields are reached through member pointers, so a new row needs an int32_t option. Any nonzero
// value is written as true.
const OptionField kOptionFields[] = {
    {"functions", &Options::rpt_functions},
    {"function_names", &Options::rpt_function_names},
    {"complexity", &Options::rpt_complexity},
    {"classes", &Options::rpt_classes},
    {"inheritance", &Options::rpt_inheritance},
    {"notices", &Options::rpt_notices},
    {"macros", &Options::rpt_macros},
    {"memory", &Options::rpt_memory},
    {"keywords", &Options::rpt_verbose},
    {"estimation", &Options::rpt_estimation},
    {"line_types", &Options::rpt_determine},
    {"html", &Options::html},
    {"csv", &Options::csv_output},
    {"totals_only", &Options::totals_only},
    {"work_file", &Options::work_file_mode},
};

/// A configuration value the numbers depend on.
struct SettingField {
  const char* name;
  int32_t Settings::*field;
};

// These are written as numbers, unlike the flags in the next table. Some keys differ from their
// fields: "max_parameters" reads `max_interface`.
const SettingField kSettingFields[] = {
    {"max_line_length", &Settings::max_line_length},
    {"max_function_name_length", &Settings::max_function_name_length},
    {"max_function_eloc", &Settings::max_function_loc},
    {"max_returns", &Settings::max_returns},
    {"max_cyclomatic", &Settings::max_cyclomatic},
    {"max_parameters", &Settings::max_interface},
    {"max_class_methods", &Settings::max_class_methods},
    {"max_inheritance_depth", &Settings::max_inheritance_depth},
    {"max_child_classes", &Settings::max_child_classes},
};

/// A configuration switch the numbers depend on.
const SettingField kSettingFlags[] = {
    {"for_in_cyclomatic", &Settings::cyclo_includes_for},
    {"goto_is_return", &Settings::goto_is_return},
};

// A percentage setting, with the digits a float needs to read back the same.
void percent_member(JsonWriter& w, const char* name, float value) {
  w.key(name);
  // JSON has no form for infinity or NaN, so such a value becomes null.
  if (!std::isfinite(value)) {
    w.null();
    return;
  }
  char digits[32];
  // Nine significant digits identify a float exactly: 0.1f is written as 0.100000001.
  snprintf(digits, sizeof digits, "%.9g", static_cast<double>(value));
  w.raw_value(digits);
}

// A name as the reports show it: without a line end left from the source.
std::string_view shown_name(const std::string& name) {
  // The result is a view into `name`, which must outlive it. A run of line-end characters is
  // dropped, so "f\r\n" gives "f", and a name made up of nothing else gives an empty view.
  std::string_view shown(name);
  while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r'))
    shown.remove_suffix(1);
  return shown;
}

// The key is written even without a file, with null as its value, so rows keep the same shape.
void file_member(JsonWriter& w, const std::string* file) {
  w.key("file");
  if (file != nullptr) {
    w.value(*file);
  } else {
    w.null();
  }
}

// The nine measures and the two complexities derived from them.
void metric_members(JsonWriter& w, const Metrics& m) {
  // Functions, classes and namespaces all pass through here, so a measure added or renamed changes
  // all three kinds of row.
  w.member("lines", m.lines)
      .member("loc", m.loc)
      .member("eloc", m.eloc)
      .member("lloc", m.lloc)
      .member("comments", m.comments)
      .member("blanks", m.blanks)
      .member("parameters", m.params)
      .member("returns", m.returns)
      .member("cyclomatic", m.cyclo)
      .member("interface", m.interface_complexity())
      .member("total", m.total_complexity());
}

// The total is worked out here and not read from the record: 3 public, 1 protected and 2 private
// give 6. The writer must be inside an open object, since a key is written first.
void visibility_object(JsonWriter& w, const char* name, int32_t pub, int32_t prot, int32_t priv) {
  w.key(name)
      .begin_object()
      .member("public", pub)
      .member("protected", prot)
      .member("private", priv)
      .member("total", pub + prot + priv)
      .end_object();
}

void member_objects(JsonWriter& w, const MetricRecord& r) {
  visibility_object(w, "methods", r.methods_public, r.methods_protected, r.methods_private);
  visibility_object(w, "attributes", r.attributes_public, r.attributes_protected,
                    r.attributes_private);
}

// Adds members to the outer object that write_json_head has opened, and closes what it opens
// itself.
void write_run(JsonWriter& w, const GlobalData& G) {
  w.member("program", "kdl").member("name", "Kodalin").member("version", kVersion);
  w.member("started", utc_timestamp(G.results.started));
  w.member("working_directory", G.cwd);
  w.key("arguments").begin_array();
  // Starts at 1 to leave out the program name.
  for (int i = 1; i < G.arg_count; ++i)
    w.value(G.arg_vector[i]);
  w.end_array();
  w.key("options").begin_object();
  for (const OptionField& o : kOptionFields)
    w.key(o.name).boolean(G.opt.*o.field != 0);
  w.member("sort_key", G.opt.sort_key);
  w.end_object();
  w.key("settings").begin_object();
  for (const SettingField& s : kSettingFields)
    w.member(s.name, G.cfg.*s.field);
  for (const SettingField& s : kSettingFlags)
    w.key(s.name).boolean(G.cfg.*s.field != 0);
  percent_member(w, "min_comment_percent", G.cfg.min_comment_percent);
  percent_member(w, "min_whitespace_percent", G.cfg.min_whitespace_percent);
  w.key("notices_enabled").begin_array();
  for (int number = 1; number < kMaxNotice; ++number) {
    // Number 25 is left out even when it is enabled, and `kMaxNotice` itself lies outside the
    // range.
    if (number != 25 && G.notice_enabled[number]) w.value(number);
  }
  w.end_array().end_object();
}

// The notices of one file (or, after the files, of any file), one entry a
// line. The file and each notice text are escaped once, not per notice, and
// an entry is put together from three pieces: the file's head, the line
// and the notice's tail.
void write_notices(GlobalData& G, const std::vector<NoticeResult>& notices) {
  ResultDocuments& r = G.results;
  std::string& out = r.json.text;
  const std::string* file = nullptr;
  std::string head;  // ",\n" and the entry up to its line
  for (const NoticeResult& n : notices) {
    // The empty test is needed for a first notice without a file: its null pointer equals the
    // starting value of `file`, and the head would never be built. Files are compared by address,
    // so an equal name stored elsewhere just causes the head to be built again.
    if (head.empty() || n.file != file) {
      file = n.file;
      head = ",\n{";
      JsonWriter(head).key("file");
      if (file != nullptr) {
        append_json_string(head, *file);
      } else {
        head += "null";
      }
      head += ",\"line\":";
    }
    DecimalDigits digits;
    std::string_view line = decimal_text(digits, n.line);
    const std::string& tail = r.json_notice_tails[notice_text_index(n.number, n.keyword)];
    for (int i = 0; i < n.times; ++i) {
      // Position 1 skips the comma but keeps the line end. The flag lives in the results because
      // the array runs on across files, and because flushing means the text in memory cannot tell
      // whether an entry came before.
      out.append(head, r.json_notices_started ? 0 : 1);  // the first follows "[" alone
      r.json_notices_started = true;
      out.append(line);
      out.append(tail);
    }
    r.json.flush_if_large();
  }
}

// A writer for the next entry of a section held in blocks: every entry but
// the first follows a comma.
JsonWriter entry_writer(TextBlocks& section) {
  // Settled before tail() is called, so the answer cannot depend on what that call does to the
  // section.
  bool continuing = !section.blocks().empty();
  JsonWriter w(section.tail());
  w.set_continuing(continuing);
  return w;
}

void write_file_row(GlobalData& G, const FileResult& f) {
  JsonWriter w = entry_writer(G.results.json_files);
  // `f.name` is dereferenced without a test here, so a file result must carry a name.
  w.newline().begin_object().member("path", *f.name);
  w.key("language");
  if (f.language != nullptr) {
    w.value(f.language);
  } else {
    w.null();
  }
  // Size and modification time are known together or not at all; without them both keys are still
  // written, as null.
  if (f.dated) {
    w.member("size", f.size).member("modified", utc_timestamp(f.modified));
  } else {
    w.key("size").null().key("modified").null();
  }
  w.member("lines", f.lines)
      .member("loc", f.loc)
      .member("eloc", f.eloc)
      .member("lloc", f.lloc)
      .member("comments", f.comments)
      .member("blanks", f.blanks)
      .member("functions", f.function_count)
      .member("notices", f.notice_count)
      .end_object();
}

// Each row repeats the file's name because the functions of all files share one flat array.
void write_function_rows(GlobalData& G, const FileResult& f) {
  for (const FunctionResult& fn : f.functions) {
    JsonWriter w = entry_writer(G.results.json_functions);
    w.newline().begin_object();
    file_member(w, f.name);
    w.member("name", shown_name(fn.name))
        .member("first_line", fn.first_line)
        .member("last_line", fn.last_line);
    metric_members(w, fn.metrics);
    w.end_object();
  }
}

void write_class(JsonWriter& w, const MetricRecord& r, bool interface) {
  std::string_view name = shown_name(r.name);
  constexpr std::string_view kPrefix = "Interface-";
  // The prefix is taken off interfaces alone: "Interface-Shape" becomes "Shape", while a class
  // with such a name keeps it. A name shorter than the prefix fails the comparison and stays
  // whole.
  if (interface && name.substr(0, kPrefix.size()) == kPrefix) name.remove_prefix(kPrefix.size());
  w.newline().begin_object();
  file_member(w, r.file_name);
  w.member("line", r.line)
      .member("kind", interface ? "interface" : "class")
      .member("name", name)
      .key("nested")
      .boolean(r.nested != 0)
      .key("bases");
  // Null means no inheritance was recorded; otherwise the bases are one string, not an array.
  if (r.has_inheritance) {
    w.value(r.inheritance);
  } else {
    w.null();
  }
  w.member("functions", static_cast<int32_t>(r.function_count));
  member_objects(w, r);
  metric_members(w, r.metrics);
  w.end_object();
}

void write_namespace(JsonWriter& w, const MetricRecord& r) {
  w.newline().begin_object();
  file_member(w, r.file_name);
  // `nested` is written as a number of classes here, whereas write_class treats the same field as
  // a yes or no.
  w.member("line", r.line)
      .member("name", shown_name(r.name))
      .member("classes", r.nested)
      .member("functions", r.namespace_functions());
  member_objects(w, r);
  metric_members(w, r.metrics);
  w.end_object();
}

// Expects the outer object to be open and leaves it open; the last line closes the notice counts
// and the totals.
void write_totals(JsonWriter& w, const GlobalData& G) {
  const FileMetrics& p = G.project;
  const RunTotals& t = G.totals;
  w.key("totals").begin_object();
  w.member("files", t.files_processed_sum())
      .member("bytes", t.total_bytes)
      .member("lines", p.line_number)
      .member("loc", p.file_loc)
      .member("eloc", p.eloc())
      .member("lloc", p.lloc())
      .member("comments", p.file_comment_lines)
      .member("blanks", p.file_blank_lines)
      .member("functions", p.func_count)
      .member("classes", G.class_list.count())
      .member("interfaces", G.interface_list.count())
      .member("namespaces", G.namespace_list.count())
      .member("notices", p.notice_count);
  w.key("file_types")
      .begin_object()
      .member("c_source", t.c_source_files)
      .member("cpp_source", t.cpp_source_files)
      .member("c_header", t.c_header_files)
      .member("cpp_header", t.cpp_header_files)
      .member("java", t.java_files)
      .member("other", t.other_files)
      .end_object();
  w.key("notices_by_number").begin_object();
  for (int number = 1; number < kMaxNotice; ++number) {
    // Numbers that were not raised are left out, so a reader must take a missing key as zero. The
    // number is turned into text because JSON keys are strings.
    if (G.notice_counts[number] > 0) w.member(std::to_string(number), G.notice_counts[number]);
  }
  w.end_object().end_object();
}

}  // namespace

// Starts with the comma after the line number and closes the entry's object. `text` goes in as it
// is, so it must bring its own quotes and escapes.
std::string json_notice_tail(int number, const std::string& text) {
  std::string tail = ",\"number\":";
  append_integer(tail, number);
  return tail + ",\"message\":" + text + "}";
}

// The object and the array stay open when the writer goes away; write_json_tail writes their
// closing brackets.
void write_json_head(GlobalData& G) {
  JsonWriter w(G.results.json.text);
  w.begin_object();
  write_run(w, G);
  w.key("notices").begin_array();
}

void write_json_file(GlobalData& G, const FileResult& file) {
  write_notices(G, file.notices);
  write_file_row(G, file);
  write_function_rows(G, file);
}

void write_json_tail(GlobalData& G) {
  ResultDocuments& r = G.results;
  // Has to come before the bracket below, which ends the notices array.
  write_notices(G, r.late_notices);
  std::string& out = r.json.text;
  out += "],\n\"files\":[";
  r.json.write(r.json_files);
  out += "],\n\"functions\":[";
  r.json.write(r.json_functions);
  out += "],\n\"classes\":[";
  // One writer serves both loops, so the first interface after a class gets its comma and the two
  // kinds form one array.
  JsonWriter w(out);
  for (const auto& record : G.class_list.records())
    write_class(w, *record, false);
  for (const auto& record : G.interface_list.records())
    write_class(w, *record, true);
  out += "],\n\"namespaces\":[";
  // Forgets the class entries, or the first namespace would follow the bracket with a comma.
  w.set_continuing(false);
  for (const auto& record : G.namespace_list.records())
    write_namespace(w, *record);
  out += "],\n";
  // The comma before the totals is already in the text above, so the writer must not add another.
  w.set_continuing(false);
  write_totals(w, G);
  out += "}\n";
}

}  // namespace kdl
