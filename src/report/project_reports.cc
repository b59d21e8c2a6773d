/*
 * Prints the project-wide reports for functions, classes, interfaces and namespaces as text, HTML
 * or CSV. Each report goes through the same steps: print_report_frame sorts the list and prints
 * the heading, the entries follow unless only summaries are wanted, and an accumulator filled from
 * the records feeds the closing analysis block. The function, class and interface reports also
 * roll their records into the namespaces held in G, so the namespace report has to come after
 * them. Flags in G.rollups record which reports have run to their end.
 */
#include "report/project_reports.h"

#include <cstring>
#include <string>

#include "driver/global_data.h"
#include "driver/parallel_run.h"
#include "model/rollup.h"
#include "report/class_report.h"
#include "report/csv.h"
#include "report/file_report.h"
#include "report/framing.h"
#include "report/markup.h"
#include "report/output.h"
#include "utils/text.h"

namespace kdl {

namespace {

const char* const kAnalysisSeparator =
    "       ------     -----     -----     ------     ------     -----       ";

/// Sums, maxima and minima of one analysis walk.
struct Accumulator {
  // Counts every record, including those kept out of the sums, and is the divisor of every
  // average.
  int count = 0;
  Metrics sum, max, min;
  // Ratios and interface complexity have their own extremes because the fields of max and min can
  // come from different records; a value derived from those fields need not belong to any one
  // record.
  double ratio = 0.0, max_ratio = 0.0, min_ratio = 0.0;  ///< comment ratios
  int max_interface = 0, min_interface = 0;

  // Counts `m` and feeds the maxima and minima; only `summed` values are
  // added to the sums.
  void add(const Metrics& m, bool summed = true) {
    // Has to be read before the count goes up. The extremes start at 0, so the trackers need to
    // know which record is the first: a minimum of 5 would otherwise lose to the initial 0.
    bool first = count == 0;
    ++count;
    double m_ratio = m.comment_ratio();
    if (summed) {
      sum += m;
      ratio += m_ratio;
    }
    track_min_max(m, min, max, first);
    track_min_max(m.interface_complexity(), min_interface, max_interface, first);
    track_min_max_real(m_ratio, min_ratio, max_ratio, first);
  }
  double average(int64_t value) const {
    // The cast keeps the fraction, so 7 over 2 records gives 3.5; without records the average is 0
    // instead of a division by zero.
    return count > 0 ? static_cast<double>(value) / count : 0.0;
  }
};

// A label as printed: after two blanks, bold in HTML.
std::string label_text(const GlobalData& G, const char* label) {
  // The std::string argument selects the string_view overload from markup.h, which
  // argument-dependent lookup finds through G. Passing a const char* here would call this function
  // again without end.
  return label_text(G, std::string("  ") + label);
}

// A left entry is "%s %9d" with %s the two spaces, the label and one space.
void left(const GlobalData& G, const char* label, int64_t value, bool alone = false) {
  // A left entry does not end its line, so a right entry has to follow unless `alone` is set. With
  // a 24-character label both kinds take 37 columns: 2 + 24 + 2 + 9 here and 2 + 24 + 1 + 10 in
  // right(). The cast to int matches %d.
  print(G, alone ? "%s  %9d\n" : "%s  %9d", label_text(G, label).c_str(), static_cast<int>(value));
}
void left_average(const GlobalData& G, const char* label, double value, bool alone = false) {
  print(G, alone ? "%s  %9.2f\n" : "%s  %9.2f", label_text(G, label).c_str(), value);
}
void right(const GlobalData& G, const char* label, int64_t value) {
  print(G, "%s %10d\n", label_text(G, label).c_str(), static_cast<int>(value));
}
void right_average(const GlobalData& G, const char* label, double value) {
  print(G, "%s %10.2f\n", label_text(G, label).c_str(), value);
}
void separator(const GlobalData& G) {
  print(G, "  %s\n", kAnalysisSeparator);
}

void print_report_title(const GlobalData& G, const char* title) {
  print(G, "\n  %s%s\n\n", kHyphens36, kHyphens36);
  print_section_title(G, title);
}

void print_function_entry(const GlobalData& G, const FunctionRecord& r) {
  // A record whose name is empty or does not start like an identifier gets no entry, though the
  // caller still adds it to the totals.
  if (r.name.empty() || !is_ident_start(r.name[0])) return;
  if (G.opt.csv_output) {
    CsvEntityValues v = csv_entity_values(r.metrics, r.metrics.comment_ratio());
    print_entity_csv_row(G, CsvEntity::kFunction, r.name, v, false);
    return;
  }
  // The indent of 12 is the length of "  Function: ", so a name gets 62 of 74 columns. Wrapping
  // comes before the HTML escaping, which would otherwise make the name count as longer than it
  // looks.
  std::string name = wrap_name(r.name, 62, 12, G);
  if (G.opt.html) {
    print(G, "  <B>Function</B>: <FONT COLOR=%s><B>%s</B></FONT>\n",
          G.cfg.html_function_color.c_str(), html_escape(name).c_str());
  } else {
    print_text(G, "  Function: ");
    print_text(G, name.c_str());  // as "%s" would, up to a NUL
    print_text(G, "\n");
  }
  print_complexity_line(G, r.metrics);
  print_loc_line(G, r.metrics);
  print_text(G, "\n");
}

// The Total rows of lines and complexity, which every analysis block shares.
void print_line_totals(const GlobalData& G, const Accumulator& a) {
  // Expects to start on a fresh line and prints five complete pairs, so the separator also starts
  // on a fresh line. Adding or removing a single row would shift every later pair in the block.
  left(G, "Total Physical Lines ..:", a.sum.lines);
  right(G, "Total LOC .............:", a.sum.loc);
  left(G, "Total eLOC ............:", a.sum.eloc);
  right(G, "Total lLOC ............:", a.sum.lloc);
  left(G, "Total Cyclomatic Comp. :", a.sum.cyclo);
  right(G, "Total Interface Comp. .:", a.sum.interface_complexity());
  left(G, "Total Parameters ......:", a.sum.params);
  right(G, "Total Return Points ...:", a.sum.returns);
  left(G, "Total Comment Lines ...:", a.sum.comments);
  right(G, "Total Blank Lines .....:", a.sum.blanks);
  separator(G);
}

// The Avg rows of lines and complexity, which every analysis block shares.
void print_line_averages(const GlobalData& G, const Accumulator& a) {
  // Four complete pairs, with the same need for a fresh line as the totals. Every value is a sum
  // divided by the count of all records.
  left_average(G, "Avg LOC ...............:", a.average(a.sum.loc));
  right_average(G, "Avg eLOC ..............:", a.average(a.sum.eloc));
  left_average(G, "Avg lLOC ..............:", a.average(a.sum.lloc));
  right_average(G, "Avg Cyclomatic Comp. ..:", a.average(a.sum.cyclo));
  left_average(G, "Avg Interface Comp. ...:", a.average(a.sum.interface_complexity()));
  right_average(G, "Avg Parameters ........:", a.average(a.sum.params));
  left_average(G, "Avg Return Points .....:", a.average(a.sum.returns));
  right_average(G, "Avg Comment Lines .....:", a.average(a.sum.comments));
  separator(G);
}

// The Total, Average, Maximum and Minimum rows of a CSV analysis block:
// `values(row)` gives the values of each.
template <typename Values>
void print_csv_analysis(const GlobalData& G, CsvEntity kind, Values values) {
  // The order of the names is the row numbering that analysis_values and member_values rely on.
  // Only the Average row sets the last argument, since its values are quotients.
  static const char* const kRows[] = {"Total", "Average", "Maximum", "Minimum"};
  for (int row = 0; row < 4; ++row)
    print_entity_csv_row(G, kind, kRows[row], values(row), row == 1);
}

// The base values of an analysis row: 0 sums, 1 averages, 2 maxima, 3 minima.
CsvEntityValues analysis_values(const Accumulator& a, int row) {
  // Maxima and minima are ready as they stand; only the sums need the further step that turns them
  // into averages.
  if (row == 2) return csv_entity_values(a.max, a.max_ratio);
  if (row == 3) return csv_entity_values(a.min, a.min_ratio);
  CsvEntityValues v = csv_entity_values(a.sum, a.ratio);
  if (row == 1) {
    // Divides the sums in place, so a sum of 10 over 4 records becomes 2.5. A summed field that is
    // missing from this list would show its total in the Average row.
    for (double* x : {&v.loc, &v.eloc, &v.lloc, &v.comments, &v.ratio, &v.lines, &v.params,
                      &v.returns, &v.cyclo}) {
      *x = a.count > 0 ? *x / a.count : 0.0;
    }
  }
  return v;
}

void print_function_analysis(const GlobalData& G, const Accumulator& a) {
  // In CSV form the four rows replace the whole block, including the summary lines and the title.
  if (G.opt.csv_totals) {
    print_csv_analysis(G, CsvEntity::kFunction, [&a](int row) { return analysis_values(a, row); });
    return;
  }
  bool html = G.opt.html != 0;
  print(G, html ? "  <B>Total</B>: <B>Functions  </B>\n" : "  Total: Functions  \n");
  // These values are padded on the right to seven columns so that the next label lines up; the
  // last one is padded on the left and ends the line.
  print(G, "%s%-7d", html ? "  <B>LOC</B> " : "  LOC ", a.sum.loc);
  print(G, "%s%-7d", html ? "  <B>eLOC</B> " : "  eLOC ", a.sum.eloc);
  print(G, "%s%-7d", html ? "  <B>lLOC</B> " : "  lLOC ", a.sum.lloc);
  print(G, "%s%-7d", html ? "  <B>InCmp</B> " : "  InCmp ", a.sum.interface_complexity());
  print(G, "%s%7d\n\n", html ? "  <B>CycloCmp</B> " : "  CycloCmp ", a.sum.cyclo);
  print_report_title(G, "~~ Project Functional Analysis ~~");
  print(G, "\n");

  // Stands alone because the shared totals that follow bring their own complete pairs; the average
  // of physical lines below does so for the same reason.
  left(G, "Total Functions .......:", a.count, true);
  print_line_totals(G, a);
  left_average(G, "Avg Physical Lines ....:", a.average(a.sum.lines), true);
  print_line_averages(G, a);
  // The first pass prints the maxima and the second the minima, with the same rows and labels, so
  // the two groups cannot drift apart.
  for (int group = 0; group < 2; ++group) {
    bool max = group == 0;
    auto pick = [max](int high, int low) { return max ? high : low; };
    // "Max" and "Min" have the same length, which keeps the columns aligned. The returned string
    // lives until the end of the full print call, so taking its c_str() there is valid.
    auto label = [max](const char* rest) { return std::string(max ? "Max" : "Min") + rest; };
    // Nine rows are an odd number, so the first stands alone and the other eight form pairs.
    left(G, label(" LOC ...............:").c_str(), pick(a.max.loc, a.min.loc), true);
    left(G, label(" eLOC ..............:").c_str(), pick(a.max.eloc, a.min.eloc));
    right(G, label(" lLOC ..............:").c_str(), pick(a.max.lloc, a.min.lloc));
    left(G, label(" Cyclomatic Comp. ..:").c_str(), pick(a.max.cyclo, a.min.cyclo));
    right(G, label(" Interface Comp. ...:").c_str(), pick(a.max_interface, a.min_interface));
    left(G, label(" Parameters ........:").c_str(), pick(a.max.params, a.min.params));
    right(G, label(" Return Points .....:").c_str(), pick(a.max.returns, a.min.returns));
    left(G, label(" Comment Lines .....:").c_str(), pick(a.max.comments, a.min.comments));
    right(G, label(" Total Lines .......:").c_str(), pick(a.max.lines, a.min.lines));
    // The separator stands between the two groups, not after the last.
    if (max) separator(G);
  }
}

/// Sums, maxima and minima of a class, interface or namespace walk.
struct ClassAccumulator {
  // Holds the metrics and the record count; the fields below add what only classes, interfaces and
  // namespaces have.
  Accumulator base;
  // Filled by walk_classes, not by add(), and left at 0 in the namespace walk. A value above 0
  // switches the class analysis to its "Parent" wording and adds a row for the nested count.
  int nested = 0;
  int64_t methods_public = 0, methods_protected = 0, methods_private = 0;
  int64_t attr_public = 0, attr_protected = 0, attr_private = 0;
  // The class count and its extremes are gathered only when add() is called with with_classes, and
  // stay 0 for classes and interfaces.
  int64_t function_count = 0, classes = 0;
  int max_methods = 0, max_mpub = 0, max_mprot = 0, max_mpriv = 0;
  int max_apub = 0, max_aprot = 0, max_apriv = 0, max_classes = 0;
  int min_methods = 0, min_mpub = 0, min_mprot = 0, min_mpriv = 0;
  int min_apub = 0, min_aprot = 0, min_apriv = 0, min_classes = 0;

  // Every record counts and feeds the maxima and minima; only `summed`
  // records are added to the sums.
  void add(const MetricRecord& r, bool summed, bool with_classes) {
    // Taken before base.add, which raises base.count; read afterwards it would be false even for
    // the first record, and the member minima would keep their initial 0.
    bool first = base.count == 0;
    base.add(r.metrics, summed);
    if (summed) {
      methods_public += r.methods_public;
      methods_protected += r.methods_protected;
      methods_private += r.methods_private;
      attr_public += r.attributes_public;
      attr_protected += r.attributes_protected;
      attr_private += r.attributes_private;
      function_count += static_cast<int>(r.function_count);
      // In a namespace record, `nested` is the number of classes, which is why it is summed here
      // only on request.
      if (with_classes) classes += r.nested;
    }
    track_min_max(r.methods(), min_methods, max_methods, first);
    track_min_max(r.methods_public, min_mpub, max_mpub, first);
    track_min_max(r.methods_protected, min_mprot, max_mprot, first);
    track_min_max(r.methods_private, min_mpriv, max_mpriv, first);
    track_min_max(r.attributes_public, min_apub, max_apub, first);
    track_min_max(r.attributes_protected, min_aprot, max_aprot, first);
    track_min_max(r.attributes_private, min_apriv, max_apriv, first);
    if (with_classes) track_min_max(r.nested, min_classes, max_classes, first);
  }
  int64_t total_methods() const {
    // The larger of the two counts wins. With 3 public, 1 protected and 2 private methods the
    // declared count is 6: a function count of 4 gives 6, and one of 9 gives 9.
    int64_t declared = methods_public + methods_protected + methods_private;
    return function_count < declared ? declared : function_count;
  }
};

// The values of a class or namespace analysis row (0 sums, 1 averages,
// 2 maxima, 3 minima), with the member counts, the class count and the
// methods taken as functions.
CsvEntityValues member_values(const ClassAccumulator& c, int row) {
  const Accumulator& a = c.base;
  // Starts from the row every entity shares and then fills in the member fields, so the row
  // numbers have to mean the same in both functions.
  CsvEntityValues v = analysis_values(a, row);
  // Chooses the value for the row: the maximum, the minimum, the average or the plain sum. The sum
  // arrives as a double and is turned back into an integer for average(); both conversions are
  // exact up to 2 to the power of 53.
  auto pick = [&](double sum, int max, int min) {
    if (row == 2) return static_cast<double>(max);
    if (row == 3) return static_cast<double>(min);
    return row == 1 ? a.average(static_cast<int64_t>(sum)) : sum;
  };
  v.methods_public = pick(c.methods_public, c.max_mpub, c.min_mpub);
  v.methods_protected = pick(c.methods_protected, c.max_mprot, c.min_mprot);
  v.methods_private = pick(c.methods_private, c.max_mpriv, c.min_mpriv);
  v.attributes_public = pick(c.attr_public, c.max_apub, c.min_apub);
  v.attributes_protected = pick(c.attr_protected, c.max_aprot, c.min_aprot);
  v.attributes_private = pick(c.attr_private, c.max_apriv, c.min_apriv);
  v.classes = pick(c.classes, c.max_classes, c.min_classes);
  // Total and Average use total_methods(), while the extremes come from the methods() value of
  // single records.
  v.functions = pick(c.total_methods(), c.max_methods, c.min_methods);
  return v;
}

// The Total, Avg, Max and Min rows of the class and namespace analysis
// blocks, from "Total Public Methods" on. Namespaces show their class count
// where classes show physical lines in the Avg, Max and Min groups.
void print_member_rows(const GlobalData& G, const ClassAccumulator& c, bool namespaces) {
  const Accumulator& a = c.base;
  // The caller must have ended its last line. Three pairs of member totals come first, and then
  // the shared totals follow on a fresh line.
  left(G, "Total Public Methods ..:", c.methods_public);
  right(G, "Total Public Attributes:", c.attr_public);
  left(G, "Total Protected Methods:", c.methods_protected);
  right(G, "Total Protected Attrib.:", c.attr_protected);
  left(G, "Total Private Methods .:", c.methods_private);
  right(G, "Total Private Attrib. .:", c.attr_private);
  print_line_totals(G, a);
  // Without records the whole group is left out, together with its separator, instead of showing a
  // row of zeros.
  if (a.count > 0) {
    // Either branch prints exactly one left entry, which the average of methods completes.
    if (namespaces) {
      left_average(G, "Avg Classes ...........:", a.average(c.classes));
    } else {
      left_average(G, "Avg Physical Lines ....:", a.average(a.sum.lines));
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
  // Sixteen rows make eight pairs, so unlike in the function analysis no row stands alone. The
  // switch between classes and physical lines again fills one left entry.
  for (int group = 0; group < 2; ++group) {
    bool max = group == 0;
    auto pick = [max](int high, int low) { return max ? high : low; };
    auto label = [max](const char* rest) { return std::string(max ? "Max" : "Min") + rest; };
    if (namespaces) {
      left(G, label(" Classes ...........:").c_str(), pick(c.max_classes, c.min_classes));
    } else {
      left(G, label(" Physical Lines ....:").c_str(), pick(a.max.lines, a.min.lines));
    }
    right(G, label(" Methods ...........:").c_str(), pick(c.max_methods, c.min_methods));
    left(G, label(" Public Methods ....:").c_str(), pick(c.max_mpub, c.min_mpub));
    right(G, label(" Public Attributes .:").c_str(), pick(c.max_apub, c.min_apub));
    left(G, label(" Protected Methods .:").c_str(), pick(c.max_mprot, c.min_mprot));
    right(G, label(" Protected Arrtib. .:").c_str(), pick(c.max_aprot, c.min_aprot));
    left(G, label(" Private Methods ...:").c_str(), pick(c.max_mpriv, c.min_mpriv));
    right(G, label(" Private Attributes :").c_str(), pick(c.max_apriv, c.min_apriv));
    left(G, label(" LOC ...............:").c_str(), pick(a.max.loc, a.min.loc));
    right(G, label(" eLOC ..............:").c_str(), pick(a.max.eloc, a.min.eloc));
    left(G, label(" lLOC ..............:").c_str(), pick(a.max.lloc, a.min.lloc));
    right(G, label(" Cyclomatic Comp. ..:").c_str(), pick(a.max.cyclo, a.min.cyclo));
    left(G, label(" Interface Comp. ...:").c_str(), pick(a.max_interface, a.min_interface));
    right(G, label(" Parameters ........:").c_str(), pick(a.max.params, a.min.params));
    left(G, label(" Return Points .....:").c_str(), pick(a.max.returns, a.min.returns));
    right(G, label(" Comment Lines .....:").c_str(), pick(a.max.comments, a.min.comments));
    if (max) separator(G);
  }
}

void print_totals_lines(const GlobalData& G, const ClassAccumulator& c) {
  const Accumulator& a = c.base;
  // Same order of lines as print_member_lines, so the total reads like one more entry of the list.
  print_attributes_line(G, static_cast<int>(c.attr_public), static_cast<int>(c.attr_protected),
                        static_cast<int>(c.attr_private));
  print_methods_line(G, static_cast<int>(c.methods_public), static_cast<int>(c.methods_protected),
                     static_cast<int>(c.methods_private));
  print_complexity_line(G, a.sum);
  print_loc_line(G, a.sum);
}

// Walks a class or interface list: rolls every record into its namespace and
// accumulates it (parent classes only into the sums).
ClassAccumulator walk_classes(GlobalData& G, const EntityList& list) {
  ClassAccumulator c;
  for (const auto& r : list.records()) {
    // Changes the namespaces in G, so the walk is more than a query: walking a list a second time
    // would roll its records in again.
    add_class_to_namespace(*r, G);
    c.nested += r->nested;
    // Only records with `nested` at 0 enter the sums, because the metrics of a parent class
    // already include its nested classes. A parent of 100 LOC with a nested class of 30 gives a
    // sum of 100, a count of 2 and a minimum of 30.
    c.add(*r, r->nested == 0, false);
  }
  return c;
}

void print_class_analysis(const GlobalData& G, const ClassAccumulator& c, const char* kind) {
  if (G.opt.csv_totals) {
    print_csv_analysis(G, CsvEntity::kClass, [&c](int row) { return member_values(c, row); });
    return;
  }
  // The first letter of `kind` tells the two reports apart, so callers have to pass "Classes" or
  // "Interfaces"; the word itself is also printed in the total line.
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
  // Both branches leave a left entry open for the row of methods. With nested records there are
  // three values, so the count stands alone; without them the count and the methods share a line.
  if (c.nested >= 1) {
    left(G, count_label, c.base.count, true);
    left(G, classes ? "Total Nested Classes ..:" : "Total Nested Interfaces:", c.nested);
  } else {
    left(G, count_label, c.base.count);
  }
  right(G, "Total Methods .........:", c.total_methods());
  print_member_rows(G, c, false);
}

void print_namespace_analysis(const GlobalData& G) {
  ClassAccumulator c;
  // Every namespace enters the sums, as no record is held back here, and the class counts are
  // gathered too. Nothing is rolled up in this walk.
  for (const auto& r : G.namespace_list.records())
    c.add(*r, true, true);
  if (G.opt.csv_totals) {
    print_csv_analysis(G, CsvEntity::kNamespace, [&c](int row) { return member_values(c, row); });
    return;
  }
  bool html = G.opt.html != 0;
  print(G, html ? "  <B>Total</B>: <B>All Namespaces/Packages</B>\n"
                : "  Total: All Namespaces/Packages\n");
  print_classes_line(G, static_cast<int>(c.classes), static_cast<int>(c.total_methods()));
  print_totals_lines(G, c);
  print_report_title(G, "~~ Project Namespace/Package Analysis ~~");
  print(G, "\n");
  // Three values again: the count stands alone, and classes and methods form the pair that leaves
  // print_member_rows a fresh line.
  left(G, "Total Namespace/Package:", c.base.count, true);
  left(G, "Total Classes .........:", c.classes);
  right(G, "Total Methods .........:", c.total_methods());
  print_member_rows(G, c, true);
}

// The metric lines of a class, interface or namespace entry.
void print_member_lines(const GlobalData& G, const MetricRecord& r) {
  // The blank line at the end separates this entry from the next. Any line special to one kind,
  // such as inheritance or the class count, has to be printed before this call.
  print_attributes_line(G, r.attributes_public, r.attributes_protected, r.attributes_private);
  print_methods_line(G, r.methods_public, r.methods_protected, r.methods_private);
  print_complexity_line(G, r.metrics);
  print_loc_line(G, r.metrics);
  print(G, "\n");
}

void print_entity_name(const GlobalData& G, const char* title, const std::string& name, int width,
                       int indent, const std::string& colour) {
  // The name is wrapped before it is escaped, so that `width` counts characters as shown. For
  // classes `indent` is the length of the text before the name.
  std::string wrapped = wrap_name(name, width, indent, G);
  if (G.opt.html) {
    print(G, "  <B>%s</B>: <FONT COLOR=%s><B>%s</B></FONT>\n", title, colour.c_str(),
          html_escape(wrapped).c_str());
  } else {
    print(G, "  %s: %s\n", title, wrapped.c_str());
  }
}

// The CSV row of a class, interface or namespace record.
void print_record_csv_row(const GlobalData& G, CsvEntity kind, const MetricRecord& r) {
  // Fills the shared metrics first and then the member counts. The row carries the full recorded
  // name, without wrapping or shortening.
  CsvEntityValues v = csv_entity_values(r.metrics, r.metrics.comment_ratio());
  v.methods_public = r.methods_public;
  v.methods_protected = r.methods_protected;
  v.methods_private = r.methods_private;
  v.attributes_public = r.attributes_public;
  v.attributes_protected = r.attributes_protected;
  v.attributes_private = r.attributes_private;
  v.classes = r.nested;
  v.functions = r.namespace_functions();
  print_entity_csv_row(G, kind, r.name, v, false);
}

void print_class_entry(const GlobalData& G, const MetricRecord& r) {
  // Skips only the entry: the record still takes part in the analysis and in the namespace rollup,
  // which walk the list on their own.
  if (r.name.empty() || !is_ident_start(r.name[0])) return;
  if (G.opt.csv_output) return print_record_csv_row(G, CsvEntity::kClass, r);
  // The title decides the width: "  Class: " takes 9 columns and leaves 65 of 74, and "  Nested
  // Class: " takes 16 and leaves 58.
  if (r.nested) {
    print_entity_name(G, "Nested Class", r.name, 58, 16, G.cfg.html_class_color);
  } else {
    print_entity_name(G, "Class", r.name, 65, 9, G.cfg.html_class_color);
  }
  if (r.has_inheritance) print_inheritance_line(G, r.inheritance);
  print_member_lines(G, r);
}

void print_interface_entry(const GlobalData& G, const MetricRecord& r) {
  if (r.name.empty() || !is_ident_start(r.name[0])) return;
  // Only names with this marker are printed. The check also guarantees that the search for '-'
  // below finds one.
  if (r.name.find("Interface-") == std::string::npos) return;
  if (G.opt.csv_output) return print_record_csv_row(G, CsvEntity::kClass, r);
  // Drops everything up to the first '-', so "Interface-Shape" is shown as "Shape". The CSV row
  // above keeps the name as recorded.
  std::string shown = r.name.substr(r.name.find('-') + 1);
  if (r.nested) {
    print_entity_name(G, "Nested Interface", shown, 55, 19, G.cfg.html_class_color);
  } else {
    print_entity_name(G, "Interface", shown, 61, 13, G.cfg.html_macro_color);
  }
  print_member_lines(G, r);
}

void print_namespace_entry(const GlobalData& G, const MetricRecord& r) {
  if (r.name.empty() || !is_ident_start(r.name[0])) return;
  if (G.opt.csv_output) return print_record_csv_row(G, CsvEntity::kNamespace, r);
  print_entity_name(G, "Namespace/Package", r.name, 45, 29, G.cfg.html_notice_color);
  // The class count is the line that only namespaces have; the lines shared with classes follow.
  print_classes_line(G, r.nested, r.namespace_functions());
  print_member_lines(G, r);
}

// The frame every entity report shares; false (and nothing printed) when
// the list is empty.
template <typename List>
bool print_report_frame(GlobalData& G, List& list, const char* title, CsvEntity kind,
                        bool class_report) {
  // Callers stop on false, so an empty list gets no heading, no analysis block and no rollup flag.
  if (list.count() <= 0) return false;
  // Sorts the list itself, so the entries and any later walk see the new order. A key of 0 or
  // below leaves the order as it is.
  if (G.opt.sort_key > 0) list.resort(sort_key_from(G.opt.sort_key));
  if (G.opt.csv_totals) {
    // "~~ Project Class Metrics ~~" is headed "Project Class Metrics".
    std::string heading(title + 3, strlen(title) - 6);
    // The CSV heading says "Function" where the printed title says "Functional", so cutting the
    // marks off is not enough here.
    if (kind == CsvEntity::kFunction) heading = "Project Function Metrics";
    print(G, "\n%s\n", heading.c_str());
    if (class_report && G.nested_classes_seen) {
      print(G, "Class Metrics Include Nested Class Metrics\n");
    }
    print_sort_heading(G);
    print(G, "Count,%d\n", list.count());
    // The column header comes last, directly above the rows that the caller prints next.
    print_entity_csv_header(G, kind);
    return true;
  }
  print_report_title(G, title);
  if (class_report && G.nested_classes_seen) {
    print_centered(G, "Parent Class Metrics Include Nested Class Metrics");
  }
  print_sort_heading(G);
  print(G, "\n");
  return true;
}

}  // namespace

void print_sort_heading(const GlobalData& G) {
  // Stands for every key that has no case below, including 0 and 1.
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
  if (G.opt.csv_totals) {
    // A CSV run writes plain rows, whatever -H says.
    print(G, "%s\n", heading);
  } else if (G.opt.html) {
    // The additional blank line belongs to the three line-count keys and appears in HTML only.
    if (gap) print(G, "\n");
    std::string markup =
        std::string("<FONT COLOR=") + G.cfg.html_header_color + "><B>" + heading + "</B></FONT>";
    // The plain heading is passed along with the markup because the tags take no room on the page
    // and must not count when centring.
    print_centered_markup(G, heading, markup);
  } else {
    print_centered(G, heading);
  }
}

void print_project_functions(GlobalData& G) {
  FunctionList& list = G.function_list;
  if (!print_report_frame(G, list, "~~ Project Functional Metrics ~~", CsvEntity::kFunction, false))
    return;
  // The namespaces and totals take each block of records as it is printed,
  // while the records are still in the cache.
  const auto& records = list.records();
  Accumulator totals;
  // Takes the half-open range from first to last. The totals are right only if the blocks together
  // cover each record exactly once.
  auto add_block = [&](size_t first, size_t last) {
    for (size_t i = first; i < last; ++i) {
      add_function_to_namespace(*records[i], G);
      totals.add(records[i]->metrics);
    }
  };
  // Prints to the GlobalData it is handed, not to the G of the enclosing function, so print_items
  // decides where an entry goes.
  auto print_entry = [&records](const GlobalData& R, size_t i) {
    print_function_entry(R, *records[i]);
  };
  if (G.opt.summaries_only) {
    // Without entries the records still have to reach the namespaces and the totals, so the whole
    // list goes in as one block.
    add_block(0, records.size());
  } else {
    print_items(G, records.size(), print_entry, add_block);
  }
  // Set once all records have been rolled in; an empty list returns earlier and leaves the flag
  // alone.
  G.rollups.functions = true;
  print_function_analysis(G, totals);
}

void print_project_classes(GlobalData& G) {
  if (!print_report_frame(G, G.class_list, "~~ Project Class Metrics ~~", CsvEntity::kClass, true))
    return;
  if (!G.opt.summaries_only) {
    for (const auto& record : G.class_list.records())
      print_class_entry(G, *record);
  }
  // The walk is evaluated as an argument, so the rollup into the namespaces is complete before the
  // analysis prints, and it takes place in CSV and summary runs as well.
  print_class_analysis(G, walk_classes(G, G.class_list), "Classes");
  G.rollups.classes = true;
}

void print_project_interfaces(GlobalData& G) {
  // Interfaces share the CSV layout of classes. The last argument is false, so the note about
  // nested class metrics is not printed for them.
  if (!print_report_frame(G, G.interface_list, "~~ Project Interface Metrics ~~", CsvEntity::kClass,
                          false))
    return;
  if (!G.opt.summaries_only) {
    for (const auto& record : G.interface_list.records())
      print_interface_entry(G, *record);
  }
  // Uses the same walk as classes: nested interfaces are counted and tracked but kept out of the
  // sums.
  print_class_analysis(G, walk_classes(G, G.interface_list), "Interfaces");
  G.rollups.interfaces = true;
}

void print_project_namespaces(GlobalData& G) {
  // Reads the namespace list as it stands, so records rolled in after this point would be missing
  // from the entries and the analysis.
  if (!print_report_frame(G, G.namespace_list, "~~ Project Namespace/Package Metrics ~~",
                          CsvEntity::kNamespace, false)) {
    return;
  }
  if (!G.opt.summaries_only) {
    for (const auto& record : G.namespace_list.records())
      print_namespace_entry(G, *record);
  }
  print_namespace_analysis(G);
  // Marks the report itself as printed; the other three flags tell that a list has been rolled in.
  G.rollups.namespaces_reported = true;
}

}  // namespace kdl
