#include "report/project_reports.h"

#include <string>

#include "analysis/text_tests.h"
#include "driver/global_data.h"
#include "model/rollup.h"
#include "report/class_report.h"
#include "report/file_report.h"
#include "report/framing.h"
#include "report/output.h"

namespace kdl {

namespace {

const char* const kAnalysisSeparator =
    "       ------     -----     -----     ------     ------     -----       ";

/// Sums, maxima and minima of one analysis walk.
struct Accumulator {
  int count = 0;
  int64_t loc = 0, eloc = 0, lloc = 0, comments = 0, blanks = 0, lines = 0;
  int64_t cyclo = 0, params = 0, returns = 0;
  double ratio = 0.0;
  int max_lines = 0, max_loc = 0, max_eloc = 0, max_lloc = 0, max_comments = 0;
  int max_cyclo = 0, max_params = 0, max_returns = 0, max_interface = 0;
  int min_lines = 0, min_loc = 0, min_eloc = 0, min_lloc = 0, min_comments = 0;
  int min_cyclo = 0, min_params = 0, min_returns = 0, min_interface = 0;
  double max_ratio = 0.0, min_ratio = 0.0;

  void add_function(const MetricRecord& r) {
    bool first = count == 0;
    ++count;
    loc += r.loc;
    eloc += r.eloc;
    lloc += r.lloc;
    comments += r.comments;
    blanks += r.blanks;
    lines += r.lines;
    cyclo += r.cyclo;
    params += r.params;
    returns += r.returns;
    double r_ratio = safe_ratio(r.comments, r.eloc);
    ratio += r_ratio;
    track_min_max(r.lines, min_lines, max_lines, first);
    track_min_max(r.loc, min_loc, max_loc, first);
    track_min_max(r.eloc, min_eloc, max_eloc, first);
    track_min_max(r.lloc, min_lloc, max_lloc, first);
    track_min_max(r.comments, min_comments, max_comments, first);
    track_min_max(r.cyclo, min_cyclo, max_cyclo, first);
    track_min_max(r.params, min_params, max_params, first);
    track_min_max(r.returns, min_returns, max_returns, first);
    track_min_max(r.interface_complexity(), min_interface, max_interface, first);
    track_min_max_real(r_ratio, min_ratio, max_ratio, first);
  }
  double average(int64_t sum) const { return count > 0 ? static_cast<double>(sum) / count : 0.0; }
};

// A label as printed: plain, or bold after its two leading blanks.
std::string label_text(GlobalData& G, const char* label) {
  if (!G.opt.html) return std::string("  ") + label;
  return std::string("  <B>") + label + "</B>";
}

// A left entry is "%s %9d" with %s the two spaces, the label and one space.
void left(GlobalData& G, const char* label, int64_t value, bool alone = false) {
  print(G, alone ? "%s  %9d\n" : "%s  %9d", label_text(G, label).c_str(), static_cast<int>(value));
}
void left_average(GlobalData& G, const char* label, double value, bool alone = false) {
  print(G, alone ? "%s  %9.2f\n" : "%s  %9.2f", label_text(G, label).c_str(), value);
}
void right(GlobalData& G, const char* label, int64_t value) {
  print(G, "%s %10d\n", label_text(G, label).c_str(), static_cast<int>(value));
}
void right_average(GlobalData& G, const char* label, double value) {
  print(G, "%s %10.2f\n", label_text(G, label).c_str(), value);
}
void separator(GlobalData& G) {
  print(G, "  %s\n", kAnalysisSeparator);
}

void print_report_title(GlobalData& G, const char* title) {
  print(G, "\n  %s%s\n\n", kHyphens36, kHyphens36);
  print_section_title(G, title);
}

void print_function_entry(GlobalData& G, const MetricRecord& r) {
  if (r.name.empty() || !is_ident_start(r.name[0])) return;
  std::string name = wrap_name(r.name, 62, 12, G);
  if (G.opt.html) {
    print(G, "  <B>Function</B>: <FONT COLOR=%s><B>%s</B></FONT>\n",
          G.cfg.html_function_color.c_str(), html_escape(name).c_str());
  } else {
    print(G, "  Function: %s\n", name.c_str());
  }
  print_complexity_line(G, r.params, r.returns, r.cyclo);
  print_loc_line(G, r.loc, r.eloc, r.lloc, r.comments, r.lines);
  print(G, "\n");
}

// The Total rows of lines and complexity, which every analysis block shares.
void print_line_totals(GlobalData& G, const Accumulator& a) {
  left(G, "Total Physical Lines ..:", a.lines);
  right(G, "Total LOC .............:", a.loc);
  left(G, "Total eLOC ............:", a.eloc);
  right(G, "Total lLOC ............:", a.lloc);
  left(G, "Total Cyclomatic Comp. :", a.cyclo);
  right(G, "Total Interface Comp. .:", a.params + a.returns);
  left(G, "Total Parameters ......:", a.params);
  right(G, "Total Return Points ...:", a.returns);
  left(G, "Total Comment Lines ...:", a.comments);
  right(G, "Total Blank Lines .....:", a.blanks);
  separator(G);
}

// The Avg rows of lines and complexity, which every analysis block shares.
void print_line_averages(GlobalData& G, const Accumulator& a) {
  left_average(G, "Avg LOC ...............:", a.average(a.loc));
  right_average(G, "Avg eLOC ..............:", a.average(a.eloc));
  left_average(G, "Avg lLOC ..............:", a.average(a.lloc));
  right_average(G, "Avg Cyclomatic Comp. ..:", a.average(a.cyclo));
  left_average(G, "Avg Interface Comp. ...:", a.average(a.params + a.returns));
  right_average(G, "Avg Parameters ........:", a.average(a.params));
  left_average(G, "Avg Return Points .....:", a.average(a.returns));
  right_average(G, "Avg Comment Lines .....:", a.average(a.comments));
  separator(G);
}

void print_function_analysis(GlobalData& G, const Accumulator& a) {
  bool html = G.opt.html != 0;
  print(G, html ? "  <B>Total</B>: <B>Functions  </B>\n" : "  Total: Functions  \n");
  print(G, "%s%-7d", html ? "  <B>LOC</B> " : "  LOC ", static_cast<int>(a.loc));
  print(G, "%s%-7d", html ? "  <B>eLOC</B> " : "  eLOC ", static_cast<int>(a.eloc));
  print(G, "%s%-7d", html ? "  <B>lLOC</B> " : "  lLOC ", static_cast<int>(a.lloc));
  print(G, "%s%-7d", html ? "  <B>InCmp</B> " : "  InCmp ", static_cast<int>(a.params + a.returns));
  print(G, "%s%7d\n\n", html ? "  <B>CycloCmp</B> " : "  CycloCmp ", static_cast<int>(a.cyclo));
  print_report_title(G, "~~ Project Functional Analysis ~~");
  print(G, "\n");

  left(G, "Total Functions .......:", a.count, true);
  print_line_totals(G, a);
  left_average(G, "Avg Physical Lines ....:", a.average(a.lines), true);
  print_line_averages(G, a);
  for (int group = 0; group < 2; ++group) {
    bool max = group == 0;
    auto pick = [max](int high, int low) { return max ? high : low; };
    auto label = [max](const char* rest) { return std::string(max ? "Max" : "Min") + rest; };
    left(G, label(" LOC ...............:").c_str(), pick(a.max_loc, a.min_loc), true);
    left(G, label(" eLOC ..............:").c_str(), pick(a.max_eloc, a.min_eloc));
    right(G, label(" lLOC ..............:").c_str(), pick(a.max_lloc, a.min_lloc));
    left(G, label(" Cyclomatic Comp. ..:").c_str(), pick(a.max_cyclo, a.min_cyclo));
    right(G, label(" Interface Comp. ...:").c_str(), pick(a.max_interface, a.min_interface));
    left(G, label(" Parameters ........:").c_str(), pick(a.max_params, a.min_params));
    right(G, label(" Return Points .....:").c_str(), pick(a.max_returns, a.min_returns));
    left(G, label(" Comment Lines .....:").c_str(), pick(a.max_comments, a.min_comments));
    right(G, label(" Total Lines .......:").c_str(), pick(a.max_lines, a.min_lines));
    if (max) separator(G);
  }
}

/// Sums, maxima and minima of a class, interface or namespace walk.
struct ClassAccumulator {
  Accumulator base;
  int nested = 0;
  int64_t methods_public = 0, methods_protected = 0, methods_private = 0;
  int64_t attr_public = 0, attr_protected = 0, attr_private = 0;
  int64_t function_count = 0, classes = 0;
  int max_methods = 0, max_mpub = 0, max_mprot = 0, max_mpriv = 0;
  int max_apub = 0, max_aprot = 0, max_apriv = 0, max_classes = 0;
  int min_methods = 0, min_mpub = 0, min_mprot = 0, min_mpriv = 0;
  int min_apub = 0, min_aprot = 0, min_apriv = 0, min_classes = 0;

  // Every record counts and feeds the maxima and minima; only `summed`
  // records are added to the sums.
  void add(const MetricRecord& r, bool summed, bool with_classes) {
    Accumulator& a = base;
    bool first = a.count == 0;
    a.count++;
    double ratio = safe_ratio(r.comments, r.eloc);
    if (summed) {
      a.loc += r.loc;
      a.eloc += r.eloc;
      a.lloc += r.lloc;
      a.comments += r.comments;
      a.blanks += r.blanks;
      a.lines += r.lines;
      a.cyclo += r.cyclo;
      a.params += r.params;
      a.returns += r.returns;
      a.ratio += ratio;
      methods_public += r.methods_public;
      methods_protected += r.methods_protected;
      methods_private += r.methods_private;
      attr_public += r.attributes_public;
      attr_protected += r.attributes_protected;
      attr_private += r.attributes_private;
      function_count += static_cast<int>(r.function_count);
      if (with_classes) classes += r.nested;
    }
    track_min_max(r.lines, a.min_lines, a.max_lines, first);
    track_min_max(r.loc, a.min_loc, a.max_loc, first);
    track_min_max(r.eloc, a.min_eloc, a.max_eloc, first);
    track_min_max(r.lloc, a.min_lloc, a.max_lloc, first);
    track_min_max(r.comments, a.min_comments, a.max_comments, first);
    track_min_max(r.cyclo, a.min_cyclo, a.max_cyclo, first);
    track_min_max(r.params, a.min_params, a.max_params, first);
    track_min_max(r.returns, a.min_returns, a.max_returns, first);
    track_min_max(r.interface_complexity(), a.min_interface, a.max_interface, first);
    track_min_max(r.methods(), min_methods, max_methods, first);
    track_min_max(r.methods_public, min_mpub, max_mpub, first);
    track_min_max(r.methods_protected, min_mprot, max_mprot, first);
    track_min_max(r.methods_private, min_mpriv, max_mpriv, first);
    track_min_max(r.attributes_public, min_apub, max_apub, first);
    track_min_max(r.attributes_protected, min_aprot, max_aprot, first);
    track_min_max(r.attributes_private, min_apriv, max_apriv, first);
    if (with_classes) track_min_max(r.nested, min_classes, max_classes, first);
    track_min_max_real(ratio, a.min_ratio, a.max_ratio, first);
  }
  int64_t total_methods() const {
    int64_t declared = methods_public + methods_protected + methods_private;
    return function_count < declared ? declared : function_count;
  }
};

// The Total, Avg, Max and Min rows of the class and namespace analysis
// blocks, from "Total Public Methods" on. Namespaces show their class count
// where classes show physical lines in the Avg, Max and Min groups.
void print_member_rows(GlobalData& G, const ClassAccumulator& c, bool namespaces) {
  const Accumulator& a = c.base;
  left(G, "Total Public Methods ..:", c.methods_public);
  right(G, "Total Public Attributes:", c.attr_public);
  left(G, "Total Protected Methods:", c.methods_protected);
  right(G, "Total Protected Attrib.:", c.attr_protected);
  left(G, "Total Private Methods .:", c.methods_private);
  right(G, "Total Private Attrib. .:", c.attr_private);
  print_line_totals(G, a);
  if (a.count > 0) {
    if (namespaces) {
      left_average(G, "Avg Classes ...........:", a.average(c.classes));
    } else {
      left_average(G, "Avg Physical Lines ....:", a.average(a.lines));
    }
    right_average(G, "Avg Methods ...........:", a.average(c.total_methods()));
    left_average(G, "Avg Public Methods ....:", a.average(c.methods_public));
    right_average(G, "Avg Public Attributes .:", a.average(c.attr_public));
    left_average(G, "Avg Protected Methods .:", a.average(c.methods_protected));
    right_average(G, "Avg Protected Arrtib. .:", a.average(c.attr_protected));
    left_average(G, "Avg Private Methods ...:", a.average(c.methods_private));
    right_average(G, "Avg Private Attributes :", a.average(c.attr_private));
    print_line_averages(G, a);
  }
  for (int group = 0; group < 2; ++group) {
    bool max = group == 0;
    auto pick = [max](int high, int low) { return max ? high : low; };
    auto label = [max](const char* rest) { return std::string(max ? "Max" : "Min") + rest; };
    if (namespaces) {
      left(G, label(" Classes ...........:").c_str(), pick(c.max_classes, c.min_classes));
    } else {
      left(G, label(" Physical Lines ....:").c_str(), pick(a.max_lines, a.min_lines));
    }
    right(G, label(" Methods ...........:").c_str(), pick(c.max_methods, c.min_methods));
    left(G, label(" Public Methods ....:").c_str(), pick(c.max_mpub, c.min_mpub));
    right(G, label(" Public Attributes .:").c_str(), pick(c.max_apub, c.min_apub));
    left(G, label(" Protected Methods .:").c_str(), pick(c.max_mprot, c.min_mprot));
    right(G, label(" Protected Arrtib. .:").c_str(), pick(c.max_aprot, c.min_aprot));
    left(G, label(" Private Methods ...:").c_str(), pick(c.max_mpriv, c.min_mpriv));
    right(G, label(" Private Attributes :").c_str(), pick(c.max_apriv, c.min_apriv));
    left(G, label(" LOC ...............:").c_str(), pick(a.max_loc, a.min_loc));
    right(G, label(" eLOC ..............:").c_str(), pick(a.max_eloc, a.min_eloc));
    left(G, label(" lLOC ..............:").c_str(), pick(a.max_lloc, a.min_lloc));
    right(G, label(" Cyclomatic Comp. ..:").c_str(), pick(a.max_cyclo, a.min_cyclo));
    left(G, label(" Interface Comp. ...:").c_str(), pick(a.max_interface, a.min_interface));
    right(G, label(" Parameters ........:").c_str(), pick(a.max_params, a.min_params));
    left(G, label(" Return Points .....:").c_str(), pick(a.max_returns, a.min_returns));
    right(G, label(" Comment Lines .....:").c_str(), pick(a.max_comments, a.min_comments));
    if (max) separator(G);
  }
}

void print_totals_lines(GlobalData& G, const ClassAccumulator& c) {
  const Accumulator& a = c.base;
  print_attributes_line(G, static_cast<int>(c.attr_public), static_cast<int>(c.attr_protected),
                        static_cast<int>(c.attr_private));
  print_methods_line(G, static_cast<int>(c.methods_public), static_cast<int>(c.methods_protected),
                     static_cast<int>(c.methods_private));
  print_complexity_line(G, static_cast<int>(a.params), static_cast<int>(a.returns),
                        static_cast<int>(a.cyclo));
  print_loc_line(G, static_cast<int>(a.loc), static_cast<int>(a.eloc), static_cast<int>(a.lloc),
                 static_cast<int>(a.comments), static_cast<int>(a.lines));
}

void print_class_analysis(GlobalData& G, EntityList& list, const char* kind) {
  ClassAccumulator c;
  for (const auto& r : list.records()) {
    add_class_to_namespace(*r, G);
    c.nested += r->nested;
    c.add(*r, r->nested == 0, false);
  }
  bool classes = kind[0] == 'C';
  bool html = G.opt.html != 0;
  if (c.nested >= 1) {
    print(G, html ? "  <B>Total</B>: <B>All Parent %s</B>\n" : "  Total: All Parent %s\n", kind);
  } else {
    print(G, html ? "  <B>Total</B>: <B>All %s</B>\n" : "  Total: All %s\n", kind);
  }
  print_totals_lines(G, c);
  print_report_title(G,
                     classes ? "~~ Project Class Analysis ~~" : "~~ Project Interface Analysis ~~");
  print(G, "\n");
  const char* count_label = classes ? "Total Classes .........:" : "Total Interfaces ......:";
  if (c.nested >= 1) {
    left(G, count_label, c.base.count, true);
    left(G, classes ? "Total Nested Classes ..:" : "Total Nested Interfaces:", c.nested);
  } else {
    left(G, count_label, c.base.count);
  }
  right(G, "Total Methods .........:", c.total_methods());
  print_member_rows(G, c, false);
}

void print_namespace_analysis(GlobalData& G) {
  ClassAccumulator c;
  for (const auto& r : G.namespace_list.records())
    c.add(*r, true, true);
  bool html = G.opt.html != 0;
  print(G, html ? "  <B>Total</B>: <B>All Namespaces/Packages</B>\n"
                : "  Total: All Namespaces/Packages\n");
  print_classes_line(G, static_cast<int>(c.classes), static_cast<int>(c.total_methods()));
  print_totals_lines(G, c);
  print_report_title(G, "~~ Project Namespace/Package Analysis ~~");
  print(G, "\n");
  left(G, "Total Namespace/Package:", c.base.count, true);
  left(G, "Total Classes .........:", c.classes);
  right(G, "Total Methods .........:", c.total_methods());
  print_member_rows(G, c, true);
}

// The metric lines of a class, interface or namespace entry.
void print_member_lines(GlobalData& G, const MetricRecord& r) {
  print_attributes_line(G, r.attributes_public, r.attributes_protected, r.attributes_private);
  print_methods_line(G, r.methods_public, r.methods_protected, r.methods_private);
  print_complexity_line(G, r.params, r.returns, r.cyclo);
  print_loc_line(G, r.loc, r.eloc, r.lloc, r.comments, r.lines);
  print(G, "\n");
}

void print_entity_name(GlobalData& G, const char* title, const std::string& name, int width,
                       int indent, const std::string& colour) {
  std::string wrapped = wrap_name(name, width, indent, G);
  if (G.opt.html) {
    print(G, "  <B>%s</B>: <FONT COLOR=%s><B>%s</B></FONT>\n", title, colour.c_str(),
          html_escape(wrapped).c_str());
  } else {
    print(G, "  %s: %s\n", title, wrapped.c_str());
  }
}

void print_class_entry(GlobalData& G, const MetricRecord& r) {
  if (r.name.empty() || !is_ident_start(r.name[0])) return;
  if (r.nested) {
    print_entity_name(G, "Nested Class", r.name, 58, 16, G.cfg.html_class_color);
  } else {
    print_entity_name(G, "Class", r.name, 65, 9, G.cfg.html_class_color);
  }
  if (r.has_inheritance) print_inheritance_line(G, r.inheritance);
  print_member_lines(G, r);
}

void print_interface_entry(GlobalData& G, const MetricRecord& r) {
  if (r.name.empty() || !is_ident_start(r.name[0])) return;
  if (r.name.find("Interface-") == std::string::npos) return;
  std::string shown = r.name.substr(r.name.find('-') + 1);
  if (r.nested) {
    print_entity_name(G, "Nested Interface", shown, 55, 19, G.cfg.html_class_color);
  } else {
    print_entity_name(G, "Interface", shown, 61, 13, G.cfg.html_macro_color);
  }
  print_member_lines(G, r);
}

void print_namespace_entry(GlobalData& G, const MetricRecord& r) {
  if (r.name.empty() || !is_ident_start(r.name[0])) return;
  print_entity_name(G, "Namespace/Package", r.name, 45, 29, G.cfg.html_notice_color);
  int functions = static_cast<int>(r.function_count);
  if (r.methods() > functions) functions = r.methods();
  print_classes_line(G, r.nested, functions);
  print_member_lines(G, r);
}

// The frame every entity report shares; false (and nothing printed) when
// the list is empty.
bool print_report_frame(GlobalData& G, EntityList& list, const char* title, bool class_report) {
  if (list.count() <= 0) return false;
  if (G.opt.sort_key > 0) list.resort(sort_key_from(G.opt.sort_key));
  print_report_title(G, title);
  if (class_report && G.nested_classes_seen) {
    print_centered(G, "Parent Class Metrics Include Nested Class Metrics");
  }
  print_sort_heading(G);
  print(G, "\n");
  return true;
}

}  // namespace

void print_sort_heading(GlobalData& G) {
  const char* heading = "Sorted By Name";
  bool gap = false;
  switch (G.opt.sort_key) {
    case 2:
      heading = "Sorted By LOC";
      gap = true;
      break;
    case 3:
      heading = "Sorted By eLOC";
      gap = true;
      break;
    case 4:
      heading = "Sorted By lLOC";
      gap = true;
      break;
    case 5:
      heading = "Sorted By Cyclomatic Complexity";
      break;
    default:
      break;
  }
  if (G.opt.html) {
    if (gap) print(G, "\n");
    std::string markup =
        std::string("<FONT COLOR=") + G.cfg.html_header_color + "><B>" + heading + "</B></FONT>";
    print_centered_markup(G, heading, markup);
  } else if (!G.opt.csv_totals) {
    print_centered(G, heading);
  } else {
    print(G, "%s\n", heading);
  }
}

void print_project_functions(GlobalData& G) {
  EntityList& list = G.function_list;
  if (!print_report_frame(G, list, "~~ Project Functional Metrics ~~", false)) return;
  Accumulator totals;
  for (const auto& record : list.records()) {
    if (!G.opt.summaries_only) print_function_entry(G, *record);
  }
  for (const auto& record : list.records()) {
    add_function_to_namespace(*record, G);
    totals.add_function(*record);
  }
  print_function_analysis(G, totals);
}

void print_project_classes(GlobalData& G) {
  if (!print_report_frame(G, G.class_list, "~~ Project Class Metrics ~~", true)) return;
  if (!G.opt.summaries_only) {
    for (const auto& record : G.class_list.records())
      print_class_entry(G, *record);
  }
  print_class_analysis(G, G.class_list, "Classes");
}

void print_project_interfaces(GlobalData& G) {
  if (!print_report_frame(G, G.interface_list, "~~ Project Interface Metrics ~~", false)) return;
  if (!G.opt.summaries_only) {
    for (const auto& record : G.interface_list.records())
      print_interface_entry(G, *record);
  }
  print_class_analysis(G, G.interface_list, "Interfaces");
}

void print_project_namespaces(GlobalData& G) {
  if (!print_report_frame(G, G.namespace_list, "~~ Project Namespace/Package Metrics ~~", false)) {
    return;
  }
  if (!G.opt.summaries_only) {
    for (const auto& record : G.namespace_list.records())
      print_namespace_entry(G, *record);
  }
  print_namespace_analysis(G);
}

}  // namespace kdl
