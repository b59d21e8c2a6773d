#include "analysis/define_names.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "analysis/language.h"
#include "analysis/scan_fixture.h"
#include "analysis/scanner.h"
#include "driver/global_data.h"
#include "driver/line_reader.h"
#include "model/macro_index.h"

namespace kdl {
namespace {

struct DefineCase {
  const char* name;
  std::string text;
  std::vector<std::string> names;  ///< in order, repeats kept
};

NameList name_list(const std::vector<std::string>& names) {
  NameList list;
  for (const std::string& name : names)
    list.add(name);
  return list;
}

// One line: `before` bytes of filler ending in a blank, then `text`.
std::string long_line(size_t before, const std::string& text) {
  return std::string(before - 1, 'x') + " " + text + "\n";
}

const DefineCase kDefineCases[] = {
    {"plain", "#define A 1\n#define B(x) x\n#define A 2\n", {"A", "B", "A"}},
    {"blanks_and_tabs", "  #  define   C 1\n\t#\tdefine\tD\n", {"C", "D"}},
    {"empty_name", "#define\n#define \n", {"", ""}},
    {"other_directives", "#include <a.h>\n#defined X\n#undef Y\n", {}},
    {"hash_inside_a_word", "x#define E\n", {}},
    {"hash_after_code", "int a; #define F 1\n", {"F"}},
    {"block_comments", "/* #define G */\n/*\n#define H\n*/\n/* c */ #define I\n", {"I"}},
    {"line_comments", "// #define J\n#define K // #define L\n", {"K"}},
    {"continued_line_comment", "// note \\\n#define M\n#define N\n", {"N"}},
    {"strings", "s = \"#define O\";\n#define P \"#define Q\"\n", {"P"}},
    {"string_left_open", "s = \"abc\n#define R\n\"\n#define S\n", {"S"}},
    {"escaped_quotes", "c = '\\'';\ns = \"\\\"\";\n#define T\n", {"T"}},
    {"stray_apostrophe", "#error don't\n#define U\n'\n#define V\n", {"V"}},
    {"comment_opened_and_closed_at_once", "/*/ #define W */\n#define X\n", {"W", "X"}},
    {"crlf_line_ends", "#define Y\r\n#define Z(a) a\r\n", {"Y", "Z"}},
    // Lines longer than 1023 bytes are read in pieces, each scanned as a line.
    {"define_starting_a_piece", long_line(1023, "#define LONG1 1"), {"LONG1"}},
    {"define_split_by_a_piece", long_line(1019, "#define LONG2 1"), {}},
    {"name_cut_by_a_piece", long_line(1013, "#define LONG3 1"), {"LO"}},
    {"long_line_before_defines",
     long_line(1500, "/* #define NOT") + "#define AA */\n#define AB\n",
     {"AB"}},
    {"long_last_line", "#define AC\n" + std::string(1100, 'y') + " #define AD", {"AC", "AD"}},
    // A NUL byte ends the piece it is in.
    {"nul_byte", std::string("#define AE\nx\0 /*\n#define AF\n", 28), {"AE", "AF"}},
    // A last line without a line feed is read unless it starts with a
    // control character (a tab, say).
    {"last_line_without_line_feed", "#define AG\n#define AH", {"AG", "AH"}},
    {"last_line_starting_with_a_tab", "#define AI\n\t#define AJ", {"AI"}},
    {"only_a_last_line", "#define AK 1", {"AK"}},
    {"no_define_at_all", "int main(void) { return 0; }\n", {}},
    {"code_after_the_last_define", "#define AL\n/* open\nint x;\n", {"AL"}},
    {"comment_closed_then_line_comment", "/* a *//#define AM\n#define AN\n", {"AN"}},
    // Long names are read sixteen characters at a time; each ends at its
    // first blank, tab, parenthesis or line end, inside or after a block.
    {"long_names",
     "#define AO_34567890123456(a) a\n#define AP_345678901234567\t1\n"
     "#define AQ_3456789012345678901234567890123 2\r\n#define AR_3456789012345\n",
     {"AO_34567890123456", "AP_345678901234567", "AQ_3456789012345678901234567890123",
      "AR_3456789012345"}},
    {"long_name_ending_the_file",
     "#define AS_34567890123456789012345",
     {"AS_34567890123456789012345"}},
    {"long_name_cut_by_a_nul",
     std::string("#define AT_345678901234567\0 x\n", 30),
     {"AT_345678901234567"}},
};

// Writes `text` to a new temporary file; its path.
std::string temporary_file(const std::string& text) {
  char path[] = "/tmp/kdl-define-names-XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) return "";
  bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  return written ? path : "";
}

// The names the pre-pass lists for the file at `path`.
std::vector<std::string> listed_names(const std::string& path) {
  NameList listed;
  int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return {"(cannot open)"};
  struct stat info;
  fstat(fd, &info);
  LargeVector<char> buffer;
  list_define_names(fd, static_cast<size_t>(info.st_size), buffer, listed);
  close(fd);
  std::vector<std::string> names;
  for (size_t k = 0; k < listed.size(); ++k)
    names.emplace_back(listed[k]);
  return names;
}

// Whether the line scanner, reading the file at `path` in its pieces,
// defines exactly `names`, as a worker checks them against the list.
bool scanner_agrees(const std::string& path, const std::vector<std::string>& names) {
  MacroIndex index;
  index.names.add_all(name_list(names), 1, index.records);
  uint32_t end = 1 + static_cast<uint32_t>(names.size());

  ScanFixture scan("test.c");
  GlobalData& G = scan.G();
  G.parallel.macro_index = &index;
  G.parallel.macros_before = 1;
  G.parallel.listed_defines_end = end;
  detect_language("test.c", G);
  int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  LineReader reader(fd);
  while (const char* line = reader.next_line()) {
    G.file.line_number++;
    analyse_line(line, G.file.line_number, G);
  }
  close(fd);
  bool agrees = G.parallel.rerun == 0 && G.parallel.macros_before == end;
  G.parallel = ParallelContext{};
  return agrees;
}

class DefineNames : public ::testing::TestWithParam<DefineCase> {
 protected:
  void SetUp() override {
    path_ = temporary_file(GetParam().text);
    ASSERT_FALSE(path_.empty());
  }
  void TearDown() override { unlink(path_.c_str()); }

  std::string path_;
};

TEST_P(DefineNames, ListsTheNamesInOrder) {
  EXPECT_EQ(listed_names(path_), GetParam().names);
}

// The list is only of use while it agrees with the scanner.
TEST_P(DefineNames, AgreesWithTheScanner) {
  EXPECT_TRUE(scanner_agrees(path_, GetParam().names));
}

// Texts made of the pieces that move the lexical states, some lines longer
// than a piece, a NUL byte now and then, and no line feed at the end at times:
// the pre-pass and the scanner agree on every one.
TEST(DefineNamesRandom, AgreeWithTheScannerOnMixedTexts) {
  const std::vector<std::string> pieces = {"#define A",
                                           "#define B(x)",
                                           " #  define C",
                                           "\t#define D",
                                           "#",
                                           "define",
                                           " ",
                                           "\t",
                                           "\n",
                                           "\r\n",
                                           "\"",
                                           "'",
                                           "\\",
                                           "/",
                                           "*",
                                           "/*",
                                           "*/",
                                           "//",
                                           "x",
                                           "word",
                                           std::string(1, '\0'),
                                           std::string(300, 'y'),
                                           "\x01",
                                           "\xe9"};
  std::mt19937 random(15);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    int count = static_cast<int>(random() % 60);
    for (int k = 0; k < count; ++k) {
      const std::string& piece = pieces[random() % pieces.size()];
      text += piece;
    }
    std::string path = temporary_file(text);
    ASSERT_FALSE(path.empty());
    std::vector<std::string> names = listed_names(path);
    bool agrees = scanner_agrees(path, names);
    unlink(path.c_str());
    ASSERT_TRUE(agrees) << "round " << round << ": " << ::testing::PrintToString(text);
  }
}

// A #define line the list does not have, or has under another name, is
// caught, and so is a listed line the scanner does not read.
TEST(DefineNamesCheck, AcceptsAFileOnlyWhenItsDefineLinesAreTheListed) {
  struct Case {
    const char* what;
    std::vector<std::string> listed;
    bool accepted;
  };
  const Case cases[] = {
      {"as listed", {"A"}, true},
      {"another name", {"B"}, false},
      {"not listed", {}, false},
      {"a listed line never read", {"A", "C"}, false},
  };
  for (const Case& c : cases) {
    MacroIndex index;
    index.names.add_all(name_list(c.listed), 1, index.records);
    ScanFixture scan("test.c");
    GlobalData& G = scan.G();
    G.parallel.macro_index = &index;
    G.parallel.macros_before = 1;
    G.parallel.listed_defines_end = 1 + static_cast<uint32_t>(c.listed.size());
    detect_language("test.c", G);
    G.file.line_number = 1;
    analyse_line("#define A 1\n", 1, G);
    bool accepted =
        G.parallel.rerun == 0 && G.parallel.macros_before == G.parallel.listed_defines_end;
    EXPECT_EQ(c.accepted, accepted) << c.what;
    G.parallel = ParallelContext{};
  }
}

INSTANTIATE_TEST_SUITE_P(Prepass, DefineNames, ::testing::ValuesIn(kDefineCases),
                         CaseName<DefineCase>);

}  // namespace
}  // namespace kdl
