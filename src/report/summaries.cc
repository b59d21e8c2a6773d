/*
 * Prints four summary sections of the report: file counts by type, keywords and metrics, memory
 * calls and estimation factors. The figures are read from G.totals, G.file and the function list,
 * and G is not changed. The sections do not depend on one another; the memory and estimation ones
 * print nothing when they have nothing to show. Most tables have two columns: the left cell is
 * printed without a newline and the right one ends the row, so the order of the print calls is the
 * layout. HTML output keeps the same rows and adds markup to labels and headings.
 */
#include "report/summaries.h"

#include <string>

#include "driver/global_data.h"
#include "report/file_report.h"
#include "report/framing.h"
#include "report/markup.h"
#include "report/output.h"

namespace kdl {

namespace {

// Opens each of the four sections, ahead of the title, and brings the blank line after the rule
// with it.
void print_hyphen_rule(const GlobalData& G) {
  print(G, "\n  %s%s\n\n", kHyphens36, kHyphens36);
}

// A row's left field with one value or two values, labels bold in HTML.
void left_value(const GlobalData& G, const char* label, int value) {
  // No newline, because the right half of the row follows. The 12 columns equal the 6, 1 and 5 of
  // left_pair, so single values and pairs end in the same column.
  print(G, "%s%12d", label_text(G, label).c_str(), value);
}

void left_pair(const GlobalData& G, const char* label, int a, int b) {
  print(G, "%s%6d,%5d", label_text(G, label).c_str(), a, b);
}

// A section heading of the keywords table, 36 wide in plain text, such as
// "  --------------- LOC ---------------"; in HTML bold, its word coloured.
std::string keyword_heading(const GlobalData& G, const char* plain, const std::string& colour) {
  // The word starts at the first character after the two leading blanks that is neither hyphen nor
  // blank, and ends at the next " -". That way "Key Words" stays whole although it contains a
  // blank. A heading passed here needs both a word and hyphens after it; otherwise a search finds
  // nothing and substr throws.
  if (!G.opt.html) return plain;
  std::string text = plain;
  size_t word = text.find_first_not_of("- ", 2);
  size_t word_end = text.find(" -", word);
  return "  <B>" + text.substr(2, word - 2) + "<FONT COLOR=" + colour + ">" +
         text.substr(word, word_end - word) + "</FONT>" + text.substr(word_end) + "</B>";
}

// `lead` is printed before the heading; the first heading of the table uses it to start a new
// line. The width pads short text but cuts nothing, so the longer HTML string comes out whole.
void left_heading(const GlobalData& G, const char* lead, const char* plain,
                  const std::string& colour) {
  print(G, "%s%-36s", lead, keyword_heading(G, plain, colour).c_str());
}

// The factor 100.0 comes first so that the division is not done in integers: 30 of 40 gives 75.0.
// An empty whole gives 0 instead of a division by zero.
double percent(int part, int whole) {
  return whole > 0 ? 100.0 * part / whole : 0.0;
}

}  // namespace

// Three rows of two counts and a last row with the total. The plain and the HTML format of a cell
// are alternatives for the same argument, so both must keep exactly one %10d.
void print_file_type_summary(const GlobalData& G) {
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

// `project` changes only the title. The figures come from G.file in both cases, so the caller must
// have the project's sums there before asking for the project table.
void print_keywords_metrics(const GlobalData& G, bool project) {
  const FileMetrics& f = G.file;
  const Settings& c = G.cfg;
  print_hyphen_rule(G);
  print_section_title(
      G, project ? "~~ Project Keywords and Metrics ~~" : "~~ File Keywords and Metrics ~~");

  int logical = f.logical_lines();
  int non_blank = f.file_loc + f.file_comment_lines;
  int visible_chars = f.file_char_count - f.file_whitespace_chars;
  // An integer division, rounded down: 1000 characters with 200 of white space over 30 code and 10
  // comment lines give 800 / 40 = 20. A file without such lines gives 0.
  int chars_per_line = non_blank > 0 ? visible_chars / non_blank : 0;

  // From here on each row joins a left cell with a right cell on another subject; moving one call
  // shifts every cell after it to the other column.
  left_heading(G, "\n", "  --------------- LOC ---------------", c.html_green_color);
  print_labelled(G, "  case, break .........:%6d,%6d\n", f.case_count, f.break_count);
  left_value(G, "  Lines of Code (LOC) .: ", f.file_loc);
  print_labelled(G, "  if, else ............:%6d,%6d\n", f.if_count, f.else_count);
  left_value(G, "  Lines of just { or } : ", f.file_brace_only_lines);
  print_labelled(G, "  goto, return ........:%6d,%6d\n", f.goto_count, f.return_count);
  left_value(G, "  Lines of just ( or ) : ", f.file_paren_only_lines);
  print_labelled(G, "  exit, _exit, abort ..:%6d,%3d,%2d\n", f.exit_count, f.underscore_exit_count,
                 f.abort_count);
  left_value(G, "  Effective LOC (eLOC) : ", f.eloc());
  print_labelled(G, "  macros, struct, union:%6d,%3d,%2d\n", f.macro_count, f.struct_count,
                 f.union_count);
  left_value(G, "  Code Statement (lLOC): ", f.lloc());
  print_labelled(G, "  class, interface ....:%6d,%6d\n", f.class_count, f.interface_count);
  left_heading(G, "", "  -------------- Lines --------------", c.html_purple_color);
  print_labelled(G, "  template, friend ....:%6d,%6d\n", f.template_count, f.friend_count);
  left_value(G, "  Blank Lines .........: ", f.file_blank_lines);
  print_labelled(G, "  namespace, package ..:%6d,%6d\n", f.namespace_count, f.package_count);
  left_value(G, "  Comment Lines .......: ", f.file_comment_lines);
  // Without functions the row shows the inline count alone, in one 12-wide field.
  if (f.func_count > 0) {
    print_labelled(G, "  func, virtual, inline:%6d,%3d,%2d\n", f.func_count, f.virtual_count,
                   f.inline_count);
  } else {
    print_labelled(G, "  inline ..............: %12d\n", f.inline_count);
  }
  left_value(G, "  Total Logical Lines .: ", logical);
  print_labelled(G, "  Memory alloc, free ..:%6d,%6d\n", f.alloc_count, f.free_count);
  left_value(G, "  Total Physical Lines : ", f.line_number);
  print_labelled(G, "  Memory new, delete ..:%6d,%6d\n", f.new_count, f.delete_count);
  left_heading(G, "", "  ------------ Key Words ------------", c.html_red_color);
  // The only row with a heading on both sides. This one is printed directly because left_heading
  // would not end the line.
  print(G, "%s\n",
        keyword_heading(G, "  ------------- Analysis ------------", c.html_teal_color).c_str());
  left_value(G, "  Literal Strings .....: ", f.literal_strings);
  print_labelled(G, "  Paren Count (,) .....:%6d,%6d\n", f.open_paren_count, f.close_paren_count);
  left_pair(G, "  #include, import ....: ", f.include_count, f.import_count);
  print_labelled(G, "  Brace Count {,} .....:%6d,%6d\n", f.openbrace_count, f.closebrace_count);
  left_pair(G, "  #define, typedef ....: ", f.define_count, f.typedef_count);
  print_labelled(G, "  Bracket Count [,] ...:%6d,%6d\n", f.open_bracket_count,
                 f.close_bracket_count);
  left_pair(G, "  const, enum .........: ", f.const_count, f.enum_count);
  print_labelled(G, "  Chars/NBLine, Notices:%6d,%6d\n", chars_per_line, f.notice_count);
  left_pair(G, "  do, while ...........: ", f.do_count, f.while_count);
  // Code, effective code, comment and blank lines are all shares of the logical lines, so with 200
  // logical lines, 150 lines of code print as 75.0%.
  print_labelled(G, "  Code, eCode Lines ...:%5.1f%%,%5.1f%%\n", percent(f.file_loc, logical),
                 percent(f.eloc(), logical));
  left_pair(G, "  switch, default .....: ", f.switch_count, f.default_count);
  print_labelled(G, "  Comment, Blank Lines :%5.1f%%,%5.1f%%\n",
                 percent(f.file_comment_lines, logical), percent(f.file_blank_lines, logical));
  left_value(G, "  for .................: ", f.for_count);
  // The two shares add up to 100 before rounding, as visible characters are what remains after
  // white space; with no characters both are 0.
  print_labelled(G, "  Characters, Spaces ..:%5.1f%%,%5.1f%%\n",
                 percent(visible_chars, f.file_char_count),
                 percent(f.file_whitespace_chars, f.file_char_count));
}

void print_memory_summary(const GlobalData& G) {
  const FileMetrics& f = G.file;
  // Returns before the rule and the title, so that no empty section appears.
  if (!f.memory_calls_any()) return;
  print_hyphen_rule(G);
  print_section_title(G, "~~ Memory Allocation/De-allocation Summary ~~");
  print(G, "\n%s%10d", label_text(G, "  Memory alloc count ....: ", BoldTo::kDots).c_str(),
        f.alloc_count);
  print(G, "%s%10d\n", label_text(G, "  Memory free count .....: ", BoldTo::kDots).c_str(),
        f.free_count);
  print(G, "%s%10d", label_text(G, "  Memory new count ......: ", BoldTo::kDots).c_str(),
        f.new_count);
  print(G, "%s%10d\n", label_text(G, "  Memory delete count ...: ", BoldTo::kDots).c_str(),
        f.delete_count);
}

namespace {

// An estimation label as printed: in HTML its text before the dots (or
// before the colon when it has no dots) is bold.
std::string estimation_label(const GlobalData& G, const std::string& label) {
  return label_text(G, label, BoldTo::kDots);
}

// For HTML the plain heading is handed over beside the marked-up one; both must carry the same
// words.
void print_estimation_heading(const GlobalData& G, const char* heading) {
  if (G.opt.html) {
    std::string printed =
        std::string("<FONT COLOR=") + G.cfg.html_purple_color + "><B>" + heading + "</B></FONT>";
    print_centered_markup(G, heading, printed);
  } else {
    print_centered(G, heading);
  }
  print(G, "\n");
}

// Parameters and returns can add up to 0, so the division is left to safe_ratio.
void print_factor(const GlobalData& G, const std::string& label, int measure, int divisor) {
  print(G, "%s%10.2f\n", label.c_str(), safe_ratio(measure, divisor));
}

// One block of six factors of measure `m` over `count` functions whose sums
// are `e`; labels in plain form.
void print_factor_block(const GlobalData& G, const char* heading, int m, int count,
                        const Metrics& e, const char* const labels[6]) {
  print_estimation_heading(G, heading);
  // The order must match that of the labels: functions, parameters, returns, interface complexity,
  // cyclomatic complexity, total complexity. A measure of 120 over 4 functions with 6 parameters
  // prints 30.00 and then 20.00.
  int divisors[6] = {
      count, e.params, e.returns, e.interface_complexity(), e.cyclo, e.total_complexity()};
  for (int row = 0; row < 6; ++row) {
    print_factor(G, estimation_label(G, labels[row]), m, divisors[row]);
  }
}

}  // namespace

void print_estimation(const GlobalData& G) {
  const FunctionList& list = G.function_list;
  if (list.empty()) return;
  // Sums the metrics of the recorded functions, not of the files, so code outside functions has no
  // part in the factors. After the check above, `count` is at least 1.
  Metrics e;
  for (const auto& r : list.records())
    e += r->metrics;
  int count = list.count();
  print_hyphen_rule(G);
  print_section_title(G, "~~ Estimation Analysis ~~");
  print(G, "\n");
  print_estimation_heading(G, "Functional Basis");
  print(G, "%s%10d\n", estimation_label(G, "  Total Function Count ..: ").c_str(), count);
  print(G, "%s%10d", estimation_label(G, "  Total Function LOC ....: ").c_str(), e.loc);
  print(G, "%s%10d\n", estimation_label(G, "  Total Function eLOC ...: ").c_str(), e.eloc);
  print(G, "%s%10d", estimation_label(G, "  Total Function lLOC ...: ").c_str(), e.lloc);
  print(G, "%s%10d\n", estimation_label(G, "  Total Function Comments: ").c_str(), e.comments);
  print(G, "%s%10d", estimation_label(G, "  Total Func. Parameters : ").c_str(), e.params);
  print(G, "%s%10d\n", estimation_label(G, "  Total Function Returns : ").c_str(), e.returns);
  print(G, "%s%10d", estimation_label(G, "  Total Cylco. Complexity: ").c_str(), e.cyclo);
  print(G, "%s%10d\n", estimation_label(G, "  Total Function Complex.: ").c_str(),
        e.total_complexity());
  print(G, "\n");

  // One label per divisor of print_factor_block, in the same order. The dots pad the labels to one
  // width, so that the figures line up.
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
  print_factor_block(G, "LOC Estimation Factors", e.loc, count, e, kLocLabels);
  print(G, "\n");
  print_factor_block(G, "eLOC Estimation Factors", e.eloc, count, e, kElocLabels);
  print(G, "\n");
  // Plain text uses the fixed labels and is done here; what follows is for HTML.
  if (!G.opt.html) {
    print_factor_block(G, "lLOC Estimation Factors", e.lloc, count, e, kLlocLabels);
    return;
  }
  // The HTML lLOC block keeps two quirks of its labels.
  const char* const html_lloc[6] = {
      kLlocLabels[0],
      kLlocLabels[1],
      e.returns > 0 ? kLlocLabels[2]
                    : "  Logical Lines of Code, lLOC, per Function Return State ...: ",
      e.interface_complexity() > 0
          ? "  llOC per Function Interface Complexity (Parameters + Return): "
          : kLlocLabels[3],
      kLlocLabels[4],
      kLlocLabels[5]};
  // Measure, count and divisors are those of the plain block; only labels differ. The third
  // depends on whether there are any returns and the fourth on the interface complexity, so this
  // table is built on each call and cannot be static like the others.
  print_factor_block(G, "lLOC Estimation Factors", e.lloc, count, e, html_lloc);
}

}  // namespace kdl
