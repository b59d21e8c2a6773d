#include "report/summaries.h"

#include <string>

#include "driver/global_data.h"
#include "inherit/tree_report.h"
#include "notices/summaries.h"
#include "report/file_report.h"
#include "report/framing.h"
#include "report/output.h"
#include "report/project_reports.h"

namespace kdl {

namespace {

void print_hyphen_rule(GlobalData& G) {
  print(G, "\n  %s%s\n\n", kHyphens36, kHyphens36);
}

// A label in the left column: plain, or bold up to and including the colon.
struct Label {
  const char* plain;
  const char* html;
};

const char* pick(const GlobalData& G, const Label& label) {
  return G.opt.html ? label.html : label.plain;
}

// A row's left field with one value, then its right field.
void left_value(GlobalData& G, const Label& label, int value) {
  print(G, "%s%12d", pick(G, label), value);
}

void left_pair(GlobalData& G, const Label& label, int a, int b) {
  print(G, "%s%6d,%5d", pick(G, label), a, b);
}

void left_heading(GlobalData& G, const char* lead, const char* plain, const char* html_format,
                  const std::string& colour) {
  if (G.opt.html) {
    char heading[128];
    snprintf(heading, sizeof heading, html_format, colour.c_str());
    print(G, lead[0] ? "\n%-36s" : "%-36s", heading);
  } else {
    print(G, lead[0] ? "\n%-36s" : "%-36s", plain);
  }
}

double percent(int part, int whole) {
  return whole > 0 ? 100.0 * part / whole : 0.0;
}

}  // namespace

void print_file_type_summary(GlobalData& G) {
  const RunTotals& t = G.totals;
  bool html = G.opt.html != 0;
  print_hyphen_rule(G);
  print_section_title(G, "~~ File Summary ~~");
  print(G, "\n%s%10d",
        html ? "  <B>C Source Files <I>*.c</I></B> ....: " : "  C Source Files *.c ....: ",
        t.c_source_files);
  print(G,
        html ? "  <B>C/C++ Include Files <I>*.h</I></B>: %10d\n"
             : "  C/C++ Include Files *.h: %10d\n",
        t.c_header_files);
  print(G, "%s%10d",
        html ? "  <B>C++ Source Files <I>*.c*</I></B> .: " : "  C++ Source Files *.c* .: ",
        t.cpp_source_files);
  print(G,
        html ? "  <B>C++ Include Files <I>*.h*</I></B> : %10d\n"
             : "  C++ Include Files *.h* : %10d\n",
        t.cpp_header_files);
  print(G, "%s%10d",
        html ? "  <B>Other Source Files</B> ....: " : "  Other File Count ......: ", t.other_files);
  print(G,
        html ? "  <B>Java Source File <I>*.jav*</I></B>: %10d\n"
             : "  Java Source File *.jav*: %10d\n",
        t.java_files);
  print(G, "%s%10d\n", html ? "  <B>Total File Count</B> ......: " : "  Total File Count ......: ",
        t.files_processed_sum());
}

void print_keywords_metrics(GlobalData& G, bool project) {
  const FileMetrics& f = G.file;
  const Settings& c = G.cfg;
  bool html = G.opt.html != 0;
  print_hyphen_rule(G);
  print_section_title(
      G, project ? "~~ Project Keywords and Metrics ~~" : "~~ File Keywords and Metrics ~~");

  int logical = f.logical_lines();
  int non_blank = f.file_loc + f.file_comment_lines;
  int visible_chars = f.file_char_count - f.file_whitespace_chars;
  int chars_per_line = non_blank > 0 ? visible_chars / non_blank : 0;

  auto right = [&](const char* plain, const char* bold) { return html ? bold : plain; };

  left_heading(G, "\n", "  --------------- LOC ---------------",
               "  <B>--------------- <FONT COLOR=%s>LOC</FONT> ---------------</B>",
               c.html_green_color);
  print(G, right("  case, break .........:%6d,%6d\n", "  <B>case, break .........:</B>%6d,%6d\n"),
        f.case_count, f.break_count);
  left_value(G, {"  Lines of Code (LOC) .: ", "  <B>Lines of Code (LOC) .:</B> "}, f.file_loc);
  print(G, right("  if, else ............:%6d,%6d\n", "  <B>if, else ............:</B>%6d,%6d\n"),
        f.if_count, f.else_count);
  left_value(G, {"  Lines of just { or } : ", "  <B>Lines of just { or } :</B> "},
             f.file_brace_only_lines);
  print(G, right("  goto, return ........:%6d,%6d\n", "  <B>goto, return ........:</B>%6d,%6d\n"),
        f.goto_count, f.return_count);
  left_value(G, {"  Lines of just ( or ) : ", "  <B>Lines of just ( or ) :</B> "},
             f.file_paren_only_lines);
  print(G,
        right("  exit, _exit, abort ..:%6d,%3d,%2d\n",
              "  <B>exit, _exit, abort ..:</B>%6d,%3d,%2d\n"),
        f.exit_count, f.underscore_exit_count, f.abort_count);
  left_value(G, {"  Effective LOC (eLOC) : ", "  <B>Effective LOC (eLOC) :</B> "}, f.eloc());
  print(G,
        right("  macros, struct, union:%6d,%3d,%2d\n",
              "  <B>macros, struct, union:</B>%6d,%3d,%2d\n"),
        f.macro_count, f.struct_count, f.union_count);
  left_value(G, {"  Code Statement (lLOC): ", "  <B>Code Statement (lLOC):</B> "}, f.lloc());
  print(G, right("  class, interface ....:%6d,%6d\n", "  <B>class, interface ....:</B>%6d,%6d\n"),
        f.class_count, f.interface_count);
  left_heading(G, "", "  -------------- Lines --------------",
               "  <B>-------------- <FONT COLOR=%s>Lines</FONT> --------------</B>",
               c.html_purple_color);
  print(G, right("  template, friend ....:%6d,%6d\n", "  <B>template, friend ....:</B>%6d,%6d\n"),
        f.template_count, f.friend_count);
  left_value(G, {"  Blank Lines .........: ", "  <B>Blank Lines .........:</B> "},
             f.file_blank_lines);
  print(G, right("  namespace, package ..:%6d,%6d\n", "  <B>namespace, package ..:</B>%6d,%6d\n"),
        f.namespace_count, f.package_count);
  left_value(G, {"  Comment Lines .......: ", "  <B>Comment Lines .......:</B> "},
             f.file_comment_lines);
  if (f.func_count > 0) {
    print(G,
          right("  func, virtual, inline:%6d,%3d,%2d\n",
                "  <B>func, virtual, inline:</B>%6d,%3d,%2d\n"),
          f.func_count, f.virtual_count, f.inline_count);
  } else {
    print(G, right("  inline ..............: %12d\n", "  <B>inline ..............:</B> %12d\n"),
          f.inline_count);
  }
  left_value(G, {"  Total Logical Lines .: ", "  <B>Total Logical Lines .:</B> "}, logical);
  print(G, right("  Memory alloc, free ..:%6d,%6d\n", "  <B>Memory alloc, free ..:</B>%6d,%6d\n"),
        f.alloc_count, f.free_count);
  left_value(G, {"  Total Physical Lines : ", "  <B>Total Physical Lines :</B> "}, f.line_number);
  print(G, right("  Memory new, delete ..:%6d,%6d\n", "  <B>Memory new, delete ..:</B>%6d,%6d\n"),
        f.new_count, f.delete_count);
  left_heading(G, "", "  ------------ Key Words ------------",
               "  <B>------------ <FONT COLOR=%s>Key Words</FONT> ------------</B>",
               c.html_red_color);
  if (html) {
    print(G, "  <B>------------- <FONT COLOR=%s>Analysis</FONT> ------------</B>\n",
          c.html_teal_color.c_str());
  } else {
    print(G, "  ------------- Analysis ------------\n");
  }
  left_value(G, {"  Literal Strings .....: ", "  <B>Literal Strings .....:</B> "},
             f.literal_strings);
  print(G, right("  Paren Count (,) .....:%6d,%6d\n", "  <B>Paren Count (,) .....:</B>%6d,%6d\n"),
        f.open_paren_count, f.close_paren_count);
  left_pair(G, {"  #include, import ....: ", "  <B>#include, import ....:</B> "}, f.include_count,
            f.import_count);
  print(G, right("  Brace Count {,} .....:%6d,%6d\n", "  <B>Brace Count {,} .....:</B>%6d,%6d\n"),
        f.openbrace_count, f.closebrace_count);
  left_pair(G, {"  #define, typedef ....: ", "  <B>#define, typedef ....:</B> "}, f.define_count,
            f.typedef_count);
  print(G, right("  Bracket Count [,] ...:%6d,%6d\n", "  <B>Bracket Count [,] ...:</B>%6d,%6d\n"),
        f.open_bracket_count, f.close_bracket_count);
  left_pair(G, {"  const, enum .........: ", "  <B>const, enum .........:</B> "}, f.const_count,
            f.enum_count);
  print(G, right("  Chars/NBLine, Notices:%6d,%6d\n", "  <B>Chars/NBLine, Notices:</B>%6d,%6d\n"),
        chars_per_line, f.notice_count);
  left_pair(G, {"  do, while ...........: ", "  <B>do, while ...........:</B> "}, f.do_count,
            f.while_count);
  print(G,
        right("  Code, eCode Lines ...:%5.1f%%,%5.1f%%\n",
              "  <B>Code, eCode Lines ...:</B>%5.1f%%,%5.1f%%\n"),
        percent(f.file_loc, logical), percent(f.eloc(), logical));
  left_pair(G, {"  switch, default .....: ", "  <B>switch, default .....:</B> "}, f.switch_count,
            f.default_count);
  print(G,
        right("  Comment, Blank Lines :%5.1f%%,%5.1f%%\n",
              "  <B>Comment, Blank Lines :</B>%5.1f%%,%5.1f%%\n"),
        percent(f.file_comment_lines, logical), percent(f.file_blank_lines, logical));
  left_value(G, {"  for .................: ", "  <B>for .................:</B> "}, f.for_count);
  print(G,
        right("  Characters, Spaces ..:%5.1f%%,%5.1f%%\n",
              "  <B>Characters, Spaces ..:</B>%5.1f%%,%5.1f%%\n"),
        percent(visible_chars, f.file_char_count),
        percent(f.file_whitespace_chars, f.file_char_count));
}

void print_memory_summary(GlobalData& G) {
  const FileMetrics& f = G.file;
  if (!f.memory_calls_any()) return;
  bool html = G.opt.html != 0;
  print_hyphen_rule(G);
  print_section_title(G, "~~ Memory Allocation/De-allocation Summary ~~");
  print(G, "\n%s%10d",
        html ? "  <B>Memory alloc count</B> ....: " : "  Memory alloc count ....: ", f.alloc_count);
  print(G, html ? "  <B>Memory free count</B> .....: %10d\n" : "  Memory free count .....: %10d\n",
        f.free_count);
  print(G, "%s%10d",
        html ? "  <B>Memory new count</B> ......: " : "  Memory new count ......: ", f.new_count);
  print(G, html ? "  <B>Memory delete count</B> ...: %10d\n" : "  Memory delete count ...: %10d\n",
        f.delete_count);
}

namespace {

struct EstimationSums {
  int count = 0, loc = 0, eloc = 0, lloc = 0, comments = 0, params = 0, returns = 0, cyclo = 0;
};

// A label as printed: in HTML its text before the dots (or before the colon
// when it has no dots) is bold, as in "  <B>Total Function Count</B> ..: ".
std::string bold_label(const GlobalData& G, const std::string& label) {
  if (!G.opt.html) return label;
  size_t colon = label.rfind(':');
  size_t dots = label.find(" .");
  size_t cut = dots != std::string::npos && dots < colon ? dots : colon;
  return "  <B>" + label.substr(2, cut - 2) + "</B>" + label.substr(cut);
}

void print_estimation_heading(GlobalData& G, const char* heading) {
  if (G.opt.html) {
    std::string printed =
        std::string("<FONT COLOR=") + G.cfg.html_purple_color + "><B>" + heading + "</B></FONT>";
    print_centered_markup(G, heading, printed);
  } else {
    print_centered(G, heading);
  }
  print(G, "\n");
}

void print_factor(GlobalData& G, const std::string& label, int measure, int divisor) {
  print(G, "%s%10.2f\n", label.c_str(), safe_ratio(measure, divisor));
}

// One block of six factors of measure `m`; labels in plain form.
void print_factor_block(GlobalData& G, const char* heading, int m, const EstimationSums& e,
                        const char* const labels[6]) {
  print_estimation_heading(G, heading);
  int divisors[6] = {
      e.count, e.params, e.returns, e.params + e.returns, e.cyclo, e.cyclo + e.returns + e.params};
  for (int row = 0; row < 6; ++row) {
    print_factor(G, bold_label(G, labels[row]), m, divisors[row]);
  }
}

}  // namespace

void print_estimation(GlobalData& G) {
  EntityList& list = G.function_list;
  if (list.empty()) return;
  EstimationSums e;
  for (const auto& r : list.records()) {
    e.count++;
    e.loc += r->loc;
    e.eloc += r->eloc;
    e.lloc += r->lloc;
    e.comments += r->comments;
    e.params += r->params;
    e.returns += r->returns;
    e.cyclo += r->cyclo;
  }
  print_hyphen_rule(G);
  print_section_title(G, "~~ Estimation Analysis ~~");
  print(G, "\n");
  print_estimation_heading(G, "Functional Basis");
  print(G, "%s%10d\n", bold_label(G, "  Total Function Count ..: ").c_str(), e.count);
  print(G, "%s%10d", bold_label(G, "  Total Function LOC ....: ").c_str(), e.loc);
  print(G, "%s%10d\n", bold_label(G, "  Total Function eLOC ...: ").c_str(), e.eloc);
  print(G, "%s%10d", bold_label(G, "  Total Function lLOC ...: ").c_str(), e.lloc);
  print(G, "%s%10d\n", bold_label(G, "  Total Function Comments: ").c_str(), e.comments);
  print(G, "%s%10d", bold_label(G, "  Total Func. Parameters : ").c_str(), e.params);
  print(G, "%s%10d\n", bold_label(G, "  Total Function Returns : ").c_str(), e.returns);
  print(G, "%s%10d", bold_label(G, "  Total Cylco. Complexity: ").c_str(), e.cyclo);
  print(G, "%s%10d\n", bold_label(G, "  Total Function Complex.: ").c_str(),
        e.cyclo + e.params + e.returns);
  print(G, "\n");

  static const char* const kLocLabels[6] = {
      "  Lines of Code, LOC, per Function ...........................: ",
      "  Lines of Code, LOC, per Function Input Parameter ...........: ",
      "  Lines of Code, LOC, per Function Return State ..............: ",
      "  LOC per Function Interface Complexity (Parameters + Return) : ",
      "  LOC per Function Cyclomatic Complexity .....................: ",
      "  LOC per Function Complexity (Cyclomatic+Interface Complex.) : "};
  static const char* const kElocLabels[6] = {
      "  Effective Lines of Code, eLOC, per Function ................: ",
      "  Effective Lines of Code, eLOC, per Function Input Parameter : ",
      "  Effective Lines of Code, eLOC, per Function Return State ...: ",
      "  eLOC per Function Interface Complexity (Parameters + Return): ",
      "  eLOC per Function Cyclomatic Complexity ....................: ",
      "  eLOC per Function Complexity (Cyclomatic+Interface Complex.): "};
  static const char* const kLlocLabels[6] = {
      "  Logical Lines of Code, lLOC, per Function ..................: ",
      "  Logical Lines of Code, lLOC, per Function Input Parameter ..: ",
      "  Logical Lines of Code, lLOC, per Function Return State .....: ",
      "  lLOC per Function Interface Complexity (Parameters + Return): ",
      "  lLOC per Function Cyclomatic Complexity ....................: ",
      "  lLOC per Function Complexity (Cyclomatic+Interface Complex.): "};
  print_factor_block(G, "LOC Estimation Factors", e.loc, e, kLocLabels);
  print(G, "\n");
  print_factor_block(G, "eLOC Estimation Factors", e.eloc, e, kElocLabels);
  print(G, "\n");
  if (!G.opt.html) {
    print_factor_block(G, "lLOC Estimation Factors", e.lloc, e, kLlocLabels);
    return;
  }
  // The HTML lLOC block keeps two quirks of its labels.
  const char* const html_lloc[6] = {
      kLlocLabels[0],
      kLlocLabels[1],
      e.returns > 0 ? kLlocLabels[2]
                    : "  Logical Lines of Code, lLOC, per Function Return State ...: ",
      e.params + e.returns > 0 ? "  llOC per Function Interface Complexity (Parameters + Return): "
                               : kLlocLabels[3],
      kLlocLabels[4],
      kLlocLabels[5]};
  print_factor_block(G, "lLOC Estimation Factors", e.lloc, e, html_lloc);
}

void print_totals_reports(GlobalData& G) {
  const Options& o = G.opt;
  bool all = o.total_all != 0;
  if (all || o.total_functions) print_project_functions(G);
  if (all || o.total_objects) {
    print_project_classes(G);
    print_project_interfaces(G);
  }
  if (all || o.rpt_inheritance) print_inheritance_tree(G);
  if (all || o.total_objects) print_project_namespaces(G);
  if (all || o.total_profile) print_quality_profile(G);
  if (all || o.total_notice_list) print_notice_summary(G);
  if (all || o.total_loc_summary) print_total_summary(G, true);
}

}  // namespace kdl
