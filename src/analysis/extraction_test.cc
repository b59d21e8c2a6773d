/*
 * Checks the text printed by the string, comment and documentation extraction modes, at two
 * levels. A table of cases and a few direct calls pin down the cleaning functions on single pieces
 * of text. The remaining tests go through scan_output, which parses real option words, scans a
 * source string and returns the report, so they also fix the line number given to each piece and
 * the order of the output. Most expected texts are whole reports, where an extra or missing line
 * fails the test.
 */
#include "analysis/extraction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/scan_fixture.h"
#include "driver/options.h"

namespace kdl {
namespace {

struct CleanCase {
  const char* name;
  const char* collected;  // as the scanner collects it
  const char* printed;
};

// Strings are collected with their closing quote, comments with their
// delimiters; -Es and -Ec print the words between the punctuation.
const CleanCase kExtractedCases[] = {
    {"punctuation only", "...\"", ""},
    {"newline escape at the end", "hello\\n\"", "hello"},
    {"every newline escape at the end", "two\\n\\n\"", "two"},
    {"newline escape before closing punctuation", "done\\n!\"", "done"},
    {"leading newline escape and blanks", "\\n \t next\"", "next"},
    {"only the first leading escape", "\\n\\nlast\"", "\\nlast"},
    {"a lone n is a letter", "n\"", "n"},
    {"inner punctuation kept", "--- sum: %d ---\\n\"", "sum: %d ---"},
    {"format only", "%d\\n\"", "d"},
    {"block comment", "/* note */", "note"},
    {"block and line comment", "/* a */// b", "a */// b"},
    {"doc comment line", " * @param x the value", "param x the value"},
    {"letters beyond ASCII kept whole",
     "\xC2\xAB"
     "caf\xC3\xA9\"",
     "\xC2\xAB"
     "caf\xC3\xA9"},
};

class CleanExtracted : public ::testing::TestWithParam<CleanCase> {};

TEST_P(CleanExtracted, Text) {
  // The trailing punctuation is stripped once, before the newline escapes, and not again after
  // them. "--- sum: %d ---\n" with its closing quote therefore loses the quote, then the escape,
  // and keeps the second "---".
  EXPECT_EQ(GetParam().printed, clean_extracted(GetParam().collected, false));
}

INSTANTIATE_TEST_SUITE_P(Extraction, CleanExtracted, ::testing::ValuesIn(kExtractedCases),
                         CaseName<CleanCase>);

TEST(Extraction, CleaningEscapesHtml) {
  // Escaping has to come after cleaning: a final ">" escaped first would end in ";", which the
  // cleaning would strip as punctuation, leaving a broken "&gt".
  EXPECT_EQ("a &lt;b&gt; &amp; c", clean_extracted("// a <b> & c", true));
  EXPECT_EQ("// if (a &lt; b &amp;&amp; c)", clean_documentation("// if (a < b && c)  \t", true));
}

TEST(Extraction, DocumentationKeepsDelimiters) {
  EXPECT_EQ("/* keep */", clean_documentation("/* keep */ \t", false));
  EXPECT_EQ(" * middle", clean_documentation(" * middle", false));
  EXPECT_EQ("", clean_documentation(" \t ", false));
}

// The report a scan prints under the options `words` (as given on the
// command line, before the file name).
std::string scan_output(std::vector<std::string> words, const std::string& source,
                        const std::string& file_name = "test.c") {
  ScanFixture f(file_name);
  words.insert(words.begin(), "kdl");
  words.push_back(file_name);
  // The pointers refer to the strings inside words, so they are taken only once both insertions
  // are done; a later one could reallocate the vector and leave them dangling.
  std::vector<char*> argv;
  for (std::string& w : words)
    argv.push_back(w.data());
  // The closing null follows the argv convention and is not counted in the size passed on.
  argv.push_back(nullptr);
  parse_options(static_cast<int>(words.size()), argv.data(), f.G());
  f.scan(source);
  return f.output();
}

TEST(Extraction, StringsAtTheirClosingQuote) {
  EXPECT_EQ(
      "       1: first\n"
      "       1: second\n"
      "       3: tail\n"
      "       4: say \\\"hi\n",
      scan_output({"-Es"},
                  "puts(\"first\"); puts(\"second\"); c = '\"'; /* \"no\" */ // \"none\"\n"
                  "s = \"head \\\n"
                  "tail\";\n"
                  "t = \"say \\\"hi\\\"\"; u = \"...\";\n"));
}

TEST(Extraction, CommentsLineByLine) {
  std::string source =
      "/* one\n"
      " * two\n"
      "\n"
      " * four\n"
      " */\n"
      "x = \"/* not a comment */\"; /* a */ // b\n"
      "// continued \\\n"
      "still a comment\n";
  EXPECT_EQ(
      "       1: one\n"
      "       2: two\n"
      "       4: four\n"
      "       6: a */// b\n"
      "       7: continued\n"
      "       8: still a comment\n",
      scan_output({"-Ec"}, source));
}

// With strings and comments both asked for, a string does not take the
// comment before it on its line, nor the comment the string.
TEST(Extraction, StringsAndCommentsTogether) {
  // The string comes first although a comment stands before it.
  EXPECT_EQ(
      "       1: str\n"
      "       1: c */// d\n",
      scan_output({"-Es", "-Ec"}, "/* c */ s = \"str\"; // d\n"));
}

TEST(Extraction, DocumentationBeforeItsFunction) {
  std::string rule = "  " + std::string(72, '-') + "\n";
  // The function heading follows the comment inside the body as well as the one before it.
  EXPECT_EQ(
      "       1: /* Adds one. */\n"
      "       4: // inside\n"
      "\n"
      "  Function: inc\n" +
          rule,
      scan_output({"-C"},
                  "/* Adds one. */\n"
                  "int inc(int x)\n"
                  "{\n"
                  "    // inside\n"
                  "    return x + 1;\n"
                  "}\n"));
  EXPECT_EQ(
      "       2: // A box.\n"
      "\n"
      "  class inline\n"
      "  Function: Box::area\n" +
          rule + "\n  Function: twice\n            template <typename T>\n" + rule,
      scan_output({"-C"},
                  "class Box {\n"
                  "  // A box.\n"
                  "  int area() { return 1; }\n"
                  "};\n"
                  "template <typename T>\n"
                  "T twice(T v) { return v + v; }\n",
                  "test.cpp"));
}

// -l prints the name as the body opens; the template header it leaves
// unprinted is not carried on to the class that follows.
TEST(Extraction, FunctionNamesAtTheBodyOpen) {
  std::string out = scan_output({"-l", "-o"},
                                "template <typename T>\n"
                                "T twice(T v)\n"
                                "{\n"
                                "    return v + v;\n"
                                "}\n"
                                "class Box {\n"
                                "public:\n"
                                "    int w;\n"
                                "};\n",
                                "test.cpp");
  // Position 0 means nothing may be printed ahead of the function name; what follows "Attributes"
  // is left open.
  EXPECT_EQ(0u, out.find("  Function: twice\n  Class: Box\n  Attributes"));
  EXPECT_EQ(std::string::npos, out.find("template"));
}

}  // namespace
}  // namespace kdl
