/*
 * Prints the headings, markers, metric lines and summaries of files, macros and functions, in
 * plain text or HTML. The numbers come from G.file and G.funcs or from a Metrics argument, and the
 * file-level printers only read G. The function name printers also change G.scan: they strip the
 * line end from the name and, at a function's begin or name line, use up the pending template
 * header so that it is not shown twice. Field widths are chosen for lines of 74 columns, not
 * counting HTML tags.
 */
#include "report/file_report.h"

#include <cstring>
#include <ctime>

#include "driver/global_data.h"
#include "report/framing.h"
#include "report/markup.h"
#include "report/output.h"

namespace kdl {

namespace {

// The Total Project Summary of a CSV run.
void print_csv_project_summary(const GlobalData& G) {
  const FileMetrics& f = G.file;
  print(G, "\nProject,Total,LOC,eLOC,lLOC,Comment,Comment/eLOC,Lines\n");
  // The two blanks fill the Project and Total columns, so the numbers start under LOC.
  print(G, " , ,%d,%d,%d,%d,%.2f,%d\n\n", f.file_loc, f.eloc(), f.lloc(), f.file_comment_lines,
        safe_ratio(f.file_comment_lines, f.eloc()), f.line_number);
}

// The 24-character ctime text of `when`, without its line end.
std::string ctime_text(time_t when) {
  // ctime_r needs at least 26 bytes: 24 characters, a line end and the NUL. It returns null when
  // the time cannot be converted, and the date is then empty.
  char buffer[64];
  if (ctime_r(&when, buffer) == nullptr) return std::string();
  std::string text = buffer;
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

void print_totals_only_header(std::string& file_name, const GlobalData& G) {
  std::string wrapped = shown_name(G, file_name, 72, 2);
  if (G.file_stat_ok) {
    std::string date = ctime_text(G.file_mtime);
    print(G, G.opt.html ? "\n  <FONT COLOR=GREEN><B>%s</B></FONT>" : "\n  %s", date.c_str());
  }
  if (G.opt.html) {
    std::string link = html_file_link(file_name, G);
    print(G, "\n  <a href=\"%s\"><B>%s</B></a>\n", link.c_str(), wrapped.c_str());
  } else {
    print(G, "\n  %s\n", wrapped.c_str());
  }
}

void print_rule(const GlobalData& G, const char* half) {
  print(G, "  %s%s\n\n", half, half);
}

}  // namespace

void print_file_header(std::string& file_name, const GlobalData& G) {
  const Options& o = G.opt;
  if (o.totals_only) {
    if (!o.no_file_names) print_totals_only_header(file_name, G);
    return;
  }
  std::string wrapped = shown_name(G, file_name, 66, 8);
  if (o.html) {
    std::string link = html_file_link(file_name, G);
    print(G, "\n  <B>File</B>: <a href=\"%s\">%s</a>\n", link.c_str(), wrapped.c_str());
  } else {
    print(G, "\n  File: %s\n", wrapped.c_str());
  }
  if (G.file_stat_ok) {
    // The size is right-aligned to column 74: "  Date: " takes 8 characters, the date 24, and the
    // size field 42. The HTML field is 49 wide because its text includes 7 characters of bold
    // tags, which take no room on the page.
    char size_text[64];
    std::string date = ctime_text(G.file_mtime);
    if (o.html) {
      snprintf(size_text, sizeof size_text, "<B>File Size</B>: %d Bytes",
               static_cast<int>(G.file_size));
      print(G, "  <B>Date</B>: %s%49s\n", date.c_str(), size_text);
    } else {
      snprintf(size_text, sizeof size_text, "File Size: %d Bytes", static_cast<int>(G.file_size));
      print(G, "  Date: %s%42s\n", date.c_str(), size_text);
    }
  }
  // With only the summary asked for, neither the blank line nor the rule is printed, and the next
  // output follows the header directly.
  if (!o.rpt_any && !o.rpt_summary) print(G, "\n");
  if (o.rpt_any) print_rule(G, kUnderscores36);
}

void print_section_marker(const GlobalData& G, int line, const char* label) {
  std::string text = " " + std::string(label) + " Line: " + std::to_string(line) + " ";
  // Centres the text on column 36 of a 72-character line. " Function Begin Line: 42 " has 25
  // characters, so half is 12, and 24 hyphens go before it and 23 after. A very long label still
  // gets one hyphen in front and may run past 72.
  int half = static_cast<int>(text.size() / 2);
  int before = 36 - half > 1 ? 36 - half : 1;
  std::string marker(before, '-');
  marker += text;
  if (marker.size() < 72) marker.append(72 - marker.size(), '-');
  // A label holding "End" closes a section and gets no blank line before it; any other label gets
  // one.
  print(G, strstr(label, "End") != nullptr ? "  %s\n" : "\n  %s\n", marker.c_str());
}

namespace {

void print_macro_name(const GlobalData& G, const char* lead, const std::string& name) {
  if (G.opt.html) {
    print(G, "%s  <B>Macro</B>: <FONT COLOR=%s><B>%s</B></FONT>\n", lead,
          G.cfg.html_macro_color.c_str(), name.c_str());
  } else {
    print(G, "%s  Macro: %s\n", lead, name.c_str());
  }
}

}  // namespace

void print_macro_begin(const GlobalData& G, const std::string& name, int line) {
  // A macro without a name prints nothing here or in print_macro_end, so begin and end stay
  // paired.
  if (G.opt.totals_only || name.empty()) return;
  if (G.opt.rpt_notices) {
    print_section_marker(G, line, "Macro Begin");
    print_macro_name(G, "", name);
    print(G, "\n");
    print_section_title(G, "~~ Macro Quality Notices ~~");
  } else {
    print_macro_name(G, "", name);
    print(G, "\n");
  }
}

void print_macro_end(const GlobalData& G, const std::string& name, int line) {
  if (G.opt.totals_only || name.empty()) return;
  print_macro_name(G, "\n", name);
  print_section_marker(G, line, "Macro End");
}

namespace {

// "  Function: name", with the pending template header under it when asked.
void print_function_label(GlobalData& G, const char* lead, bool with_template) {
  ScanState& s = G.scan;
  strip_line_end(s.fn.func_name);
  std::string name = shown_name(G, s.fn.func_name, 62, 12);
  const char* colour = G.cfg.html_function_color.c_str();
  if (with_template && s.cls.tmpl.template_flag) {
    s.cls.tmpl.template_text = clean_template_text(s.cls.tmpl.template_text);
    std::string text = shown_name(G, s.cls.tmpl.template_text, 62, 12);
    if (G.opt.html) {
      print(G,
            "%s  <B>Function</B>: <FONT COLOR=%s><B>%s</B></FONT>\n"
            "            <FONT COLOR=%s><B>%s</B></FONT>\n",
            lead, colour, name.c_str(), G.cfg.html_teal_color.c_str(), text.c_str());
    } else {
      print(G, "%s  Function: %s\n            %s\n", lead, name.c_str(), text.c_str());
    }
  } else if (G.opt.html) {
    print(G, "%s  <B>Function</B>: <FONT COLOR=%s><B>%s</B></FONT>\n", lead, colour, name.c_str());
  } else {
    print_text(G, lead);
    print_text(G, "  Function: ");
    print_text(G, name.c_str());  // as "%s" would, up to a NUL
    print_text(G, "\n");
  }
  // Cleared so that the next function or class does not show this header as its own. A repeat line
  // passes false and leaves the flag alone.
  if (with_template) s.cls.tmpl.template_flag = 0;
}

}  // namespace

void print_function_begin(GlobalData& G, int line) {
  if (G.opt.totals_only) return;
  if (G.opt.rpt_notices) print_section_marker(G, line, "Function Begin");
  print_function_label(G, "", true);
}

void print_function_name_line(GlobalData& G) {
  const Options& o = G.opt;
  if (o.totals_only) return;
  if (o.rpt_comment_doc) print(G, "\n");
  // The note is for C++ only, while class_flag is set, and is left out when rpt_function_names is
  // on.
  if (G.scan.cls.class_flag && !o.rpt_function_names && G.scan.lex.lang_cpp) {
    if (o.html) {
      print(G, "  <FONT COLOR=%s><B>class inline</B></FONT>\n", G.cfg.html_teal_color.c_str());
    } else {
      print(G, "  class inline\n");
    }
  }
  print_function_label(G, "", !o.rpt_function_names);
  // A template header -l leaves unprinted still belongs to this function, not
  // to the class or function that comes next.
  G.scan.cls.tmpl.template_flag = 0;
  if (o.rpt_comment_doc) print(G, "  %s%s\n", kHyphens36, kHyphens36);
  if (o.rpt_notices) print(G, "\n");
}

void print_function_repeat(GlobalData& G) {
  if (G.opt.totals_only) return;
  print_function_label(G, "\n", false);
}

void print_function_end(const GlobalData& G, const Metrics& m, int line) {
  const Options& o = G.opt;
  if (o.totals_only || o.rpt_comment_doc) return;
  // This line drops out by itself unless rpt_complexity is set, so no test is needed here.
  print_complexity_line(G, m);
  print_loc_line(G, m);
  if (o.rpt_notices) {
    print_section_marker(G, line, "Function End");
  } else {
    print(G, "\n");
  }
}

namespace {

// One row of the File Functional Summary: a left label with an integer, a
// right label with an integer or an average.
void summary_row(const GlobalData& G, const char* left, int left_value, const char* right,
                 double right_value, bool right_is_average) {
  // The labels passed in are 27 characters long, dots included, so with two fields of 10 a plain
  // row comes to 74. A new label must keep that length or the columns shift.
  LineBuilder line;
  if (G.opt.html) {
    line.text(bold_label(left, BoldTo::kColon)).right(left_value, 10);
    line.text(bold_label(right, BoldTo::kColon));
  } else {
    line.text(left).right(left_value, 10).text(right);
  }
  if (right_is_average) {
    line.fixed(right_value, 10);
  } else {
    // The parameter is a double so that counts and averages can share it. A double holds every
    // 32-bit int exactly, so the cast back loses nothing.
    line.right(static_cast<int>(right_value), 10);
  }
  line.text("\n").print(G);
}

void summary_separator(const GlobalData& G) {
  print(G, "  %s\n", "       ------     -----     -----     ------     ------     -----       ");
}

}  // namespace

void print_file_functional_summary(const GlobalData& G) {
  const FunctionSummary& f = G.funcs;
  const Metrics& sum = f.sum;
  const Metrics& max = f.max;
  int n = f.function_count;
  // Converts before dividing, so 7 lines over 2 functions give 3.5; a file without functions gives
  // 0.0.
  auto average = [n](int value) { return n > 0 ? static_cast<double>(value) / n : 0.0; };
  print(G, "  %s%s\n\n", kHyphens36, kHyphens36);
  print_section_title(G, "~~ File Functional Summary ~~");
  print(G, "\n");
  int total = sum.total_complexity();
  summary_row(G, "  File Function Count ...: ", n, "  Total LOC Lines LOC ...: ", sum.loc, false);
  summary_row(G, "  Total eLOC Lines ......: ", sum.eloc, "  Total lLOC Lines ......: ", sum.lloc,
              false);
  summary_row(G, "  Total Function Params .: ", sum.params,
              "  Total Function Return .: ", sum.returns, false);
  summary_row(G, "  Total Cyclo Complexity : ", sum.cyclo, "  Total Function Complex.: ", total,
              false);
  summary_separator(G);
  summary_row(G, "  Max Function LOC ......: ", max.loc,
              "  Average Function LOC ..: ", average(sum.loc), true);
  summary_row(G, "  Max Function eLOC .....: ", max.eloc,
              "  Average Function eLOC .: ", average(sum.eloc), true);
  summary_row(G, "  Max Function lLOC .....: ", max.lloc,
              "  Average Function lLOC .: ", average(sum.lloc), true);
  // The rows below belong to the complexity report; a row wanted in every report has to go above
  // this return.
  if (!G.opt.rpt_complexity) return;
  summary_separator(G);
  summary_row(G, "  Max Function Parameters: ", max.params,
              "  Avg Function Parameters: ", average(sum.params), true);
  summary_row(G, "  Max Function Returns ..: ", max.returns,
              "  Avg Function Returns ..: ", average(sum.returns), true);
  summary_row(G, "  Max Interface Complex. : ", max.params + max.returns,
              "  Avg Interface Complex. : ", average(sum.interface_complexity()), true);
  summary_row(G, "  Max Cyclomatic Complex.: ", max.cyclo,
              "  Avg Cyclomatic Complex.: ", average(sum.cyclo), true);
  summary_row(G, "  Max Total Complexity ..: ", f.max_total,
              "  Avg Total Complexity ..: ", average(total), true);
}

void print_loc_line(const GlobalData& G, int loc, int eloc, int lloc, int comments, int lines) {
  bool html = G.opt.html != 0;
  // In plain text the five labels with their fields take 13, 14, 14, 17 and 16 columns, 74 in all.
  // The last number is right-aligned so that it ends at the margin.
  LineBuilder line;
  line.text(html ? "  <B>LOC</B> " : "  LOC ").left(loc, 7);
  line.text(html ? "  <B>eLOC</B> " : "  eLOC ").left(eloc, 7);
  line.text(html ? "  <B>lLOC</B> " : "  lLOC ").left(lloc, 7);
  line.text(html ? "  <B>Comment</B> " : "  Comment ").left(comments, 7);
  line.text(html ? "  <B>Lines</B> " : "  Lines ").right(lines, 8).text("\n");
  line.print(G);
}

void print_complexity_line(const GlobalData& G, int params, int returns, int cyclo) {
  // This test serves both overloads, so callers need not repeat it.
  if (!G.opt.rpt_complexity) return;
  bool html = G.opt.html != 0;
  LineBuilder line;
  line.text(html ? "  <B>Complexity</B>   <B>Param</B> " : "  Complexity   Param ").left(params, 7);
  line.text(html ? " <B>Return</B> " : " Return ").left(returns, 6);
  line.text(html ? " <B>Cyclo Vg</B> " : " Cyclo Vg ").left(cyclo, 7);
  // The total is a plain sum: 2 parameters, 1 return and a cyclomatic value of 4 print 7. This
  // line too fills 74 columns.
  line.text(html ? " <B>Total</B> " : " Total ").right(params + returns + cyclo, 8).text("\n");
  line.print(G);
}

void print_loc_line(const GlobalData& G, const Metrics& m) {
  print_loc_line(G, m.loc, m.eloc, m.lloc, m.comments, m.lines);
}

void print_complexity_line(const GlobalData& G, const Metrics& m) {
  print_complexity_line(G, m.params, m.returns, m.cyclo);
}

void print_total_summary(const GlobalData& G, bool project) {
  const Options& o = G.opt;
  // Both summaries read G.file; the project flag changes only the title and whether CSV mode
  // prints anything. For the project summary, G.file therefore has to hold the project's sums at
  // the time of the call.
  const FileMetrics& f = G.file;
  if (o.csv_output) {
    if (project) print_csv_project_summary(G);
    return;
  }
  if (o.rpt_any) {
    // When the function report met neither a function nor a notice, the rule is left out, but the
    // title is still printed.
    bool quiet_functions = o.rpt_functions && f.func_count == 0 && f.notice_count == 0;
    if (!quiet_functions) print_rule(G, kHyphens36);
    const char* title = project ? "~~ Total Project Summary ~~" : "~~ Total File Summary ~~";
    print_section_title(G, title);
    print(G, "\n");
  }
  print_loc_line(G, f.file_loc, f.eloc(), f.lloc(), f.file_comment_lines, f.line_number);
  if (o.rpt_any && !o.rpt_summary) print(G, "\n");
}

void print_end_of_file(std::string& file_name, const GlobalData& G) {
  // The plain label takes 15 columns, which leaves 59 of the 74 for the name.
  std::string wrapped = shown_name(G, file_name, 59, 15);
  print(G, "  %s%s\n", kUnderscores36, kUnderscores36);
  if (G.opt.html) {
    std::string link = html_file_link(file_name, G);
    print(G, "  <B>End of File: </B><a href=\"%s\">%s</a>\n\n\n", link.c_str(), wrapped.c_str());
  } else {
    print(G, "  End of File: %s\n\n", wrapped.c_str());
  }
}

}  // namespace kdl
