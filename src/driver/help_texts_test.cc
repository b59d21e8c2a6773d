/*
 * Runs the built kdl program with help and version options and compares its exit status and
 * captured output with expected text. The manual tests walk through one long string, moving a
 * search position forward so that order is checked as well as presence. Help output carries a run
 * date, so tests that compare two runs cut that date out first. The last test sends the manual to
 * a file in a temporary directory and compares it with the manual on the screen.
 */
#include "driver/help_texts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "driver/program_fixture.h"

namespace kdl {
namespace {

// The line of dashes expected directly under an option page's title. Searching for title and rule
// together finds the page heading, not a mention of the same words elsewhere.
const std::string kRule72 = "  " + std::string(72, '-') + "\n";

// The option pages in the order the manual prints them.
const char* const kOptionTitles[] = {
    "Automated Processing CSV File Output Mode",
    "* Allocation/De-allocation of Memory Mode",
    "* Benchmark Mode",
    "* Comment Documentation Mode",
    "* Complexity Mode",
    "De-Character Source Files",
    "Deterministic Mode",
    "* Estimation Analysis Based on LOC and Complexity",
    "Extract Strings or Comments from Source Code",
    "* Function Analysis Mode",
    "* File List Mode",
    "* HTML Output Mode",
    "Help Mode",
    "* Inheritance Tree Generation",
    "* Key Project Sort Method",
    "* List Function Name Mode",
    "* Macro Mode",
    "* Quality Notice Mode",
    "* Quality Notice Format Mode",
    "* Output Report to a file",
    "* Object Class Metrics",
    "Print Format, Code Listing Mode",
    "* Recursive Descent Mode",
    "* Read File Processing Options",
    "* Summary Mode",
    "* Totals Only Mode",
    "* Verbose Mode",
    "* Work Analysis Based on LOC Metric Differentials",
    "Work Analysis from Last Work Analysis File",
    "Work Analysis Extraction from Work Analysis Files",
    "KDL Configuration Parameters",
    "* Machine-Readable Results",
};

// Cuts from the first "Run Date: " up to, but not including, the line feed, so the line structure
// stays comparable. Text without a date comes back unchanged.
std::string without_run_date(std::string text) {
  size_t at = text.find("Run Date: ");
  if (at != std::string::npos) text.erase(at, text.find('\n', at) - at);
  return text;
}

TEST(Help, PrintsTheManualInOrderAndEndsWithStatusOne) {
  std::string help;
  ASSERT_EQ(1, run_program("/tmp", {"-h"}, help));
  EXPECT_EQ(0u, help.find("\n                         Kodalin for C, C++ and Java\n"));
  size_t at = help.find(
      "\n                                KDL Help Text\n\n  Syntax: " + std::string(KDL_BINARY) +
      " <-option -option parameter> filename or wild cards\n"
      "          -A Automated processing CSV File Format output\n"
      "             -A -f   Functions and Files\n");
  // Must be an ASSERT: `at` is where the searches below start, and from npos each of them would
  // fail too.
  ASSERT_NE(std::string::npos, at);
  for (const char* piece : {
           "             -t   Remove tabs \\t\n",
           "             -S\"string\"  Header String\n",
           "          -y Display configuration parameters, export kdl.cfg\n\n"
           "          filename or *.c *.h ../src/*.c etc.\n\n\n\n"
           "  Kodalin provides a standard method to quantify\n"
           "  the quantity and quality of worked performed for a source code\n",
           "  (eLOC) Kodalin defines an effective line of code\n"
           "  as a LOC which is not stand-alone braces {} or parenthesis ().\n",
           "\n                              KDL Configuration\n\n",
           "\n                          File Names and Wild Cards\n\n",
           "\n                          Source File Requirements\n\n",
           "\n                           Run Time Switch Options\n\n"
           "  The options shown with a * can be aggregated together to form\n"
           "  compound reports.  Some experimentation will be required to find\n"
           "  the combination of options which yield the desired report\n\n",
       }) {
    // Starts at the previous match, so a piece that stands earlier in the manual counts as
    // missing.
    size_t next = help.find(piece, at);
    EXPECT_NE(std::string::npos, next) << piece;
    // After a miss `at` stays put, so one absent piece does not make the following ones fail as
    // well.
    if (next != std::string::npos) at = next;
  }
  for (const char* title : kOptionTitles) {
    size_t next = help.find("\n  " + std::string(title) + "\n" + kRule72, at);
    EXPECT_NE(std::string::npos, next) << title;
    if (next != std::string::npos) at = next;
  }
  // Searches from the start of the text, so this checks presence, not position.
  EXPECT_NE(std::string::npos, help.find("    Function: Drawable::Drawable\n"));
}

TEST(Help, HtmlPageKeepsTheTextVisibleAndCloses) {
  std::string help;
  // -H has to come before -h, because options take effect from left to right and -h ends the run.
  ASSERT_EQ(1, run_program("/tmp", {"-H", "-h"}, help));
  EXPECT_EQ(0u, help.find("<HTML><HEAD><TITLE>Kodalin 5.50</TITLE></HEAD><BODY><PRE><P>"));
  EXPECT_NE(std::string::npos,
            help.find("          -F &lt;File List&gt; process file names from list\n"));
  EXPECT_NE(std::string::npos,
            help.find("          -n Notices for code quality &amp; common errors\n"));
  // The closing tags are 4 + 6 + 7 + 7 = 24 characters, so a last match at size - 24 means nothing
  // follows them.
  EXPECT_EQ(help.size() - 24, help.rfind("</P></PRE></BODY></HTML>"));
}

TEST(Help, LongFormsOfHelpAndVersion) {
  std::string short_form, long_form, version;
  EXPECT_EQ(1, run_program("/tmp", {"-h"}, short_form));
  EXPECT_EQ(1, run_program("/tmp", {"--help"}, long_form));
  EXPECT_EQ(without_run_date(short_form), without_run_date(long_form));
  EXPECT_EQ(0, run_program("/tmp", {"--version"}, version));
  EXPECT_EQ("kdl 5.50\n", version);
  // A long name must match in full: "--versions" is not taken for "--version". The word itself is
  // named on standard error, which the expected text leaves out.
  EXPECT_EQ(1, run_program("/tmp", {"--versions", "a.c"}, version));
  EXPECT_EQ("\n  Error: command line parse error\n         Invalid Switch\n", version);
}

TEST(Help, GoesToTheOutputFile) {
  char dir[] = "/tmp/kdl-help-XXXXXX";
  // mkdtemp writes the generated name over the X's, so `dir` has to be a writable array.
  ASSERT_NE(nullptr, mkdtemp(dir));
  std::string shown, on_screen;
  // -O precedes -h for the same reason: once -h is reached, no later option is read.
  EXPECT_EQ(1, run_program(dir, {"-O", "help.txt", "-h"}, shown));
  EXPECT_EQ("\nKDL using output file: help.txt\n", shown);
  std::ifstream in(std::string(dir) + "/help.txt");
  std::ostringstream written;
  written << in.rdbuf();
  EXPECT_EQ(1, run_program(dir, {"-h"}, on_screen));
  EXPECT_EQ(without_run_date(on_screen), without_run_date(written.str()));
  // The checks after mkdtemp are EXPECTs, so a failed one still lets the test reach this removal.
  std::string command = "rm -rf '" + std::string(dir) + "'";
  ASSERT_EQ(0, system(command.c_str()));
}

}  // namespace
}  // namespace kdl
