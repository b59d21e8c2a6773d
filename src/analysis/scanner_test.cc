/*
 * Feeds small source texts through a ScanFixture and compares the counters, lexical flags and
 * notices left in its global data. A table of sources drives one parameterised test for line
 * classification, while the single tests cover literals, comments, white space, the key string,
 * per-file reset and the end check. A fixture is built for each source, so no state passes between
 * cases; within one fixture, the scan must come before the results are read.
 */
#include "analysis/scanner.h"

#include <gtest/gtest.h>

#include "analysis/scan_fixture.h"

namespace kdl {
namespace {

struct LineCase {
  const char* name;
  const char* source;
  int loc, eloc, lloc, comments, blanks;
};

// Line classification of small sources: LOC, eLOC, lLOC, comment and blank lines.
const LineCase kLineCases[] = {
    {"blank lines", "\n  \n\t\n", 0, 0, 0, 0, 3},
    {"closing brace alone", "}\n", 1, 0, 0, 0, 0},
    {"closing brace and semicolon", "  };\n", 1, 0, 1, 0, 0},
    {"opening brace alone", "{\n", 1, 0, 0, 0, 0},
    {"brace else brace is effective", "} else {\n", 1, 1, 0, 0, 0},
    {"closing parenthesis with semicolon", ");\n", 1, 0, 1, 0, 0},
    {"opening parenthesis and name", "(name\n", 1, 1, 0, 0, 0},
    {"one-line for loop", "for (i = 0; i < n; i++) x++;\n", 1, 1, 2, 0, 0},
    {"block comment alone", "/* note */\n", 0, 0, 0, 1, 0},
    {"block comment then code", "/* note */ int x;\n", 1, 1, 1, 1, 0},
    {"block comment then trailing blank", "/* note */ \n", 1, 1, 0, 1, 0},
    {"code with line comment", "x = 1; // set\n", 1, 1, 1, 1, 0},
    {"both comment kinds count once", "/* a */// b\n", 0, 0, 0, 1, 0},
    {"blank after a closed block comment is code", "/* a */ // b\n", 1, 1, 0, 1, 0},
    {"empty line inside a block comment is blank", "/*\n\n*/\n", 0, 0, 0, 2, 1},
    {"comment continued by backslash", "// one \\\nint x;\n", 0, 0, 0, 2, 0},
    {"crlf line ends", "int x;\r\n}\r\n\r\n", 2, 1, 1, 0, 1},
    {"apostrophe in preprocessor line hides code", "#error don't\nint x;\n'\n", 3, 3, 0, 0, 0},
    {"string with escaped quote", "s = \"a\\\"b;\";\n", 1, 1, 1, 0, 0},
    {"long blank line", "                                        \n", 0, 0, 0, 0, 1},
    {"control characters and blanks only", "\f                    \v\n", 0, 0, 0, 0, 1},
    {"deep indentation", "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\tx = 1;\n", 1, 1, 1, 0, 0},
    {"comment after deep indentation", "                    /* note */\n", 0, 0, 0, 1, 0},
    {"brace after sixteen blanks", "                }\n", 1, 0, 0, 0, 0},
    {"brace after seventeen blanks", "                 }\n", 1, 0, 0, 0, 0},
    {"high bytes before long code", "\xC2\xA0x = 1;            \n", 1, 1, 1, 0, 0},
};

class LineClassification : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineClassification, Counts) {
  const LineCase& c = GetParam();
  ScanFixture f;
  f.scan(c.source);
  const FileMetrics& m = f.G().file;
  EXPECT_EQ(c.loc, m.file_loc);
  EXPECT_EQ(c.eloc, m.eloc());
  EXPECT_EQ(c.lloc, m.lloc());
  EXPECT_EQ(c.comments, m.file_comment_lines);
  EXPECT_EQ(c.blanks, m.file_blank_lines);
}

INSTANTIATE_TEST_SUITE_P(Scanner, LineClassification, ::testing::ValuesIn(kLineCases),
                         [](const ::testing::TestParamInfo<LineCase>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "one-line for loop" becomes "one_line_for_loop". Case names must
                             // stay different after this change; the cast keeps negative char
                             // values out of isalnum.
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

TEST(Scanner, LiteralStrings) {
  ScanFixture f;
  f.scan("a = \"x\\\"y\"; b = \"\\\\\"; c = '\\''; d = \"q\";\n");
  // The strings given to a, b and d count, the character literal for c does not; b also shows that
  // an escaped backslash leaves the closing quote active.
  EXPECT_EQ(3, f.G().file.literal_strings);
  EXPECT_EQ(0, f.G().scan.lex.string_flag);
  EXPECT_EQ(0, f.G().scan.lex.char_flag);
}

TEST(Scanner, UnterminatedLiteralAndCommentStayOpen) {
  ScanFixture f;
  f.scan("s = \"open\nint x; { \n");
  EXPECT_EQ(1, f.G().scan.lex.string_flag);
  // The string opened on the first line still hides the brace on the second.
  EXPECT_EQ(0, f.G().file.openbrace_count);
  ScanFixture g;
  g.scan("/* open\nint x; {\n");
  EXPECT_EQ(1, g.G().scan.lex.c_comment_flag);
  EXPECT_EQ(2, g.G().file.file_comment_lines);
  EXPECT_EQ(0, g.G().file.file_loc);
}

TEST(Scanner, LineLengthNotice) {
  ScanFixture f;
  // 80 characters raise no notice and 81 raise one, so the limit itself is still allowed.
  f.scan(std::string(80, 'x') + "\n" + std::string(81, 'x') + "\r\n");
  EXPECT_EQ(1, f.notices(1));
}

TEST(Scanner, TabsCountAsWhiteSpaceAndRaiseNotices) {
  ScanFixture f;
  f.scan("\t\tx;\t\n");
  EXPECT_EQ(3, f.notices(30));
  // Three tabs weigh 2 each as white space, yet the character count takes each once: 3 tabs + x +
  // ; = 5, without the newline.
  EXPECT_EQ(6, f.G().file.file_whitespace_chars);
  EXPECT_EQ(5, f.G().file.file_char_count);
}

TEST(Scanner, LoneAndRunBlanksCountAsWhiteSpace) {
  struct Row {
    const char* source;
    int tabs, whitespace;  // tabs count twice
  };
  // The fifth row has 2 blanks and 2 tabs: 2 + 2 * 2 = 6.
  const Row rows[] = {
      {"a b;\n", 0, 1},   {"a\tb;\n", 1, 2},     {"a \tb;\n", 1, 3},
      {"x = y;\n", 0, 2}, {"a  \t\tb;\n", 2, 6}, {"a; \n", 0, 1},
  };
  for (const Row& row : rows) {
    ScanFixture f;
    f.scan(row.source);
    EXPECT_EQ(row.tabs, f.notices(30)) << row.source;
    EXPECT_EQ(row.whitespace, f.G().file.file_whitespace_chars) << row.source;
  }
}

TEST(Scanner, KeyStringIsFound) {
  ScanFixture f;
  f.G().cfg.key_string = "Proprietary";
  f.G().cfg.key_string_check = 1;
  f.scan("int x;\n/* Proprietary code */\n");
  EXPECT_EQ(1, f.G().scan.lex.key_string_found);
}

TEST(Scanner, ResetClearsPerFileState) {
  ScanFixture f;
  f.scan("/* open\n{ \"x\n");
  reset_file_state(f.G());
  EXPECT_EQ(0, f.G().scan.lex.c_comment_flag);
  EXPECT_EQ(0, f.G().file.file_comment_lines);
  // The cleared index is -1, so filling the state with zeros would not be a full reset.
  EXPECT_EQ(-1, f.G().scan.cls.nindex);
}

TEST(Scanner, BraceCountNoticeAtEndOfFile) {
  ScanFixture f;
  f.scan("{\n{\n}\n");
  check_file_end(f.G());
  EXPECT_NE(std::string::npos, f.output().find("open brace count { 2 != 1 } close brace count \n"));
}

TEST(Scanner, BinaryBytesAreHarmless) {
  ScanFixture f;
  std::string junk;
  // Starts at 1 because NUL ends a line, and skips LF to keep the 254 bytes on one line.
  for (int i = 1; i < 256; ++i) {
    if (i != '\n') junk += static_cast<char>(i);
  }
  f.scan(junk + "\n" + junk);
  // The second copy has no newline and still counts as a line.
  EXPECT_EQ(2, f.G().file.line_number);
}

}  // namespace
}  // namespace kdl
