/*
 * Checks configuration reading at three levels: single lines given to apply_config_line, whole
 * files given to read_configuration, and the template text, both directly and through the -y
 * option. The common tool is a list of named getters that render settings as text; a test compares
 * a record with an expected one over the whole list, so an unwanted side effect shows up as well
 * as a wrong value. File tests work in a temporary directory of their own, and expected records
 * start from the same defaults as the records under test.
 */
#include "config/config_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "config/config_export.h"
#include "driver/global_data.h"
#include "driver/options.h"

namespace kdl {
namespace {

// A fresh temporary directory, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    // mkdtemp overwrites the X characters with the name it picked, so the pattern has to be a
    // writable array and not a string literal.
    char pattern[] = "/tmp/kdl-cfgtest-XXXXXX";
    const char* made = mkdtemp(pattern);
    // mkdtemp returns null on failure, and building a std::string from a null pointer is
    // undefined, hence the test.
    path_ = made != nullptr ? made : "";
  }
  ~TempDir() {
    // With an error code argument remove_all reports failures there instead of throwing; an
    // exception leaving a destructor would end the whole test program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // Joins the names without touching the disk, so a test can also ask for a path that does not
  // exist, such as "missing-dir/kdl.cfg".
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Two calls give independent records with equal settings. Tests rely on this by changing one and
// comparing it with another that still holds the defaults.
std::unique_ptr<GlobalData> fresh_record() {
  auto G = std::make_unique<GlobalData>();
  set_defaults(*G);
  return G;
}

void write_file(const std::string& path, const std::string& bytes) {
  // Binary mode writes the bytes as given, which matters for the cases with "\r\n", NUL bytes and
  // random data. The stream is closed on return, so the data is in the file before the code under
  // test opens it.
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// Returns the bytes unchanged, so a comparison also covers blanks at line ends. A file that cannot
// be opened gives an empty string, which then fails against any expected template.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// Every setting the configuration file can change, rendered as text.
struct Field {
  // The key by which Expect entries refer to a setting. For members of cfg it is the member's own
  // name, for notices it is "notice " and the number.
  std::string name;
  // Rendering to text lets integers, percentages and strings go through one comparison and appear
  // readably in a failure message.
  std::function<std::string(const GlobalData&)> text;
};

// "%g" drops trailing zeros, so expected values are written as "12.5" or "100" and not "12.50". It
// shows six significant digits; percentages that differ beyond those would look equal.
std::string percent_text(float value) {
  char buffer[32];
  snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
  return buffer;
}

// The argument is used twice: #f turns it into the name and G.cfg.f reads the member. A name from
// this macro therefore cannot drift away from the member it reads.
#define KDL_NUMBER(f)                                               \
  Field {                                                           \
#f, [](const GlobalData& G) { return std::to_string(G.cfg.f); } \
  }
// Strings are taken as they are, so a stray blank or a missing character counts as a difference.
#define KDL_TEXT(f)                                 \
  Field {                                           \
#f, [](const GlobalData& G) { return G.cfg.f; } \
  }
// Kept apart from KDL_NUMBER because std::to_string would render 12.5 as "12.500000".
#define KDL_PERCENT(f)                                            \
  Field {                                                         \
#f, [](const GlobalData& G) { return percent_text(G.cfg.f); } \
  }

// The list is built on the first call and shared afterwards. A setting that is not listed here
// escapes the comparisons in this program, so a new one has to be added for the tests to notice
// changes to it.
const std::vector<Field>& all_fields() {
  static const std::vector<Field> fields = [] {
    std::vector<Field> f = {
        KDL_NUMBER(max_line_length),
        KDL_NUMBER(max_function_name_length),
        KDL_NUMBER(max_function_loc),
        KDL_NUMBER(max_class_methods),
        KDL_NUMBER(max_cyclomatic),
        KDL_NUMBER(max_interface),
        KDL_NUMBER(max_returns),
        KDL_NUMBER(max_inheritance_depth),
        KDL_NUMBER(max_child_classes),
        KDL_PERCENT(min_whitespace_percent),
        KDL_PERCENT(min_comment_percent),
        KDL_NUMBER(tab_width),
        KDL_NUMBER(cyclo_includes_for),
        KDL_NUMBER(cyclo_in_work_files),
        KDL_NUMBER(goto_is_return),
        KDL_NUMBER(case_sensitive_names),
        KDL_NUMBER(wrap_long_names),
        KDL_NUMBER(relative_html_links),
        KDL_TEXT(key_string),
        KDL_NUMBER(key_string_check),
        KDL_TEXT(source_extensions),
        KDL_TEXT(work_file_location),
        KDL_NUMBER(print_line_length),
        KDL_NUMBER(print_page_length),
        KDL_NUMBER(print_left_margin),
        KDL_NUMBER(print_top_margin),
        KDL_TEXT(page_header),
        KDL_NUMBER(no_page_breaks),
        KDL_TEXT(html_background_color),
        KDL_TEXT(html_text_color),
        KDL_TEXT(html_vlink_color),
        KDL_TEXT(html_link_color),
        KDL_TEXT(html_green_color),
        KDL_TEXT(html_blue_color),
        KDL_TEXT(html_red_color),
        KDL_TEXT(html_teal_color),
        KDL_TEXT(html_maroon_color),
        KDL_TEXT(html_purple_color),
        KDL_TEXT(html_brown_color),
        KDL_TEXT(html_function_color),
        KDL_TEXT(html_macro_color),
        KDL_TEXT(html_class_color),
        KDL_TEXT(html_notice_color),
        KDL_TEXT(html_header_color),
    };
    // The notice switches are numbered from 1, so element 0 of notice_enabled is left out of the
    // comparison.
    for (int n = 1; n <= kMaxNotice; ++n) {
      // n is captured by value because the getter is called long after the loop variable is gone;
      // a reference would dangle.
      f.push_back({"notice " + std::to_string(n),
                   [n](const GlobalData& G) { return std::to_string(G.notice_enabled[n]); }});
    }
    return f;
  }();
  return fields;
}

#undef KDL_NUMBER
#undef KDL_TEXT
#undef KDL_PERCENT

// "name: a -> b" for every field whose value differs between the records.
std::vector<std::string> differences(const GlobalData& want, const GlobalData& got) {
  std::vector<std::string> out;
  for (const Field& f : all_fields()) {
    // The expected record comes first in the call and on the left of the arrow. Swapping the
    // arguments would find the same fields but print misleading messages.
    std::string a = f.text(want), b = f.text(got);
    if (a != b) out.push_back(f.name + ": '" + a + "' -> '" + b + "'");
  }
  return out;
}

// An empty list gives an empty text, so comparing the result with "" asserts that nothing differs
// and, on failure, prints the differing settings one to a line.
std::string joined(const std::vector<std::string>& items) {
  std::string all;
  for (const std::string& item : items)
    all += item + "\n";
  return all;
}

// The template of a record holding every default, written by hand from the
// documented texts, with the three location lines filled in.
std::string default_template(const std::string& cwd, const std::string& config_path,
                             const std::string& macro_path) {
  // The tests compare this text byte for byte. Column padding, empty lines and the blank that ends
  // some lines are therefore part of the expectation: the two percentage lines, for example, end
  // in "10.00 " before the line end.
  std::string text =
      "# Kodalin Version 5.50\n"
      "# Configuration Data File\n"
      "\n"
      "# This output creates a template for kdl.cfg.  KDL uses this file\n"
      "# for configuring its operation.  This file is a text file and\n"
      "# must exist in the KDL directory upon the system path or at\n"
      "# at a location specified by the environment variable ZUZIDOD.\n"
      "# Failure to locate a kdl.cfg file will put KDL into default mode.\n"
      "\n"
      "# Lines beginning with the # sign are comments in this file.\n"
      "# Specific text lines before the colon must appear exactly as\n"
      "# written.  You may changed the value after the colon to either\n"
      "# a Yes or No or to a specified value.\n"
      "\n";
  // These three lines carry the text that varies between callers. They begin with '#', so when the
  // template is read back their key is unknown and the paths in them have no effect.
  text += "# Current Working Dir.: " + cwd + "\n";
  text += "# Located Config. File: " + config_path + "\n";
  text += "# Located Macro File  : " + macro_path + "\n";
  // From here on the text is fixed and shows default values, such as 80 for the line length.
  // Changing a default, a key or an explanatory line of the template needs the same change here.
  // Keys are padded to 40 columns; "Maximum functional cyclomatic complexity" fills them exactly,
  // so its colon follows without a blank.
  text +=
      "\n"
      "# The following is the current configuration data\n"
      "\n"
      "####################################################################\n"
      "# KDL Operational Configuration ####################################\n"
      "\n"
      "# Windows 9x and DOS are case insensitive file systems.\n"
      "# Files like foo.c and foo.C are seen as C source files.\n"
      "# If *.C files are C++ files under these operating systems\n"
      "# or you are operating on NT or UNIX set this option to\n"
      "# case sensitivity equal to Yes.\n"
      "Source file names are case sensitive    : Yes\n"
      "\n"
      "# KDL will process only files with the following extensions.\n"
      "# The user may add to this list, but KDL is designed to process\n"
      "# only the C, C++ and Java languages.\n"
      "Allowable source code extensions        : c,cc,cpp,cxx,C,CC,h,hh,H,hxx,java,jav\n"
      "\n"
      "# Work file generation normally calculates the functional\n"
      "# cyclomatic complexity.  This turns on functional analysis\n"
      "# in the report output.  You can turn off this metric with\n"
      "# the following setting.\n"
      "Include cyclo complexity in work files  : Yes\n"
      "\n"
      "# Names in reports include file, namespace or package, class\n"
      "# and function names.  These names can get quite long and will\n"
      "# extend beyond the report right margin.  This setting will\n"
      "# wrap the name to the report right margin.\n"
      "Wrap long names in reports              : Yes\n"
      "\n"
      "# The following path location specified where work files\n"
      "# are to be created.  The path must be a location with write\n"
      "# permissions.\n"
      "Work file location path                 : \n"
      "\n"
      "####################################################################\n"
      "# KDL Quality Notices Configuration ################################\n"
      "\n"
      "# Quality Notice No. 1\n"
      "# Emit a quality notice when the physical line length\n"
      "# is greater than the specified number of characters.\n"
      "Quality Notice 1                        : Yes\n"
      "Maximum Line Length                     : 80\n"
      "\n"
      "# Quality Notice No. 2\n"
      "# Emit a quality notice when the function name length\n"
      "# is greater than the specified number of characters.\n"
      "Quality Notice 2                        : Yes\n"
      "Maximum Function Name Length            : 32\n"
      "\n"
      "# Quality Notice No. 3\n"
      "# Emit a quality notice when ellipsis '...' are identified\n"
      "# within a functions parameter list thus enabling variable\n"
      "# arguments.\n"
      "Quality Notice 3                        : Yes\n"
      "\n"
      "# Quality Notice No. 4\n"
      "# Emit a quality notice if there exists an assignment\n"
      "# operator '=' within a logical 'if' condition.\n"
      "Quality Notice 4                        : Yes\n"
      "\n"
      "# Quality Notice No. 5\n"
      "# Emit a quality notice if there exists an assignment\n"
      "# operator '=' within a logical 'while' condition.\n"
      "Quality Notice 5                        : Yes\n"
      "\n"
      "# Quality Notice No. 6\n"
      "# Emit a quality notice when a pre-decrement operator '--'\n"
      "# is identified within the code.\n"
      "Quality Notice 6                        : Yes\n"
      "\n"
      "# Quality Notice No. 7\n"
      "# Emit a quality notice when a pre-increment operator '++'\n"
      "# is identified within the code.\n"
      "Quality Notice 7                        : Yes\n"
      "\n"
      "# Quality Notice No. 8\n"
      "# Emit a quality notice when the 'realloc' function\n"
      "# is identified within the code.\n"
      "Quality Notice 8                        : Yes\n"
      "\n"
      "# Quality Notice No. 9\n"
      "# Emit a quality notice when the 'goto' function\n"
      "# is identified within the code.\n"
      "Quality Notice 9                        : Yes\n"
      "\n"
      "# Quality Notice No. 10\n"
      "# Emit a quality notice when the Non-ANSI function\n"
      "# prototype is identified within the code.\n"
      "Quality Notice 10                       : Yes\n"
      "\n"
      "# Quality Notice No. 11\n"
      "# Emit a quality notice when open and closed brackets\n"
      "# '[ ]' are not balance within a file.\n"
      "Quality Notice 11                       : Yes\n"
      "\n"
      "# Quality Notice No. 12\n"
      "# Emit a quality notice when open and closed parenthesis\n"
      "# '( )' are not balance within a file.\n"
      "Quality Notice 12                       : Yes\n"
      "\n"
      "# Quality Notice No. 13\n"
      "# Emit a quality notice when a 'switch' statement does\n"
      "# not have a 'default' condition.\n"
      "Quality Notice 13                       : Yes\n"
      "\n"
      "# Quality Notice No. 14\n"
      "# Emit a quality notice when these are more 'case' conditions\n"
      "# than 'break', 'return' or 'fall through' comments.\n"
      "Quality Notice 14                       : Yes\n"
      "\n"
      "# Quality Notice No. 15\n"
      "# Emit a quality notice when a friend class\n"
      "# is identified within the code.\n"
      "Quality Notice 15                       : Yes\n"
      "\n"
      "# Quality Notice No. 16\n"
      "# Emit a quality notice when function white space\n"
      "# percentage is less than the specified minimum.\n"
      "Quality Notice 16                       : Yes\n"
      "Minimum Whitespace Percent              : 10.00 \n"
      "\n"
      "# Quality Notice No. 17\n"
      "# Emit a quality notice when function comment\n"
      "# percentage is less than the specified minimum.\n"
      "Quality Notice 17                       : Yes\n"
      "Minimum Comment Percent                 : 10.00 \n"
      "\n"
      "# Quality Notice No. 18\n"
      "# Emit a quality notice when the eLOC within a\n"
      "# function exceeds the specified maximum.\n"
      "Quality Notice 18                       : Yes\n"
      "Maximum Function LOC                    : 200\n"
      "\n"
      "# Quality Notice No. 19\n"
      "# Emit a quality notice when file white space\n"
      "# percentage is less than the specified minimum.\n"
      "# Consider setting Notice 30 to No.\n"
      "Quality Notice 19                       : Yes\n"
      "A TAB is equivalent to n space          : 2\n"
      "\n"
      "# Quality Notice No. 20\n"
      "# Emit a quality notice when file comment\n"
      "# percentage is less than the specified minimum.\n"
      "Quality Notice 20                       : Yes\n"
      "\n"
      "# Quality Notice No. 21\n"
      "# Emit a quality notice when a file does not contain\n"
      "# the specified key string.\n"
      "Quality Notice 21                       : No\n"
      "KDL KEY String                          : \n"
      "\n"
      "# Quality Notice No. 22\n"
      "# Emit a quality notice when each if, else, for\n"
      "# or while is not bound by scope.\n"
      "Quality Notice 22                       : Yes\n"
      "\n"
      "# Quality Notice No. 23\n"
      "# Emit a quality notice when the '?' or the implied\n"
      "# if-then-else construct has been identified.\n"
      "Quality Notice 23                       : Yes\n"
      "\n"
      "# Quality Notice No. 24\n"
      "# Emit a quality notice when an ANSI C++ keyword\n"
      "# is identified within a *.c or a *.h file.\n"
      "Quality Notice 24                       : Yes\n"
      "\n"
      "# Quality Notice No. 25\n"
      "# When analyzing *.h files for C++ keywords,\n"
      "# assume that *.h can be both C and C++.\n"
      "Quality Notice 25                       : Yes\n"
      "\n"
      "# Quality Notice No. 26\n"
      "# Emit a quality notice when a void * is identified\n"
      "# within a source file.\n"
      "Quality Notice 26                       : Yes\n"
      "\n"
      "# Quality Notice No. 27\n"
      "# Emit a quality notice when the number of function\n"
      "# return points is greater than the specified maximum.\n"
      "Quality Notice 27                       : Yes\n"
      "Maximum functional return points        : 1\n"
      "Count goto as a function return point   : Yes\n"
      "\n"
      "# Quality Notice No. 28\n"
      "# Emit a quality notice when the cyclomatic complexity\n"
      "# of a function exceeds the specified maximum.\n"
      "Quality Notice 28                       : Yes\n"
      "Maximum functional cyclomatic complexity: 10\n"
      "\n"
      "# Some interpret the 'for' loop as repetition\n"
      "# rather than a logical branch in cyclomatic complexity\n"
      "Include 'for' in cyclomatic complexity  : Yes\n"
      "\n"
      "# Quality Notice No. 29\n"
      "# Emit a quality notice when the number of function\n"
      "# input parameters exceeds the specified maximum.\n"
      "Quality Notice 29                       : Yes\n"
      "Maximum functional interface complexity : 6\n"
      "\n"
      "# Quality Notice No. 30\n"
      "# Emit a quality notice when a TAB character is identified\n"
      "# within the source code.  Indentation with TAB will create\n"
      "# editor and device dependent formatting.\n"
      "Quality Notice 30                       : Yes\n"
      "\n"
      "# Quality Notice No. 31\n"
      "# Emit a quality notice when class comment\n"
      "# percentage is less than the specified minimum.\n"
      "Quality Notice 31                       : Yes\n"
      "\n"
      "# Quality Notice No. 32\n"
      "# Emit a quality notice when 'using namespace'\n"
      "# has been identified in a C++ source file.\n"
      "Quality Notice 32                       : Yes\n"
      "\n"
      "# Quality Notice No. 33\n"
      "# Emit a quality notice when a class definition\n"
      "# is identified within a function definition.\n"
      "Quality Notice 33                       : Yes\n"
      "\n"
      "# Quality Notice No. 34\n"
      "# Emit a quality notice when a class definition\n"
      "# contains a pointer to a data item.\n"
      "Quality Notice 34                       : Yes\n"
      "\n"
      "# Quality Notice No. 35\n"
      "# Emit a quality notice when a class definition\n"
      "# contains public data.\n"
      "Quality Notice 35                       : Yes\n"
      "\n"
      "# Quality Notice No. 36\n"
      "# Emit a quality notice when a class definition\n"
      "# contains protected data.\n"
      "Quality Notice 36                       : Yes\n"
      "\n"
      "# Quality Notice No. 37\n"
      "# Emit a quality notice when a base class, with virtual\n"
      "# functions, does not contain a virtual destructor.\n"
      "Quality Notice 37                       : Yes\n"
      "\n"
      "# Quality Notice No. 38\n"
      "# Emit a quality notice when exception handling is\n"
      "# present within a function.\n"
      "Quality Notice 38                       : Yes\n"
      "\n"
      "# Quality Notice No. 39\n"
      "# Emit a quality notice when the number of class methods\n"
      "# exceed the specified maximum (public, protected and private).\n"
      "Quality Notice 39                       : Yes\n"
      "Maximum number of methods per class     : 100\n"
      "\n"
      "# Quality Notice No. 40\n"
      "# Emit a quality notice when the depth of the inheritance\n"
      "# tree exceeds the specified maximum value.\n"
      "Quality Notice 40                       : Yes\n"
      "Maximum depth of inheritance tree       : 4\n"
      "\n"
      "# Quality Notice No. 41\n"
      "# Emit a quality notice when the number of direct derived\n"
      "# classes exceeds the specified maximum value.\n"
      "Quality Notice 41                       : Yes\n"
      "Maximum number of derived child classes : 10\n"
      "\n"
      "# Quality Notice No. 42\n"
      "# Emit a quality notice when the multiple inheritance\n"
      "# has been identified.\n"
      "Quality Notice 42                       : Yes\n"
      "\n"
      "# Quality Notice No. 43\n"
      "# Emit a quality notice when the keyword 'continue'\n"
      "# has been identified.\n"
      "Quality Notice 43                       : Yes\n"
      "\n"
      "# Quality Notice No. 44\n"
      "# Emit a quality notice when the keyword 'break'\n"
      "# has been identified outside a 'switch' logic\n"
      "# control structure.\n"
      "Quality Notice 44                       : Yes\n"
      "\n"
      "####################################################################\n"
      "# Code Listing Report Configuration ################################\n"
      "\n"
      "# The following parameters setup source code printing.\n"
      "# These values become the default settings.\n"
      "Printed Line Length                     : 80\n"
      "Printed Page Length                     : 55\n"
      "Printed Left Margin                     : 5\n"
      "Printed Top Margin                      : 1\n"
      "Printed Page Header                     : KDL Code Listing\n"
      "Page breaks in code print format        : No\n"
      "\n"
      "####################################################################\n"
      "# HTML Report and Color Configuration ##############################\n"
      "\n"
      "# The following parameters setup HTML report output.  The hyperlinks\n"
      "# for source code can be either absolute or relative.\n"
      "Relative HTML Links                     : No\n"
      "\n"
      "# The following color parameters modify the HTML report\n"
      "# output.  Colors can be specified as Hex or Name.\n"
      "# Blank color parameters will result to the browser default.\n"
      "HTML Text Color                         : #000000\n"
      "HTML VLink Color                        : #660099\n"
      "HTML Link Color                         : #0000EE\n"
      "HTML Background Color                   : \n"
      "HTML Function Color                     : GREEN\n"
      "HTML Macro Color                        : TEAL\n"
      "HTML Class Color                        : PURPLE\n"
      "HTML Notice Color                       : RED\n"
      "HTML Header Color                       : BROWN\n"
      "HTML Green Color                        : GREEN\n"
      "HTML Blue Color                         : BLUE\n"
      "HTML Red Color                          : RED\n"
      "HTML Teal Color                         : TEAL\n"
      "HTML Maroon Color                       : MAROON\n"
      "HTML Purple Color                       : PURPLE\n"
      "HTML Brown Color                        : BROWN\n"
      "####################################################################\n"
      "# end of kdl.cfg\n";
  return text;
}

// --- One line at a time --------------------------------------------------

struct Expect {
  // Has to equal one of the names in all_fields. The test checks this first, because a misspelt
  // name would match no setting and its expectation would never be compared.
  const char* field;
  // Written the way the getter renders it: "0" or "1" for a switch, "7.25" for a percentage, the
  // plain text for a string.
  std::string value;
};

// One case starts from defaults and lists just the settings that end up different. An empty
// changed list is an expectation in itself: after the lines, the record must equal the defaults.
struct LineCase {
  std::vector<std::string> lines;  // applied in this order
  std::vector<Expect> changed;     // every other setting keeps its default
};

// Five runs of the same twenty characters, longer than the 79 a value may hold. The position can
// be read off the character: the last one kept has index 78, which is 18 within its run, an 'i'.
// It must stay above kLineCases, which uses it while being initialised; within one source file
// such variables are set up in the order they are written.
const std::string k100 =
    "0123456789abcdefghij0123456789abcdefghij0123456789abcdefghij"
    "0123456789abcdefghij0123456789abcdefghij";

// Several cases apply two lines, because one alone could not tell "set to the default" from
// "ignored". Notice 12 is on by default, so "Quality Notice 12 : No" first switches it off; the
// following empty value must switch it on again, which leaves no difference. With the 'for' switch
// the same pattern shows the opposite: after No, the value 1 is ignored and the 0 stays. Range
// limits are tested in pairs, such as 16 accepted and 17 refused for the tab width.
const LineCase kLineCases[] = {
    // yes/no: 0 only when the value starts with n or N.
    {{"Quality Notice 12 : No"}, {{"notice 12", "0"}}},
    {{"QUALITY NOTICE 12:no"}, {{"notice 12", "0"}}},
    {{" Quality Notice 12 : No"}, {}},
    {{"Quality Notice 12 : No", "Quality Notice 12 :"}, {}},
    {{"Quality Notice 12 : No", "Quality Notice 12 : 0"}, {}},
    {{"Quality Notice 1 : N"}, {{"notice 1", "0"}}},
    {{"Quality Notice 44 : nein"}, {{"notice 44", "0"}}},
    {{"Quality Notice 21 : Yes"}, {{"notice 21", "1"}}},
    {{"Quality Notice 21 : whatever"}, {{"notice 21", "1"}}},
    {{"Quality Notice 45 : No"}, {}},
    {{"Quality Notice 012 : No"}, {}},
    {{"Quality Notice  12 : No"}, {}},
    {{"Quality Notice12 : No"}, {}},
    {{"Source file names are case sensitive : no"}, {{"case_sensitive_names", "0"}}},
    {{"wrap LONG names in reports : Nope"}, {{"wrap_long_names", "0"}}},
    {{"Count goto as a function return point : No"}, {{"goto_is_return", "0"}}},
    // yes-first: 1 only when the value starts with y or Y.
    {{"Relative HTML Links : yes"}, {{"relative_html_links", "1"}}},
    {{"Relative HTML Links : Yes", "Relative HTML Links : true"}, {}},
    {{"Relative HTML Links : Y", "Relative HTML Links :"}, {}},
    // letter yes-first: as yes-first, but only for a value starting with a letter.
    {{"Include 'for' in cyclomatic complexity : No"}, {{"cyclo_includes_for", "0"}}},
    {{"Include 'for' in cyclomatic complexity : 0"}, {}},
    {{"Include 'for' in cyclomatic complexity : No", "Include 'for' in cyclomatic complexity : 1"},
     {{"cyclo_includes_for", "0"}}},
    {{"Include 'for' in cyclomatic complexity : No", "Include 'for' in cyclomatic complexity :"},
     {{"cyclo_includes_for", "0"}}},
    {{"Include cyclo complexity in work files : true"}, {{"cyclo_in_work_files", "0"}}},
    {{"Include cyclo complexity in work files : No",
      "include cyclo complexity in work files : yes"},
     {}},
    // no-first inverted: 1 only when the value starts with n or N.
    {{"Page breaks in code print format : Yes"}, {{"no_page_breaks", "0"}}},
    {{"Page breaks in code print format :"}, {{"no_page_breaks", "0"}}},
    {{"Page breaks in code print format : 1"}, {{"no_page_breaks", "0"}}},
    {{"Page breaks in code print format : Yes", "Page breaks in code print format : No"}, {}},
    // number: a decimal integer at the start of a value that starts with a digit.
    {{"Maximum Function LOC : 150 lines"}, {{"max_function_loc", "150"}}},
    {{"Maximum Function LOC : about 150"}, {}},
    {{"Maximum Function LOC : -5"}, {}},
    {{"Maximum Function LOC : +5"}, {}},
    {{"Maximum Function LOC :"}, {}},
    {{"Maximum Function LOC : 0x40"}, {{"max_function_loc", "0"}}},
    {{"Maximum Function LOC : 007"}, {{"max_function_loc", "7"}}},
    {{"Printed Line Length : 10"}, {{"print_line_length", "10"}}},
    {{"Maximum depth of inheritance tree : 7"}, {{"max_inheritance_depth", "7"}}},
    {{"Maximum number of derived child classes : 11"}, {{"max_child_classes", "11"}}},
    {{"Maximum number of methods per class : 50"}, {{"max_class_methods", "50"}}},
    {{"Printed Page Length : 60"}, {{"print_page_length", "60"}}},
    {{"Printed Left Margin : 3"}, {{"print_left_margin", "3"}}},
    {{"Printed Top Margin : 0"}, {{"print_top_margin", "0"}}},
    {{"Maximum Function Name Length : 40"}, {{"max_function_name_length", "40"}}},
    {{"Maximum Line Length : 132"}, {{"max_line_length", "132"}}},
    {{"Maximum functional return points : 3"}, {{"max_returns", "3"}}},
    {{"Maximum functional interface complexity : 8"}, {{"max_interface", "8"}}},
    {{"Maximum functional cyclomatic complexity: 15"}, {{"max_cyclomatic", "15"}}},
    {{"A TAB is equivalent to n space : 4"}, {{"tab_width", "4"}}},
    // A number outside its setting's range is ignored like any invalid value,
    // rather than wrapped or taken whole.
    {{"Maximum Line Length : 99999999999999999999"}, {}},
    {{"Maximum Line Length : 4294967297"}, {}},
    {{"Maximum Line Length : 1000000"}, {{"max_line_length", "1000000"}}},
    {{"Maximum Line Length : 1000001"}, {}},
    {{"Maximum Function LOC : 2147483648"}, {}},
    {{"Maximum functional cyclomatic complexity: 0"}, {{"max_cyclomatic", "0"}}},
    {{"A TAB is equivalent to n space : 16"}, {{"tab_width", "16"}}},
    {{"A TAB is equivalent to n space : 17"}, {}},
    {{"A TAB is equivalent to n space : 0"}, {}},
    {{"A TAB is equivalent to n space : 2147483647"}, {}},
    {{"Printed Line Length : 8"}, {{"print_line_length", "8"}}},
    {{"Printed Line Length : 7"}, {}},
    {{"Printed Line Length : 1024"}, {}},
    {{"Printed Page Length : 0"}, {}},
    {{"Printed Left Margin : 255"}, {{"print_left_margin", "255"}}},
    {{"Printed Left Margin : 256"}, {}},
    {{"Printed Top Margin : 3000000000"}, {}},
    // percent: a decimal number with fraction, for a value starting with a digit.
    {{"Minimum Comment Percent : 12.5"}, {{"min_comment_percent", "12.5"}}},
    {{"Minimum Whitespace Percent : 7.25%"}, {{"min_whitespace_percent", "7.25"}}},
    {{"Minimum Whitespace Percent : 15"}, {{"min_whitespace_percent", "15"}}},
    {{"Minimum Comment Percent : .5"}, {}},
    {{"Minimum Comment Percent : -3"}, {}},
    {{"Minimum Comment Percent : ten"}, {}},
    // ... from 0 to 100.
    {{"Minimum Comment Percent : 100"}, {{"min_comment_percent", "100"}}},
    {{"Minimum Comment Percent : 100.5"}, {}},
    {{"Minimum Whitespace Percent : 3000000000"}, {}},
    {{"Minimum Whitespace Percent : 1e39"}, {}},
    // colour: starts with a letter, a digit or '#'; at most 19 characters kept.
    {{"HTML Notice Color : #FF0000"}, {{"html_notice_color", "#FF0000"}}},
    {{"HTML Notice Color : FUCHSIA"}, {{"html_notice_color", "FUCHSIA"}}},
    {{"HTML Notice Color : ABCDEFGHIJKLMNOPQRSTUVWXY"},
     {{"html_notice_color", "ABCDEFGHIJKLMNOPQRS"}}},
    {{"HTML Notice Color : -red"}, {}},
    {{"HTML Notice Color :"}, {}},
    {{"HTML Background Color : 9ACD32"}, {{"html_background_color", "9ACD32"}}},
    {{"html text color : #111111"}, {{"html_text_color", "#111111"}}},
    {{"HTML VLink Color : #222222"}, {{"html_vlink_color", "#222222"}}},
    {{"HTML Link Color : #333333"}, {{"html_link_color", "#333333"}}},
    {{"HTML Green Color : LIME"}, {{"html_green_color", "LIME"}}},
    {{"HTML Blue Color : NAVY"}, {{"html_blue_color", "NAVY"}}},
    {{"HTML Red Color : CRIMSON"}, {{"html_red_color", "CRIMSON"}}},
    {{"HTML Teal Color : AQUA"}, {{"html_teal_color", "AQUA"}}},
    {{"HTML Maroon Color : OLIVE"}, {{"html_maroon_color", "OLIVE"}}},
    {{"HTML Purple Color : VIOLET"}, {{"html_purple_color", "VIOLET"}}},
    {{"HTML Brown Color : TAN"}, {{"html_brown_color", "TAN"}}},
    {{"HTML Function Color : SILVER"}, {{"html_function_color", "SILVER"}}},
    {{"HTML Macro Color : GRAY"}, {{"html_macro_color", "GRAY"}}},
    {{"HTML Class Color : BLACK"}, {{"html_class_color", "BLACK"}}},
    {{"HTML Header Color : ORANGE"}, {{"html_header_color", "ORANGE"}}},
    // header text: starts with a letter or a digit.
    {{"Printed Page Header : My Project"}, {{"page_header", "My Project"}}},
    {{"Printed Page Header : 2024 Listing"}, {{"page_header", "2024 Listing"}}},
    {{"Printed Page Header : #1"}, {}},
    {{"Printed Page Header :"}, {}},
    // key text: starts with a letter, a digit or '#'; switches the check on.
    {{"KDL KEY String : Proprietary"}, {{"key_string", "Proprietary"}, {"key_string_check", "1"}}},
    {{"kdl key string : #tag"}, {{"key_string", "#tag"}, {"key_string_check", "1"}}},
    {{"KDL KEY String :"}, {}},
    {{"KDL KEY String : (c)"}, {}},
    // text: taken unchanged, even when empty.
    {{"Work file location path : /var/work"}, {{"work_file_location", "/var/work"}}},
    {{"Work file location path : C:/work"}, {{"work_file_location", "C:/work"}}},
    {{"Work file location path :   /a b/c  \t"}, {{"work_file_location", "/a b/c"}}},
    {{"Allowable source code extensions : c,h"}, {{"source_extensions", "c,h"}}},
    {{"Allowable source code extensions :"}, {{"source_extensions", ""}}},
    // Splitting a line into key and value.
    {{"Maximum Line Length\t \t: 90"}, {{"max_line_length", "90"}}},
    {{"Maximum Line Length :\t 91"}, {{"max_line_length", "91"}}},
    {{"Maximum Line Length : 92\r\n"}, {{"max_line_length", "92"}}},
    {{"Work file location path : /w\r\n"}, {{"work_file_location", "/w"}}},
    {{"Printed Page Header : Head  \r\n"}, {{"page_header", "Head"}}},
    {{"Maximum Line Length : 93", "maximum line length : 94"}, {{"max_line_length", "94"}}},
    {{"Maximum Line Length Limit : 95"}, {}},
    {{"Maximum Line Lengt : 95"}, {}},
    {{"\tMaximum Line Length : 95"}, {}},
    {{"# Maximum Line Length : 96"}, {}},
    {{"Maximum Line Length 97"}, {}},
    {{""}, {}},
    {{":"}, {}},
    // A value holds at most 79 characters.
    {{"Work file location path : " + k100}, {{"work_file_location", k100.substr(0, 79)}}},
    {{"KDL KEY String : " + k100}, {{"key_string", k100.substr(0, 79)}, {"key_string_check", "1"}}},
};

TEST(ConfigLine, ValueKindsAndKeyRules) {
  // Never passed to apply_config_line, so it supplies the expected value of the settings a case
  // does not mention.
  auto defaults = fresh_record();
  for (const LineCase& c : kLineCases) {
    // A new record for each case keeps one case from influencing the next; within a case the lines
    // build on one another.
    auto G = fresh_record();
    std::string shown;
    for (const std::string& line : c.lines) {
      apply_config_line(line, *G);
      // Collects the lines in brackets, so that leading and trailing blanks or control characters
      // are set off from the rest of the failure message.
      shown += "[" + line + "] ";
    }
    for (const Expect& e : c.changed) {
      // Guards the table itself: it searches the field names for the one the case expects before
      // any value is compared.
      bool known = false;
      for (const Field& f : all_fields())
        known = known || f.name == e.field;
      EXPECT_TRUE(known) << "no field " << e.field;
    }
    // Goes through the whole field list and not just the expected changes. A line that set the
    // right field and a second one by mistake would fail here.
    for (const Field& f : all_fields()) {
      std::string value = f.text(*defaults);
      for (const Expect& e : c.changed) {
        // An entry in changed replaces the default as the expected value; without one the default
        // stands.
        if (f.name == e.field) value = e.value;
      }
      std::string got = f.text(*G);
      EXPECT_EQ(value, got) << "field " << f.name << " after " << shown;
    }
  }
}

// --- Reading files -------------------------------------------------------

TEST(ConfigFile, MissingFileIsCreatedFromTheTemplateAndReadBack) {
  TempDir dir;
  auto G = fresh_record();
  // The three locations are set because they appear in the file that will be written; the
  // comparison below expects exactly these texts in its location lines.
  G->cwd = "/home/user/project";
  G->config_path = dir.file("kdl.cfg");
  G->macro_path = dir.file("kdl_macro.cfg");
  // The result is 1 although no file existed at the start: the template is written, opened again
  // and read like any other configuration file.
  EXPECT_EQ(1, read_configuration(*G));
  // Proves that the file on disk holds the template itself, so a later run finds the same
  // settings.
  EXPECT_EQ(default_template("/home/user/project", dir.file("kdl.cfg"), dir.file("kdl_macro.cfg")),
            read_file(dir.file("kdl.cfg")));
  // The new file is also applied to the record. Its values are the defaults, so nothing may
  // change; that includes key_string_check, which an empty key string must not switch on.
  EXPECT_EQ("", joined(differences(*fresh_record(), *G)));
}

TEST(ConfigFile, NoFileAndNoWayToCreateOneLeavesDefaults) {
  TempDir dir;
  auto G = fresh_record();
  // The parent directory does not exist either, so both opening the file and creating it have to
  // fail.
  G->config_path = dir.file("missing-dir/kdl.cfg");
  // With 0 no line was applied, and the caller goes on with the settings it had before the call.
  EXPECT_EQ(0, read_configuration(*G));
  EXPECT_EQ("", joined(differences(*fresh_record(), *G)));
  // A failed attempt must leave nothing behind; the missing parent directory in particular is not
  // created on the way.
  EXPECT_FALSE(std::filesystem::exists(dir.file("missing-dir")));
}

TEST(ConfigFile, DirectoryInPlaceOfTheFileLeavesDefaults) {
  TempDir dir;
  // ASSERT ends the test if the directory cannot be made. Going on would run the missing-file case
  // instead, where a template is created.
  ASSERT_EQ(0, mkdir(dir.file("kdl.cfg").c_str(), 0755));
  auto G = fresh_record();
  G->config_path = dir.file("kdl.cfg");
  // The result is left unchecked, so the test does not settle whether a directory counts as
  // opened. What it does require is that the settings and the directory both stay as they were.
  read_configuration(*G);
  EXPECT_EQ("", joined(differences(*fresh_record(), *G)));
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("kdl.cfg")));
}

// A named pipe with no writer would block a reader for ever: it is neither
// read nor replaced.
TEST(ConfigFile, PipeInPlaceOfTheFileLeavesDefaultsAndThePipe) {
  TempDir dir;
  // Without the pipe the path would be free and the template would be created there, so the test
  // stops if mkfifo fails.
  ASSERT_EQ(0, mkfifo(dir.file("kdl.cfg").c_str(), 0644));
  auto G = fresh_record();
  G->config_path = dir.file("kdl.cfg");
  // The test gives the pipe no writer, so returning at all shows that the call did not wait for
  // one. The 0 says that no configuration was read from it.
  EXPECT_EQ(0, read_configuration(*G));
  EXPECT_EQ("", joined(differences(*fresh_record(), *G)));
  // A pipe must not be taken for a missing file: creating the template here would replace the pipe
  // or write into it.
  EXPECT_TRUE(std::filesystem::is_fifo(dir.file("kdl.cfg")));
}

TEST(ConfigFile, BinaryGarbageAndVeryLongLinesLeaveDefaults) {
  TempDir dir;
  // The fixed seed makes the bytes the same in each run, as the standard defines the output of
  // mt19937 exactly. A failure can be repeated, and no run can hit a valid key by chance if an
  // earlier one did not.
  std::mt19937 random(20240611);
  std::string bytes;
  // Taking the lowest byte covers the full range from 0 to 255, so the data contains NUL bytes,
  // line ends, colons and bytes with the top bit set, the last being negative where char is
  // signed.
  for (int i = 0; i < 200000; ++i)
    bytes += static_cast<char>(random() & 0xFF);
  // Key and value are both far longer than one piece from the line reader, so the colon arrives in
  // a piece that holds neither the start of the key nor the end of the value.
  bytes += std::string(50000, 'x') + ":" + std::string(50000, 'y') + "\n";
  // Splitting at the first colon gives an empty key here, which matches no known name; the
  // remaining colons merely form the value.
  bytes += std::string(3000, ':') + "\n";
  // Joined into one line this would be a valid setting, since blanks before the colon are trimmed.
  // In pieces of 1023 bytes the name stands in the first, which has no colon and is skipped. Of
  // the 5019 bytes before the colon, 4092 fill four pieces, so the fifth has 927 blanks and then
  // ": 3"; its key trims to nothing.
  bytes += "Maximum Line Length" + std::string(5000, ' ') + ": 3\n";  // key is a piece of blanks
  // A line of NUL bytes is an empty text once it is handled as a C string, so it has no colon and
  // is skipped.
  bytes += std::string(5000, '\0') + "\n";
  write_file(dir.file("kdl.cfg"), bytes);
  auto G = fresh_record();
  G->config_path = dir.file("kdl.cfg");
  // The result tells that a file was opened and read, not that anything in it made sense, so it is
  // 1 even for this content.
  EXPECT_EQ(1, read_configuration(*G));
  EXPECT_EQ("", joined(differences(*fresh_record(), *G)));
}

TEST(ConfigFile, LinesAsTheFileHoldsThem) {
  TempDir dir;
  // The row of 1023 dashes fills one piece exactly, so the text after it opens the next piece and
  // is taken as a key of its own: the top margin becomes 4. The '#' row with its setting is 990 +
  // 23 characters, still within one piece, so the key begins with '#' and the left margin keeps
  // its default. The first line has a '#' as well; its first colon ends the key at "# comment
  // line".
  std::string text =
      "# comment line: Maximum Line Length : 1\r\n"
      "Maximum Line Length : 100\r\n"
      "Work file location path : /data/work\r\n"
      "\r\n"
      "Maximum Line Length : 120\r\n"                        // the last line of a key wins
      + std::string(1023, '-') + "Printed Top Margin : 4\n"  // a second piece of 1023 bytes
      + std::string(990, '#') + "Printed Left Margin : 6\n"  // one piece: key not known
      + "Maximum Function LOC : 77";                         // last line without a line end
  write_file(dir.file("kdl.cfg"), text);
  auto G = fresh_record();
  G->config_path = dir.file("kdl.cfg");
  EXPECT_EQ(1, read_configuration(*G));
  // The expected record is set up by direct assignment and not through apply_config_line, so an
  // error in the parser cannot creep into the expectation. Settings not assigned here, the left
  // margin among them, are expected at their defaults.
  auto want = fresh_record();
  // The line with 100 comes earlier in the file and is overwritten, while the 1 in the comment
  // line has no effect.
  want->cfg.max_line_length = 120;
  // The value is expected without the "\r" that stood before the line end; a leftover one would
  // spoil the path.
  want->cfg.work_file_location = "/data/work";
  want->cfg.print_top_margin = 4;
  // The last line of the file must be handed out even though no line end follows it.
  want->cfg.max_function_loc = 77;
  EXPECT_EQ("", joined(differences(*want, *G)));
}

// --- The template --------------------------------------------------------

TEST(ConfigTemplate, DefaultsAreWrittenAsDocumented) {
  auto G = fresh_record();
  // None of these paths is created by the test. They matter as text that must turn up in the three
  // location lines.
  G->cwd = "/work/here";
  G->config_path = "/opt/kdl/kdl.cfg";
  G->macro_path = "/opt/kdl/kdl_macro.cfg";
  // Checks the text without going through a file, so a failure here points at the writer of the
  // template and not at file creation or reading.
  EXPECT_EQ(default_template("/work/here", "/opt/kdl/kdl.cfg", "/opt/kdl/kdl_macro.cfg"),
            config_template_text(*G));
}

TEST(ConfigTemplate, ReadBackChangesNothing) {
  TempDir dir;
  // A record of defaults, and one in which every setting differs from its default.
  std::vector<std::unique_ptr<GlobalData>> sources;
  // With this record alone the test would prove little: the reader starts from defaults too, so a
  // line lost from the template would go unnoticed. The second record is there to reveal such a
  // loss.
  sources.push_back(fresh_record());
  sources.push_back(fresh_record());
  // The reference stays valid if the vector moves its elements, because the record itself lives on
  // the heap behind the unique_ptr.
  GlobalData& G = *sources.back();
  // Gives the settings other than the notice switches a value unlike the default. A new setting
  // needs a line here too, or the check further down fails once all_fields lists it. The key
  // string line changes two fields, as it also switches key_string_check on.
  const char* lines[] = {
      "Maximum Line Length : 100",
      "Maximum Function Name Length : 20",
      "Maximum Function LOC : 150",
      "Maximum number of methods per class : 30",
      "Maximum functional cyclomatic complexity: 12",
      "Maximum functional interface complexity : 9",
      "Maximum functional return points : 2",
      "Maximum depth of inheritance tree : 6",
      "Maximum number of derived child classes : 8",
      "Minimum Whitespace Percent : 7.25",
      "Minimum Comment Percent : 12.5",
      "A TAB is equivalent to n space : 8",
      "Include 'for' in cyclomatic complexity : No",
      "Include cyclo complexity in work files : No",
      "Count goto as a function return point : No",
      "Source file names are case sensitive : No",
      "Wrap long names in reports : No",
      "Relative HTML Links : Yes",
      "KDL KEY String : Copyright ACME",
      "Allowable source code extensions : c,h,java",
      "Work file location path : /var/kdl/work",
      "Printed Line Length : 120",
      "Printed Page Length : 66",
      "Printed Left Margin : 2",
      "Printed Top Margin : 3",
      "Printed Page Header : Project Listing",
      "Page breaks in code print format : Yes",
      "HTML Background Color : WHITE",
      "HTML Text Color : #101010",
      "HTML VLink Color : #202020",
      "HTML Link Color : #303030",
      "HTML Green Color : LIME",
      "HTML Blue Color : NAVY",
      "HTML Red Color : CRIMSON",
      "HTML Teal Color : AQUA",
      "HTML Maroon Color : OLIVE",
      "HTML Purple Color : VIOLET",
      "HTML Brown Color : TAN",
      "HTML Function Color : SILVER",
      "HTML Macro Color : GRAY",
      "HTML Class Color : BLACK",
      "HTML Notice Color : FUCHSIA",
      "HTML Header Color : ORANGE",
  };
  for (const char* line : lines)
    apply_config_line(line, G);
  // Switches off the notices divisible by three, from 3 to 42, and leaves the others on. The
  // mixture would expose a template that printed the same answer for all of them or mixed up
  // neighbouring numbers.
  for (int n = 1; n <= 44; ++n)
    G.notice_enabled[n] = n % 3 == 0 ? 0 : 1;
  // 21 is divisible by three and was just switched off, but off is also its default. Switching it
  // on makes it differ, so its line in the template is really put to the test.
  G.notice_enabled[21] = 1;
  // Every setting outside the notice switches really changed, so a key that
  // the template lost or misspelt would show below.
  auto defaults = fresh_record();
  for (const Field& f : all_fields()) {
    // rfind with position 0 can match at the start alone, which makes this a test for the prefix.
    // The notices are left out because many of them, such as notice 1, still have their default
    // value.
    if (f.name.rfind("notice ", 0) != 0) {
      EXPECT_NE(f.text(*defaults), f.text(G)) << f.name;
    }
  }

  for (const auto& source : sources) {
    // Both records use the same path in turn. It also goes into the template as the located file,
    // in a comment line that has no effect on reading.
    source->config_path = dir.file("kdl.cfg");
    // Opening the file for writing empties it first, so nothing of the first template is left when
    // the second one is read.
    write_file(dir.file("kdl.cfg"), config_template_text(*source));
    // Starts from defaults and not from the source, so a changed value can have reached it only
    // through the file.
    auto back = fresh_record();
    back->config_path = dir.file("kdl.cfg");
    EXPECT_EQ(1, read_configuration(*back));
    // Any line the template leaves out, misspells or rounds differently appears here by the name
    // of its setting, with the written value on the left and the one read back on the right.
    EXPECT_EQ("", joined(differences(*source, *back)));
  }
}

TEST(ConfigTemplate, SwitchedOffNoticeShowsNo) {
  auto G = fresh_record();
  // Uses the reader to switch the notice off, so the test follows the way from a user's line to
  // the text written out.
  apply_config_line("Quality Notice 12 : No", *G);
  std::string text = config_template_text(*G);
  // The search text includes the line end, so the answer has to be exactly "No", placed behind the
  // padded key.
  EXPECT_NE(std::string::npos, text.find("Quality Notice 12                       : No\n"));
  // The neighbouring notice must still say Yes, which shows that the answer is looked up for each
  // number.
  EXPECT_NE(std::string::npos, text.find("Quality Notice 11                       : Yes\n"));
}

// `-y` writes the template and ends the program with status 0 through
// std::exit, so the parse runs in a forked child ("fast" death-test style)
// that writes to a real file; a memory stream would die with the child.
class TemplateOptionDeathTest : public ::testing::Test {
 protected:
  std::string run(std::vector<std::string> words) {
    std::string out = dir_.file("report.txt");
    // parse_options receives its arguments as main does, with the program's path at index 0. Tests
    // therefore pass just the words that follow it.
    words.insert(words.begin(), "/opt/kdl/kdl");
    // The pointers lead into the strings of words, so they are collected after the insertion,
    // which may move the strings. From here on words must not change while argv is in use.
    std::vector<char*> argv;
    for (std::string& w : words)
      argv.push_back(w.data());
    // main's argument array ends in a null pointer, and the same is provided here in case the
    // parser runs up to it. It is not counted in argc, which is taken from words.
    argv.push_back(nullptr);
    int argc = static_cast<int>(words.size());
    // A forked child inherits unwritten stdio buffers and would write them again when std::exit
    // flushes its streams. Emptying them first keeps earlier output from appearing twice.
    fflush(nullptr);
    // The statement runs in the child, so the record made there and its changes are lost to the
    // parent. The file is the sole channel for the text; std::exit flushes and closes the report
    // stream before the child ends. If parse_options returned instead of exiting, the expectation
    // would fail.
    EXPECT_EXIT(
        {
          auto G = fresh_record();
          G->cwd = "/work/here";
          G->config_path = "/opt/kdl/kdl.cfg";
          G->macro_path = "/opt/kdl/kdl_macro.cfg";
          G->program_path = "/opt/kdl/kdl";
          G->report = fopen(out.c_str(), "wb");
          parse_options(argc, argv.data(), *G);
        },
        ::testing::ExitedWithCode(0), "");
    // EXPECT_EXIT waits for the child to end, so the report is complete when the parent reads it.
    return read_file(out);
  }
  // Belongs to the fixture, so the runs of one test share the same report file. Opening it with
  // "wb" empties it, and no run sees the output of the one before.
  TempDir dir_;
};

TEST_F(TemplateOptionDeathTest, OptionsBeforeTheExportAreShownAndLaterOnesNot) {
  // In the "threadsafe" style the child would start the test program anew and set up its own
  // fixture, with another temporary directory. It would then write its report where the parent
  // does not look.
  GTEST_FLAG_SET(death_test_style, "fast");
  const std::string defaults =
      default_template("/work/here", "/opt/kdl/kdl.cfg", "/opt/kdl/kdl_macro.cfg");
  // The line is spelled out in full, padding and line end included, so that the replacement below
  // swaps one complete line.
  const std::string line80 = "Printed Line Length                     : 80\n";
  std::string with100 = defaults;
  size_t at = with100.find(line80);
  // If the default template no longer contained this line, replace would throw for the position
  // npos; the assertion ends the test with a clear message instead.
  ASSERT_NE(std::string::npos, at);
  // Changing one line of the expected text states that -L100 affects the printed line length and
  // nothing else in the template.
  with100.replace(at, line80.size(), "Printed Line Length                     : 100\n");

  // The base case: without other options the template shows the defaults and the three locations
  // set in run.
  EXPECT_EQ(defaults, run({"-y"}));
  // Options take effect in the order given, so the 100 is already in the settings when -y writes
  // them.
  EXPECT_EQ(with100, run({"-L100", "-y"}));
  // The program ends while handling -y, so the option after it is never reached and the length
  // stays 80.
  EXPECT_EQ(defaults, run({"-y", "-L100"}));
  // A source file named after -y is not processed either: the report holds the template and
  // nothing more, although no file a.c was set up.
  EXPECT_EQ(defaults, run({"-y", "a.c"}));
}

}  // namespace
}  // namespace kdl
