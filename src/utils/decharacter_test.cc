/*
 * Checks the -D conversions at two levels. The table and the carry-over test call convert_line
 * directly, with a tab width of 2 and a state that starts outside any string. The RewriteRun tests
 * start the whole program on files in a scratch directory, then compare the bytes on disk, the
 * directory listing and the printed messages. The failure cases demand that the source is
 * unchanged.
 */
#include "utils/decharacter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "driver/global_data.h"
#include "driver/program_fixture.h"

namespace kdl {
namespace {

/// One line through the converter: the -D letters, the text in and out.
struct LineCase {
  const char* name;
  const char* letters;  ///< any of t, u, d
  std::string in, out;
  int tabs;
};

// Each letter can only switch its flag on, so the order of the letters does not matter and letters
// other than t, u and d are ignored.
Options letters_to_options(const char* letters) {
  Options o;
  for (const char* l = letters; *l != '\0'; ++l) {
    o.decharacter_tabs |= *l == 't';
    o.decharacter_unix |= *l == 'u';
    o.decharacter_dos |= *l == 'd';
  }
  return o;
}

// Keeps test names readable in CTest.
void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.name;
}

class ConvertLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(ConvertLine, ConvertsOnlyWhatWasAskedFor) {
  const LineCase& c = GetParam();
  DecharacterState state;
  std::string out;
  convert_line(c.in, letters_to_options(c.letters), 2, state, out);
  EXPECT_EQ(c.out, out);
  EXPECT_EQ(c.tabs, state.tabs_replaced);
}

using namespace std::string_literals;

// In escaped_quote_keeps_string the quote after one backslash does not close the string, so the
// first tab stays and only the one after the real closing quote becomes two spaces: one
// replacement. With two backslashes the quote does close it, and the tab behind it is replaced.
// The NUL case needs the `s` suffix, as a plain literal would end at the NUL when made into a
// string.
INSTANTIATE_TEST_SUITE_P(
    Decharacter, ConvertLine,
    ::testing::Values(
        LineCase{"tab_in_string_stays", "t", "x = \"a\tb\";\t// c\n", "x = \"a\tb\";  // c\n", 1},
        LineCase{"escaped_quote_keeps_string", "t", "\"a\\\"\tb\"\t\n", "\"a\\\"\tb\"  \n", 1},
        LineCase{"double_backslash_ends_string", "t", "\"a\\\\\"\tb\n", "\"a\\\\\"  b\n", 1},
        LineCase{"tabs_keep_line_ends", "t", "\ta\r\n", "  a\r\n", 1},
        LineCase{"unix_crlf", "u", "a;\r\n", "a;\n", 0},
        LineCase{"unix_lf_unchanged", "u", "a;\n", "a;\n", 0},
        LineCase{"unix_stray_cr_kept", "u", "a\rb\r\n", "a\rb\n", 0},
        LineCase{"unix_no_line_end", "u", "a;\r", "a;\r", 0},
        LineCase{"dos_lf", "d", "a;\n", "a;\r\n", 0},
        LineCase{"dos_crlf_unchanged", "d", "a;\r\n", "a;\r\n", 0},
        LineCase{"dos_stray_cr_gets_line_end", "d", "a\rb\n", "a\rb\r\n", 0},
        LineCase{"dos_no_line_end", "d", "a;", "a;", 0},
        LineCase{"nul_bytes_kept", "td", "a\0\tb\n"s, "a\0  b\r\n"s, 1},
        LineCase{"tabs_and_dos", "td", "\tx\n", "  x\r\n", 1}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// The same state goes through both calls. The first line leaves its string open, so its tab and
// the leading tab of the second line are kept; the quote after `still` closes it, and only the
// last tab counts.
TEST(ConvertLine, AnOpenStringCarriesToTheNextLine) {
  Options o = letters_to_options("t");
  DecharacterState state;
  std::string out;
  convert_line("s = \"open\t\n", o, 2, state, out);
  convert_line("\tstill\" done\t\n", o, 2, state, out);
  EXPECT_EQ("\tstill\" done  \n", out);
  EXPECT_EQ(1, state.tabs_replaced);
}

// The real program rewriting files in a directory of its own, as a user
// runs it.
class RewriteRun : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kdl-dechar-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    dir_ = pattern;
    // mkdtemp gives the directory mode 0700; this lets other users enter and list it too.
    chmod(dir_.c_str(), 0755);
  }
  void TearDown() override {
    // A test may have taken write permission away, and without it rm could not delete the entries.
    chmod(dir_.c_str(), 0755);
    std::string command = "rm -rf '" + dir_ + "'";
    ASSERT_EQ(0, system(command.c_str()));
  }

  std::string path(const std::string& name) const { return dir_ + "/" + name; }

  void write(const std::string& name, const std::string& bytes, mode_t mode = 0644) {
    // The temporary stream is closed at the end of this statement, so the bytes are written before
    // a mode without write permission can apply.
    std::ofstream(path(name), std::ios::binary) << bytes;
    chmod(path(name).c_str(), mode);
  }

  std::string read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    // The -A option also lists dot files, so no leftover can hide.
    std::string command = "ls -A '" + dir_ + "'";
    FILE* ls = popen(command.c_str(), "r");
    char line[256];
    while (fgets(line, sizeof line, ls) != nullptr)
      names.emplace_back(line, strcspn(line, "\n"));
    pclose(ls);
    return names;
  }

  int run(std::vector<std::string> args, const ProgramLimits& limits = {}) {
    return run_program(dir_, std::move(args), output_, limits);
  }

  std::string dir_;
  std::string output_;
};

// Every kind of awkward line at once: NUL bytes, a 10 KB line, a carriage
// return inside a line, an empty line, and a last line without a line end
// that starts with a tab.
std::string awkward_text(const char* line_end) {
  // Makes five lines, the fourth empty. The `s` suffix keeps the NUL and what follows it in the
  // string.
  return "a\0b"s + line_end + std::string(10240, 'x') + line_end + "c\rd" + line_end + line_end +
         "\tlast";
}

TEST_F(RewriteRun, EveryByteComesBackConverted) {
  write("u.c", awkward_text("\r\n"));
  write("d.c", awkward_text("\n"));
  write("t.c", awkward_text("\n"));
  EXPECT_EQ(0, run({"-Du", "u.c"}));
  EXPECT_NE(std::string::npos, output_.find("  Complete - Lines = 5\n"));
  EXPECT_EQ(awkward_text("\n"), read("u.c"));
  EXPECT_EQ(0, run({"-Dd", "d.c"}));
  EXPECT_EQ(awkward_text("\r\n"), read("d.c"));
  EXPECT_EQ(0, run({"-Dt", "t.c"}));
  EXPECT_NE(std::string::npos, output_.find("  Complete - Lines = 5, Tabs Replaced = 1\n"));
  std::string expected = awkward_text("\n");
  // The tab is the first of the five characters in the unfinished last line, hence size() - 5; it
  // grows into two spaces.
  expected.replace(expected.size() - 5, 1, "  ");
  EXPECT_EQ(expected, read("t.c"));
  EXPECT_EQ((std::vector<std::string>{"d.c", "t.c", "u.c"}), entries());
}

TEST_F(RewriteRun, PermissionBitsAndSymbolicLinksSurvive) {
  write("script.c", "\tx;\n", 0754);
  ASSERT_EQ(0, symlink("script.c", path("link.c").c_str()));
  // The program is given the link, but the rename has to land on script.c; renaming over link.c
  // would turn the link into a regular file.
  EXPECT_EQ(0, run({"-Dt", "link.c"}));
  EXPECT_EQ("  x;\n", read("script.c"));
  struct stat info;
  ASSERT_EQ(0, lstat(path("link.c").c_str(), &info));
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  ASSERT_EQ(0, stat(path("script.c").c_str(), &info));
  EXPECT_EQ(0754u, info.st_mode & 07777);
}

TEST_F(RewriteRun, AnExistingTmpFileIsLeftAlone) {
  write("a.c", "x;\n");
  write("a.c.tmp", "the user's own notes\n");
  // The temporary name has six more characters after `.tmp`, so it cannot collide with this file.
  EXPECT_EQ(0, run({"-Dd", "a.c"}));
  EXPECT_EQ("x;\r\n", read("a.c"));
  EXPECT_EQ("the user's own notes\n", read("a.c.tmp"));
  EXPECT_EQ((std::vector<std::string>{"a.c", "a.c.tmp"}), entries());
}

TEST_F(RewriteRun, ReadOnlyDirectoryLeavesTheSourceAsItWas) {
  write("a.c", "x;\n");
  write("b.c", "y;\n");
  chmod(dir_.c_str(), 0555);
  // Mode 0555 still allows reading the sources but not creating a temporary file beside them. The
  // messages for both names show that the first failure does not end the run, and the exit status
  // stays 0.
  EXPECT_EQ(0, run({"-Dd", "a.c", "b.c"}, {RLIM_INFINITY, true}));
  EXPECT_EQ("x;\n", read("a.c"));
  EXPECT_EQ("y;\n", read("b.c"));
  EXPECT_NE(std::string::npos, output_.find("\n  Error: Cannot open the specified file: "
                                            "a.c.tmpXXXXXX\n  Permission denied\n"));
  EXPECT_NE(std::string::npos, output_.find("Cannot open the specified file: b.c.tmpXXXXXX"));
}

TEST_F(RewriteRun, AWriteThatFailsPartWayLeavesTheSourceAsItWas) {
  std::string source;
  for (int i = 0; i < 4000; ++i)
    source += "int line_" + std::to_string(i) + ";\n";
  write("big.c", source);
  // The source is 58890 bytes and would gain 4000 carriage returns, so the output passes the limit
  // of 16384 part way through.
  EXPECT_EQ(0, run({"-Dd", "big.c"}, {16384, false}));
  EXPECT_EQ(source, read("big.c"));
  // Matched only up to `.tmp`, because the six characters after it differ from run to run.
  EXPECT_NE(std::string::npos, output_.find("\n  Error: Failure to update source file.\n"
                                            "         Modified source in file: big.c.tmp"));
  EXPECT_NE(std::string::npos, output_.find("\n         File too large\n\n"));
  EXPECT_EQ((std::vector<std::string>{"big.c"}), entries());
}

}  // namespace
}  // namespace kdl
