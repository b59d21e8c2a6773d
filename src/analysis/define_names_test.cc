#include "analysis/define_names.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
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
};

class DefineNames : public ::testing::TestWithParam<DefineCase> {
 protected:
  void SetUp() override {
    char path[] = "/tmp/kdl-define-names-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    path_ = path;
    const std::string& text = GetParam().text;
    ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);
  }
  void TearDown() override { unlink(path_.c_str()); }

  std::string path_;
};

TEST_P(DefineNames, ListsTheNamesInOrder) {
  NameList listed;
  int fd = open(path_.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  list_define_names(fd, listed);
  close(fd);
  std::vector<std::string> names;
  for (size_t k = 0; k < listed.size(); ++k)
    names.emplace_back(listed[k]);
  EXPECT_EQ(names, GetParam().names);
}

// The line scanner, reading the same pieces, defines the same names, as a
// worker checks them against the list: the list is only of use while it
// agrees with the scanner.
TEST_P(DefineNames, AgreesWithTheScanner) {
  const std::vector<std::string>& names = GetParam().names;
  MacroIndex index;
  index.names.add_all(name_list(names), 1, index.records);
  uint32_t end = 1 + static_cast<uint32_t>(names.size());

  ScanFixture scan("test.c");
  GlobalData& G = scan.G();
  G.parallel.macro_index = &index;
  G.parallel.macros_before = 1;
  G.parallel.listed_defines_end = end;
  detect_language("test.c", G);
  int fd = open(path_.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  LineReader reader(fd);
  while (const char* line = reader.next_line()) {
    G.file.line_number++;
    analyse_line(line, G.file.line_number, G);
  }
  close(fd);
  EXPECT_EQ(0, G.parallel.rerun);
  EXPECT_EQ(end, G.parallel.macros_before);
  G.parallel = ParallelContext{};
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
