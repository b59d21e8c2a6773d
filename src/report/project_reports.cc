#include "report/project_reports.h"

#include <string>

#include "analysis/text_tests.h"
#include "driver/global_data.h"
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

void left(GlobalData& G, const char* label, int64_t value, bool alone = false) {
  print(G, alone ? "%s %9d\n" : "%s %9d", label_text(G, label).c_str(), static_cast<int>(value));
}
void left_average(GlobalData& G, const char* label, double value, bool alone = false) {
  print(G, alone ? "%s %9.2f\n" : "%s %9.2f", label_text(G, label).c_str(), value);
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
  left_average(G, "Avg Physical Lines ....:", a.average(a.lines), true);
  left_average(G, "Avg LOC ...............:", a.average(a.loc));
  right_average(G, "Avg eLOC ..............:", a.average(a.eloc));
  left_average(G, "Avg lLOC ..............:", a.average(a.lloc));
  right_average(G, "Avg Cyclomatic Comp. ..:", a.average(a.cyclo));
  left_average(G, "Avg Interface Comp. ...:", a.average(a.params + a.returns));
  right_average(G, "Avg Parameters ........:", a.average(a.params));
  left_average(G, "Avg Return Points .....:", a.average(a.returns));
  right_average(G, "Avg Comment Lines .....:", a.average(a.comments));
  separator(G);
  left(G, "Max LOC ...............:", a.max_loc, true);
  left(G, "Max eLOC ..............:", a.max_eloc);
  right(G, "Max lLOC ..............:", a.max_lloc);
  left(G, "Max Cyclomatic Comp. ..:", a.max_cyclo);
  right(G, "Max Interface Comp. ...:", a.max_interface);
  left(G, "Max Parameters ........:", a.max_params);
  right(G, "Max Return Points .....:", a.max_returns);
  left(G, "Max Comment Lines .....:", a.max_comments);
  right(G, "Max Total Lines .......:", a.max_lines);
  separator(G);
  left(G, "Min LOC ...............:", a.min_loc, true);
  left(G, "Min eLOC ..............:", a.min_eloc);
  right(G, "Min lLOC ..............:", a.min_lloc);
  left(G, "Min Cyclomatic Comp. ..:", a.min_cyclo);
  right(G, "Min Interface Comp. ...:", a.min_interface);
  left(G, "Min Parameters ........:", a.min_params);
  right(G, "Min Return Points .....:", a.min_returns);
  left(G, "Min Comment Lines .....:", a.min_comments);
  right(G, "Min Total Lines .......:", a.min_lines);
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
  if (list.count() <= 0) return;
  if (G.opt.sort_key > 0) list.resort(sort_key_from(G.opt.sort_key));
  print_report_title(G, "~~ Project Functional Metrics ~~");
  print_sort_heading(G);
  print(G, "\n");
  Accumulator totals;
  for (const auto& record : list.records()) {
    if (!G.opt.summaries_only) print_function_entry(G, *record);
  }
  for (const auto& record : list.records())
    totals.add_function(*record);
  print_function_analysis(G, totals);
}

}  // namespace kdl
