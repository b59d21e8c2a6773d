/*
 * Prints the current settings as a commented configuration text made of "label : value" lines.
 * write_config_template sends the parts to a stream in a fixed order: heading and located paths,
 * operational settings, quality notices, listing and HTML. The notice part is driven by
 * kNoticeBlocks, where a row's BlockValue tells write_notice_block which values its format string
 * takes. config_template_text runs the same writer on a memory stream and returns the result as a
 * string. The global data is only read.
 */
#include "config/config_export.h"

#include "driver/global_data.h"

namespace kdl {

namespace {

// What a notice block shows after its Yes/No switch.
enum class BlockValue { kSwitchOnly, kInt, kPercent, kKeyString, kReturns, kForSwitch };

// One table row: value selects the printf call, text supplies its format, and number or percent
// names the setting to print. A kInt row needs number and a kPercent row needs percent; the other
// kinds leave both null because write_notice_block takes their values straight from the settings.
struct NoticeBlock {
  int notice;  ///< 0 for the 'for' switch, which has no notice
  BlockValue value;
  // A pointer to member rather than an address, so the constant table can name a setting before a
  // Settings object is known; it is applied to G.cfg at print time. The setting must be an int32_t
  // to match %d.
  int32_t Settings::*number;
  float Settings::*percent;
  // A complete printf format, passed on unchanged. Its conversions must match value in number,
  // type and order: one %s for kSwitchOnly and kForSwitch, %s %d for kInt, %s and a %f form for
  // kPercent, %s %s for kKeyString, %s %d %s for kReturns. A compiler cannot check this through
  // the table, and a literal percent sign would have to be doubled.
  const char* text;
};

// Rows are printed in table order, so moving one moves its block in the output. Notices run from 1
// to 44, with the 'for' switch after 28, next to the cyclomatic limit it affects. Each text opens
// with an empty line and ends with a newline, which is what separates the blocks. Labels are
// padded to 40 characters before the colon; "Maximum functional cyclomatic complexity" fills all
// 40 and has no blank left. Row 19 prints tab_width as its number.
const NoticeBlock kNoticeBlocks[] = {
    {1, BlockValue::kInt, &Settings::max_line_length, nullptr,
     "\n"
     "# Quality Notice No. 1\n"
     "# Emit a quality notice when the physical line length\n"
     "# is greater than the specified number of characters.\n"
     "Quality Notice 1                        : %s\n"
     "Maximum Line Length                     : %d\n"},
    {2, BlockValue::kInt, &Settings::max_function_name_length, nullptr,
     "\n"
     "# Quality Notice No. 2\n"
     "# Emit a quality notice when the function name length\n"
     "# is greater than the specified number of characters.\n"
     "Quality Notice 2                        : %s\n"
     "Maximum Function Name Length            : %d\n"},
    {3, BlockValue::kSwitchOnly, nullptr, nullptr,
     "\n"
     "# Quality Notice No. 3\n"
     "# Emit a quality notice when ellipsis '...' are identified\n"
     "# within a functions parameter list thus enabling variable\n"
     "# arguments.\n"
     "Quality Notice 3                        : %s\n"},
    {4, BlockValue::kSwitchOnly, nullptr, nullptr,
     "\n"
     "# Quality Notice No. 4\n"
     "# Emit a quality notice if there exists an assignment\n"
     "# operator '=' within a logical 'if' condition.\n"
     "Quality Notice 4                        : %s\n"},
    {5, BlockValue::kSwitchOnly, nullptr, nullptr,
     "\n"
     "# Quality Notice No. 5\n"
     "# Emit a quality notice if there exists an assignment\n"
     "# operator '=' within a logical 'while' condition.\n"
     "Quality Notice 5                        : %s\n"},
    {6, BlockValue::kSwitchOnly, nullptr, nullptr,
     "\n"
     "# Quality Notice No. 6\n"
     "# Emit a quality notice when a pre-decrement operator '--'\n"
     "# is identified within the code.\n"
     "Quality Notice 6                        : %s\n"},
    {7, BlockValue::kSwitchOnly, nullptr, nullptr,
     "\n"
     "# Quality Notice No. 7\n"
     "# Emit a quality notice when a pre-increment operator '++'\n"
     "# is identified within the code.\n"
     "Quality Notice 7                        : %s\n"},
    {8, BlockValue::kSwitchOnly, nullptr, nullptr,
     "\n"
     "# Quality Notice No. 8\n"
     "# Emit a quality notice when the 'realloc' function\n"
     "# is identified within the code.\n"
     "Quality Notice 8                        : %s\n"},
    {9, BlockValue::kSwitchOnly, nullptr, nullptr,
     "\n"
     "# Quality Notice No. 9\n"
     "# Emit a quality notice when the 'goto' function\n"
     "# is identified within the code.\n"
     "Quality Notice 9                        : %s\n"},
    {10, BlockValue::kSwitchOnly, nullptr, nullptr,
     "\n"
     "# Quality Notice No. 10\n"
     "# Emit a quality notice when the Non-ANSI function\n"
     "# prototype is identified within the code.\n"
     "Quality Notice 10                       : %s\n"},
    {11, BlockValue::kSwitchOnly, nullptr, nullptr,
     "\n"
     "# Quality Notice No. 11\n"
     "# Emit a quality notice when open and closed brackets\n"
     "# '[ ]' are not balance within a file.\n"
     "Quality Notice 11                       : %s\n"},
    {12, BlockValue::kSwitchOnly, nullptr, nullptr,
     "\n"
     "# Quality Notice No. 12\n"
     "# Emit a quality notice when open and closed parenthesis\n"
     "# '( )' are not balance within a file.\n"
     "Quality Notice 12                       : %s\n"},
    {13, BlockValue::kSwitchOnly, nullptr, nullptr,
     "\n"
     "# Quality Notice No. 13\n"
     "# Emit a quality notice when a 'switch' statement does\n"
     "# not have a 'default' condition.\n"
     "Quality Notice 13                       : %s\n"},
    {14, BlockValue::kSwitchOnly, nullptr, nullptr,
     "\n"
     "# Quality Notice No. 14\n"
     "# Emit a quality notice when these are more 'case' conditions\n"
     "# than 'break', 'return' or 'fall through' comments.\n"
     "Quality Notice 14                       : %s\n"},
    {15, BlockValue::kSwitchOnly, nullptr, nullptr,
     "\n"
     "# Quality Notice No. 15\n"
     "# Emit a quality notice when a friend class\n"
     "# is identified within the code.\n"
     "Quality Notice 15                       : %s\n"},
    {16, BlockValue::kPercent, nullptr, &Settings::min_whitespace_percent,
     "\n"
     "# Quality Notice No. 16\n"
     "# Emit a quality notice when function white space\n"
     "# percentage is less than the specified minimum.\n"
     "Quality Notice 16                       : %s\n"
     "Minimum Whitespace Percent              : %-6.2f\n"},
    {17, BlockValue::kPercent, nullptr, &Settings::min_comment_percent,
     "\n"
     "# Quality Notice No. 17\n"
     "# Emit a quality notice when function comment\n"
     "# percentage is less than the specified minimum.\n"
     "Quality Notice 17                       : %s\n"
     "Minimum Comment Percent                 : %-6.2f\n"},
    {18, BlockValue::kInt, &Settings::max_function_loc, nullptr,
     "\n"
     "# Quality Notice No. 18\n"
     "# Emit a quality notice when the eLOC within a\n"
     "# function exceeds the specified maximum.\n"
     "Quality Notice 18                       : %s\n"
     "Maximum Function LOC                    : %d\n"},
    {19, BlockValue::kInt, &Settings::tab_width, nullptr,
     "\n"
     "# Quality Notice No. 19\n"
     "# Emit a quality notice when file white space\n"
     "# percentage is less than the specified minimum.\n"
     "# Consider setting Notice 30 to No.\n"
     "Quality Notice 19                       : %s\n"
     "A TAB is equivalent to n space          : %d\n"},
    {20, BlockValue::kSwitchOnly, nullptr, nullptr,
     "\n"
     "# Quality Notice No. 20\n"
     "# Emit a quality notice when file comment\n"
     "# percentage is less than the specified minimum.\n"
     "Quality Notice 20                       : %s\n"},
    {21, BlockValue::kKeyString, nullptr, nullptr,
     "\n"
     "# Quality Notice No. 21\n"
     "# Emit a quality notice when a file does not contain\n"
     "# the specified key string.\n"
     "Quality Notice 21                       : %s\n"
     "KDL KEY String                          : %s\n"},
    {22, BlockValue::kSwitchOnly, nullptr, nullptr,
     "\n"
     "# Quality Notice No. 22\n"
     "# Emit a quality notice when each if, else, for\n"
     "# or while is not bound by scope.\n"
     "Quality Notice 22                       : %s\n"},
    {23, BlockValue::kSwitchOnly, nullptr, nullptr,
     "\n"
     "# Quality Notice No. 23\n"
     "# Emit a quality notice when the '?' or the implied\n"
     "# if-then-else construct has been identified.\n"
     "Quality Notice 23                       : %s\n"},
    {24, BlockValue::kSwitchOnly, nullptr, nullptr,
     "\n"
     "# Quality Notice No. 24\n"
     "# Emit a quality notice when an ANSI C++ keyword\n"
     "# is identified within a *.c or a *.h file.\n"
     "Quality Notice 24                       : %s\n"},
    {25, BlockValue::kSwitchOnly, nullptr, nullptr,
     "\n"
     "# Quality Notice No. 25\n"
     "# When analyzing *.h files for C++ keywords,\n"
     "# assume that *.h can be both C and C++.\n"
     "Quality Notice 25                       : %s\n"},
    {26, BlockValue::kSwitchOnly, nullptr, nullptr,
     "\n"
     "# Quality Notice No. 26\n"
     "# Emit a quality notice when a void * is identified\n"
     "# within a source file.\n"
     "Quality Notice 26                       : %s\n"},
    {27, BlockValue::kReturns, nullptr, nullptr,
     "\n"
     "# Quality Notice No. 27\n"
     "# Emit a quality notice when the number of function\n"
     "# return points is greater than the specified maximum.\n"
     "Quality Notice 27                       : %s\n"
     "Maximum functional return points        : %d\n"
     "Count goto as a function return point   : %s\n"},
    {28, BlockValue::kInt, &Settings::max_cyclomatic, nullptr,
     "\n"
     "# Quality Notice No. 28\n"
     "# Emit a quality notice when the cyclomatic complexity\n"
     "# of a function exceeds the specified maximum.\n"
     "Quality Notice 28                       : %s\n"
     "Maximum functional cyclomatic complexity: %d\n"},
    {0, BlockValue::kForSwitch, nullptr, nullptr,
     "\n"
     "# Some interpret the 'for' loop as repetition\n"
     "# rather than a logical branch in cyclomatic complexity\n"
     "Include 'for' in cyclomatic complexity  : %s\n"},
    {29, BlockValue::kInt, &Settings::max_interface, nullptr,
     "\n"
     "# Quality Notice No. 29\n"
     "# Emit a quality notice when the number of function\n"
     "# input parameters exceeds the specified maximum.\n"
     "Quality Notice 29                       : %s\n"
     "Maximum functional interface complexity : %d\n"},
    {30, BlockValue::kSwitchOnly, nullptr, nullptr,
     "\n"
     "# Quality Notice No. 30\n"
     "# Emit a quality notice when a TAB character is identified\n"
     "# within the source code.  Indentation with TAB will create\n"
     "# editor and device dependent formatting.\n"
     "Quality Notice 30                       : %s\n"},
    {31, BlockValue::kSwitchOnly, nullptr, nullptr,
     "\n"
     "# Quality Notice No. 31\n"
     "# Emit a quality notice when class comment\n"
     "# percentage is less than the specified minimum.\n"
     "Quality Notice 31                       : %s\n"},
    {32, BlockValue::kSwitchOnly, nullptr, nullptr,
     "\n"
     "# Quality Notice No. 32\n"
     "# Emit a quality notice when 'using namespace'\n"
     "# has been identified in a C++ source file.\n"
     "Quality Notice 32                       : %s\n"},
    {33, BlockValue::kSwitchOnly, nullptr, nullptr,
     "\n"
     "# Quality Notice No. 33\n"
     "# Emit a quality notice when a class definition\n"
     "# is identified within a function definition.\n"
     "Quality Notice 33                       : %s\n"},
    {34, BlockValue::kSwitchOnly, nullptr, nullptr,
     "\n"
     "# Quality Notice No. 34\n"
     "# Emit a quality notice when a class definition\n"
     "# contains a pointer to a data item.\n"
     "Quality Notice 34                       : %s\n"},
    {35, BlockValue::kSwitchOnly, nullptr, nullptr,
     "\n"
     "# Quality Notice No. 35\n"
     "# Emit a quality notice when a class definition\n"
     "# contains public data.\n"
     "Quality Notice 35                       : %s\n"},
    {36, BlockValue::kSwitchOnly, nullptr, nullptr,
     "\n"
     "# Quality Notice No. 36\n"
     "# Emit a quality notice when a class definition\n"
     "# contains protected data.\n"
     "Quality Notice 36                       : %s\n"},
    {37, BlockValue::kSwitchOnly, nullptr, nullptr,
     "\n"
     "# Quality Notice No. 37\n"
     "# Emit a quality notice when a base class, with virtual\n"
     "# functions, does not contain a virtual destructor.\n"
     "Quality Notice 37                       : %s\n"},
    {38, BlockValue::kSwitchOnly, nullptr, nullptr,
     "\n"
     "# Quality Notice No. 38\n"
     "# Emit a quality notice when exception handling is\n"
     "# present within a function.\n"
     "Quality Notice 38                       : %s\n"},
    {39, BlockValue::kInt, &Settings::max_class_methods, nullptr,
     "\n"
     "# Quality Notice No. 39\n"
     "# Emit a quality notice when the number of class methods\n"
     "# exceed the specified maximum (public, protected and private).\n"
     "Quality Notice 39                       : %s\n"
     "Maximum number of methods per class     : %d\n"},
    {40, BlockValue::kInt, &Settings::max_inheritance_depth, nullptr,
     "\n"
     "# Quality Notice No. 40\n"
     "# Emit a quality notice when the depth of the inheritance\n"
     "# tree exceeds the specified maximum value.\n"
     "Quality Notice 40                       : %s\n"
     "Maximum depth of inheritance tree       : %d\n"},
    {41, BlockValue::kInt, &Settings::max_child_classes, nullptr,
     "\n"
     "# Quality Notice No. 41\n"
     "# Emit a quality notice when the number of direct derived\n"
     "# classes exceeds the specified maximum value.\n"
     "Quality Notice 41                       : %s\n"
     "Maximum number of derived child classes : %d\n"},
    {42, BlockValue::kSwitchOnly, nullptr, nullptr,
     "\n"
     "# Quality Notice No. 42\n"
     "# Emit a quality notice when the multiple inheritance\n"
     "# has been identified.\n"
     "Quality Notice 42                       : %s\n"},
    {43, BlockValue::kSwitchOnly, nullptr, nullptr,
     "\n"
     "# Quality Notice No. 43\n"
     "# Emit a quality notice when the keyword 'continue'\n"
     "# has been identified.\n"
     "Quality Notice 43                       : %s\n"},
    {44, BlockValue::kSwitchOnly, nullptr, nullptr,
     "\n"
     "# Quality Notice No. 44\n"
     "# Emit a quality notice when the keyword 'break'\n"
     "# has been identified outside a 'switch' logic\n"
     "# control structure.\n"
     "Quality Notice 44                       : %s\n"},
};

// Ends in a newline, so the title printed after it starts its own line. The leading # makes it a
// comment line in the written text.
const char* const kRule = "####################################################################\n";

const char* yes_no(int32_t flag) {
  // Any value other than 0 gives Yes, so a flag of 2 or -1 is written the same as 1.
  return flag ? "Yes" : "No";
}

// Prints one table row. The switch on value picks the argument list that fits b.text; a new
// BlockValue needs its own case here, since without one the row would print nothing.
void write_notice_block(FILE* out, const NoticeBlock& b, const GlobalData& G) {
  const Settings& c = G.cfg;
  // The lookup runs for the 'for' row too, so notice_enabled needs an element 0 and must reach the
  // highest notice in the table, 44. Element 0 is read but does not show in the output.
  const char* enabled = yes_no(G.notice_enabled[b.notice]);
  switch (b.value) {
    case BlockValue::kSwitchOnly:
      fprintf(out, b.text, enabled);
      break;
    case BlockValue::kInt:
      // Member access binds tighter than .*, so this is c.*(b.number): with max_line_length in the
      // row it reads c.max_line_length. A null number here would be undefined behaviour, which is
      // why a kInt row must name a setting.
      fprintf(out, b.text, enabled, c.*b.number);
      break;
    case BlockValue::kPercent:
      // A float argument would be promoted to double anyway; the cast spells that out. With %-6.2f
      // a value of 30 becomes "30.00" padded with one blank on the right to six characters, so the
      // written line ends in a blank.
      fprintf(out, b.text, enabled, static_cast<double>(c.*b.percent));
      break;
    case BlockValue::kKeyString:
      // The string goes in as an argument and not as a format, so a percent sign in the key is
      // printed as it stands.
      fprintf(out, b.text, enabled, c.key_string.c_str());
      break;
    case BlockValue::kReturns:
      // Two settings share this block: the limit as a number and goto_is_return as a second
      // Yes/No. The order follows the three conversions in the text of row 27.
      fprintf(out, b.text, enabled, c.max_returns, yes_no(c.goto_is_return));
      break;
    case BlockValue::kForSwitch:
      fprintf(out, b.text, yes_no(c.cyclo_includes_for));
      break;
  }
}

// Writes the settings on file names, work files and name wrapping. Each is a fixed label with a
// value, preceded by comment lines that explain it; the explanations are part of the output and so
// have to keep their leading #.
void write_operational_section(FILE* out, const GlobalData& G) {
  const Settings& c = G.cfg;
  fprintf(out, "%s# KDL Operational Configuration ####################################\n\n", kRule);
  fprintf(out,
          "# Windows 9x and DOS are case insensitive file systems.\n"
          "# Files like foo.c and foo.C are seen as C source files.\n"
          "# If *.C files are C++ files under these operating systems\n"
          "# or you are operating on NT or UNIX set this option to\n"
          "# case sensitivity equal to Yes.\n");
  fprintf(out, "Source file names are case sensitive    : %s\n\n", yes_no(c.case_sensitive_names));
  fprintf(out,
          "# KDL will process only files with the following extensions.\n"
          "# The user may add to this list, but KDL is designed to process\n"
          "# only the C, C++ and Java languages.\n");
  fprintf(out, "Allowable source code extensions        : %s\n", c.source_extensions.c_str());
  fprintf(out,
          "\n# Work file generation normally calculates the functional\n"
          "# cyclomatic complexity.  This turns on functional analysis\n"
          "# in the report output.  You can turn off this metric with\n"
          "# the following setting.\n");
  fprintf(out, "Include cyclo complexity in work files  : %s\n", yes_no(c.cyclo_in_work_files));
  fprintf(out,
          "\n# Names in reports include file, namespace or package, class\n"
          "# and function names.  These names can get quite long and will\n"
          "# extend beyond the report right margin.  This setting will\n"
          "# wrap the name to the report right margin.\n");
  fprintf(out, "Wrap long names in reports              : %s\n", yes_no(c.wrap_long_names));
  fprintf(out,
          "\n# The following path location specified where work files\n"
          "# are to be created.  The path must be a location with write\n"
          "# permissions.\n");
  // The second newline leaves the empty line before the rule of the notice part, which
  // write_config_template prints without a leading newline.
  fprintf(out, "Work file location path                 : %s\n\n", c.work_file_location.c_str());
}

void write_listing_section(FILE* out, const Settings& c) {
  // Starts with a newline because the last notice block ends with just one, so this is what puts
  // an empty line above the rule.
  fprintf(out, "\n%s# Code Listing Report Configuration ################################\n\n",
          kRule);
  fprintf(out,
          "# The following parameters setup source code printing.\n"
          "# These values become the default settings.\n"
          "Printed Line Length                     : %d\n"
          "Printed Page Length                     : %d\n"
          "Printed Left Margin                     : %d\n"
          "Printed Top Margin                      : %d\n"
          "Printed Page Header                     : %s\n",
          c.print_line_length, c.print_page_length, c.print_left_margin, c.print_top_margin,
          c.page_header.c_str());
  // The setting is stored as a negative and the text asks the positive question, so the answers
  // are swapped: no_page_breaks 0 is written as Yes and 1 as No. yes_no(c.no_page_breaks) would
  // reverse the meaning.
  fprintf(out, "Page breaks in code print format        : %s\n\n", c.no_page_breaks ? "No" : "Yes");
}

void write_html_section(FILE* out, const Settings& c) {
  fprintf(out, "%s# HTML Report and Color Configuration ##############################\n\n", kRule);
  fprintf(out,
          "# The following parameters setup HTML report output.  The hyperlinks\n"
          "# for source code can be either absolute or relative.\n"
          "Relative HTML Links                     : %s\n\n"
          "# The following color parameters modify the HTML report\n"
          "# output.  Colors can be specified as Hex or Name.\n"
          "# Blank color parameters will result to the browser default.\n",
          yes_no(c.relative_html_links));
  // Pairs each label with a reference to the setting, so no string is copied; the array is used
  // only within this call, while c is still alive. Labels carry their own padding to line up the
  // colons. A new colour needs just a row here, and the row order is the output order.
  const struct {
    const char* key;
    const std::string& value;
  } colours[] = {
      {"HTML Text Color                         ", c.html_text_color},
      {"HTML VLink Color                        ", c.html_vlink_color},
      {"HTML Link Color                         ", c.html_link_color},
      {"HTML Background Color                   ", c.html_background_color},
      {"HTML Function Color                     ", c.html_function_color},
      {"HTML Macro Color                        ", c.html_macro_color},
      {"HTML Class Color                        ", c.html_class_color},
      {"HTML Notice Color                       ", c.html_notice_color},
      {"HTML Header Color                       ", c.html_header_color},
      {"HTML Green Color                        ", c.html_green_color},
      {"HTML Blue Color                         ", c.html_blue_color},
      {"HTML Red Color                          ", c.html_red_color},
      {"HTML Teal Color                         ", c.html_teal_color},
      {"HTML Maroon Color                       ", c.html_maroon_color},
      {"HTML Purple Color                       ", c.html_purple_color},
      {"HTML Brown Color                        ", c.html_brown_color},
  };
  // An empty colour gives a label, colon and blank with nothing behind, which the text above
  // describes as the browser default.
  for (const auto& colour : colours)
    fprintf(out, "%s: %s\n", colour.key, colour.value.c_str());
}

}  // namespace

// Writes the whole text to a stream the caller has opened and still owns afterwards; nothing here
// closes it. The calls below fix the order of the parts, and the empty lines between parts depend
// on how the one before ended, so reordering them also changes the spacing.
void write_config_template(FILE* out, const GlobalData& G) {
  // The three %s take the version and then the file name twice, once for each place it is
  // mentioned. The text tells users to leave the part before the colon exactly as written, so
  // rewording a label in this source changes the wording they are told to keep.
  fprintf(out,
          "# Kodalin Version %s\n# Configuration Data File\n\n"
          "# This output creates a template for %s.  KDL uses this file\n"
          "# for configuring its operation.  This file is a text file and\n"
          "# must exist in the KDL directory upon the system path or at\n"
          "# at a location specified by the environment variable ZUZIDOD.\n"
          "# Failure to locate a %s file will put KDL into default mode.\n\n"
          "# Lines beginning with the # sign are comments in this file.\n"
          "# Specific text lines before the colon must appear exactly as\n"
          "# written.  You may changed the value after the colon to either\n"
          "# a Yes or No or to a specified value.\n",
          kVersion, kConfigFileName, kConfigFileName);
  fprintf(out, "\n");
  // The # is inside the label, so the three located paths come out as comments: information about
  // the run, not settings.
  fprintf(out, "%s: %s\n", "# Current Working Dir.", G.cwd.c_str());
  fprintf(out, "%s: %s\n", "# Located Config. File", G.config_path.c_str());
  fprintf(out, "%s: %s\n", "# Located Macro File  ", G.macro_path.c_str());
  fprintf(out, "\n# The following is the current configuration data\n\n");
  write_operational_section(out, G);
  fprintf(out, "%s# KDL Quality Notices Configuration ################################\n", kRule);
  // Disabled notices are written as well, with No, so the user finds each switch in the text and
  // can turn it on.
  for (const NoticeBlock& block : kNoticeBlocks)
    write_notice_block(out, block, G);
  write_listing_section(out, G.cfg);
  write_html_section(out, G.cfg);
  fprintf(out, "%s# end of %s\n", kRule, kConfigFileName);
}

// Builds the same text in memory. An empty result means the stream could not be opened, since the
// heading alone makes a finished text non-empty.
std::string config_template_text(const GlobalData& G) {
  char* data = nullptr;
  size_t size = 0;
  // open_memstream grows a heap buffer as the writer prints and stores its address and length in
  // data and size, so no length has to be known beforehand. Both variables must outlive the
  // stream.
  FILE* out = open_memstream(&data, &size);
  if (out == nullptr) return std::string();
  write_config_template(out, G);
  // data and size are only reliable after a flush or close, so closing has to come before the
  // string is built. Closing releases the stream but not the buffer.
  fclose(out);
  std::string text(data, size);
  // The buffer came from malloc and is left to the caller of open_memstream; the string holds its
  // own copy by now.
  free(data);
  return text;
}

}  // namespace kdl
