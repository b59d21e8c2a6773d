#include "work/work_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "driver/global_data.h"

namespace kdl {
namespace {

tm date(int year, int month, int day) {
  tm d{};
  d.tm_year = year - 1900;
  d.tm_mon = month - 1;
  d.tm_mday = day;
  return d;
}

TEST(WorkFileName, MonthDayCenturyAndYear) {
  struct Case {
    int year, month, day;
    const char* name;
  } cases[] = {
      {2000, 8, 25, "kd082520.00"},
      {2001, 1, 1, "kd010120.01"},
      {1999, 12, 31, "kd123119.99"},
      {2038, 1, 19, "kd011920.38"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.name, work_file_name_for(date(c.year, c.month, c.day)));
  }
}

TEST(WorkFileName, LocationRules) {
  struct Case {
    const char* location;
    const char* path;
  } cases[] = {
      {"", "kd082520.00"},              // no location: current directory
      {"work", "work/kd082520.00"},     // a separator is inserted
      {"work/", "work/kd082520.00"},    // but not doubled
      {"work\\", "work\\kd082520.00"},  // a final backslash counts as one
      {"/var/kdl", "/var/kdl/kd082520.00"},
      {"./snap", "./snap/kd082520.00"},
      {"9lives", "9lives/kd082520.00"},
      {"\\share", "kd082520.00"},  // neither a letter, digit, '.' nor '/'
      {"~/work", "kd082520.00"},
      {" work", "kd082520.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location);
    EXPECT_EQ(c.path, in_work_location(c.location, "kd082520.00"));
  }
}

TEST(WorkFileName, LastWorkFileFollowsTheLocationOnlyInWorkFileMode) {
  auto G = std::make_unique<GlobalData>();
  set_defaults(*G);
  G->cfg.work_file_location = "snapshots";
  EXPECT_EQ("workfile.dat", last_work_file_name(*G));
  G->opt.work_file_mode = 1;
  EXPECT_EQ("snapshots/workfile.dat", last_work_file_name(*G));
  G->cfg.work_file_location = "\\snapshots";
  EXPECT_EQ("workfile.dat", last_work_file_name(*G));
}

TEST(WorkLine, ReadsNamesAndTheNineNumbers) {
  struct Case {
    const char* line;
    const char* name;
    long long mtime, size;
    WorkCounts counts;  // loc, eloc, lloc, cyclo, comments, blanks, lines
  } cases[] = {
      {"queue.c 1598356800 677 24 17 7 4 34 11 5\n",
       "queue.c",
       1598356800,
       677,
       {24, 17, 11, 5, 7, 4, 34}},
      {"my old file.c 1 2 3 4 5 6 7 8 9", "my old file.c", 1, 2, {3, 4, 8, 9, 5, 6, 7}},
      {"src/v1.2/My File.cpp 1 2 3 4 5 6 7 8 9\r\n",
       "src/v1.2/My File.cpp",
       1,
       2,
       {3, 4, 8, 9, 5, 6, 7}},
      // Modification times after 2038 need 64 bits.
      {"late.c 4102444800 2 3 4 5 6 7 8 9", "late.c", 4102444800LL, 2, {3, 4, 8, 9, 5, 6, 7}},
      {"Makefile  1  2  3  4  5  6  7  8  9  ", "Makefile", 1, 2, {3, 4, 8, 9, 5, 6, 7}},
      {"loop.java 1 2 3 3 0 0 3 -1 1", "loop.java", 1, 2, {3, 3, -1, 1, 0, 0, 3}},
      {"big.c 1 2 2147483647 0 0 0 0 0 0", "big.c", 1, 2, {2147483647, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ParsedWorkLine parsed = parse_work_line(c.line);
    ASSERT_EQ(nullptr, parsed.error);
    EXPECT_EQ(c.name, parsed.entry.name);
    EXPECT_EQ(c.mtime, parsed.entry.mtime);
    EXPECT_EQ(c.size, parsed.entry.size);
    EXPECT_EQ(c.counts.columns(), parsed.entry.counts.columns());
  }
}

TEST(WorkLine, RejectsLinesWithoutTheExpectedFields) {
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {"", "expected a file name and nine numbers"},
      {"queue.c", "expected a file name and nine numbers"},
      {"queue.c 1 2 3 4 5 6 7 8", "expected a file name and nine numbers"},
      {"1 2 3 4 5 6 7 8 9", "expected a file name and nine numbers"},
      {"   1 2 3 4 5 6 7 8 9", "expected a file name and nine numbers"},
      {"queue.c 1 2 3 4 x 6 7 8 9", "expected a file name and nine numbers"},
      {"queue.c 1 2 3 4 5 6 7 8 9x", "expected a file name and nine numbers"},
      {"queue.c 1 2 3 4 5 6 7 8 -", "expected a file name and nine numbers"},
      {"queue.c 1 2 2147483648 4 5 6 7 8 9", "a number out of range"},
      {"queue.c 1 2 3 4 5 6 7 8 -2147483649", "a number out of range"},
      {"queue.c 1 -2 3 4 5 6 7 8 9", "a number out of range"},
      {"queue.c 9223372036854775808 2 3 4 5 6 7 8 9", "a number out of range"},
      {"queue.c 99999999999999999999999 2 3 4 5 6 7 8 9", "a number out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ParsedWorkLine parsed = parse_work_line(c.line);
    ASSERT_NE(nullptr, parsed.error);
    EXPECT_STREQ(c.error, parsed.error);
  }
  EXPECT_NE(nullptr, parse_work_line(std::string("a\0b.c 1 2 3 4 5 6 7 8 9", 23)).error);
}

TEST(WorkLine, WrittenLinesReadBackWhole) {
  WorkEntry e;
  e.name = "dir with space/a file.v2.c";
  e.mtime = -9223372036854775807LL - 1;
  e.size = 9223372036854775807LL;
  e.counts = {1, 2, 3, 4, 5, 6, 7};
  std::string line = format_work_line(e);
  EXPECT_EQ("dir with space/a file.v2.c -9223372036854775808 9223372036854775807 1 2 5 6 7 3 4\n",
            line);
  ParsedWorkLine parsed = parse_work_line(line);
  ASSERT_EQ(nullptr, parsed.error);
  EXPECT_EQ(e.name, parsed.entry.name);
  EXPECT_EQ(e.mtime, parsed.entry.mtime);
  EXPECT_EQ(e.size, parsed.entry.size);
  EXPECT_EQ(e.counts.columns(), parsed.entry.counts.columns());
}

TEST(WorkLine, HeadingHoldsVersionAndCreationTime) {
  EXPECT_EQ("Kodalin Work File\nDO NOT EDIT - This is a Generated File\n5.50\n4102444800\n",
            work_file_heading(4102444800LL));
}

// Loads a work file written from `text`; what the report stream and
// standard error received are kept.
class WorkFileLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    G_ = std::make_unique<GlobalData>();
    set_defaults(*G_);
    char dir[] = "/tmp/kdl-work-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(dir));
    dir_ = dir;
  }
  void TearDown() override {
    unlink(path_.c_str());
    rmdir(dir_.c_str());
  }

  bool load(const std::string& text) {
    path_ = dir_ + "/work.dat";
    std::ofstream(path_, std::ios::binary) << text;
    return load_path(path_);
  }

  bool load_path(const std::string& path) {
    char* buffer = nullptr;
    size_t size = 0;
    G_->report = open_memstream(&buffer, &size);
    list_.clear();
    ::testing::internal::CaptureStderr();
    bool ok = load_work_file(path, created_, list_, *G_);
    errors_ = ::testing::internal::GetCapturedStderr();
    fclose(G_->report);
    report_.assign(buffer, size);
    free(buffer);
    return ok;
  }

  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const auto& e : list_.records())
      out.push_back(e->name);
    return out;
  }

  std::unique_ptr<GlobalData> G_;
  std::string dir_, path_, report_, errors_;
  WorkList list_;
  int64_t created_ = 0;
};

const char* const kHeading = "Kodalin Work File\nDO NOT EDIT - This is a Generated File\n";

TEST_F(WorkFileLoad, EntriesAreOrderedByName) {
  ASSERT_TRUE(load(std::string(kHeading) +
                   "5.50\n1598356800\n"
                   "zeta.c 1 2 3 4 5 6 7 8 9\nAlpha.c 1 2 3 4 5 6 7 8 9\n"
                   "my file.c 1 2 3 4 5 6 7 8 9\nbeta.h 1 2 3 4 5 6 7 8 9\n"));
  EXPECT_EQ(1598356800, created_);
  EXPECT_EQ((std::vector<std::string>{"Alpha.c", "beta.h", "my file.c", "zeta.c"}), names());
  EXPECT_EQ("", report_);
  EXPECT_EQ("", errors_);
}

TEST_F(WorkFileLoad, BadLinesAreNamedAndSkipped) {
  ASSERT_TRUE(load(std::string(kHeading) + "5.50\n1598356800\n"
                                           "a.c 1 2 3 4 5 6 7 8 9\n"
                                           "truncated.c 1 2 3\n"
                                           "\n"
                                           "huge.c 1 2 99999999999 4 5 6 7 8 9\n"
                                           "b.c 1 2 3 4 5 6 7 8 9"));  // no final line end
  EXPECT_EQ((std::vector<std::string>{"a.c", "b.c"}), names());
  std::string path = path_;
  EXPECT_EQ("kdl: " + path + ":6: expected a file name and nine numbers; line skipped\n" +
                "kdl: " + path + ":8: a number out of range; line skipped\n",
            errors_);
}

TEST_F(WorkFileLoad, OlderVersionsLoadWithTheWarning) {
  ASSERT_TRUE(load(std::string(kHeading) + "4.20\n2147483647\nold.c 2147483647 2 3 4 5 6 7 8 9\n"));
  EXPECT_EQ(2147483647, created_);
  EXPECT_EQ(1, list_.count());
  EXPECT_EQ(
      "\n  WARNING: Work file version does not match the current version\n"
      "           of KDL .  Reprocess the historical work file with the\n"
      "           newer version of KDL\n           Work File: " +
          path_ +
          "\n             Version: 4.20 \n             Program: KDL\n"
          "             Version: 5.50\n\n",
      report_);
  ASSERT_TRUE(load(std::string(kHeading) + "5.10\n0\n"));
  EXPECT_EQ("", report_);
}

TEST_F(WorkFileLoad, FilesThatAreNotWorkFilesFail) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"", "not a work file: it ends before line 4"},
      {"Kodalin Work File\nDO NOT EDIT\n5.50\n", "not a work file: it ends before line 4"},
      {"Kodalin Work File\nDO NOT EDIT\n5.50\nyesterday\n", ":4: not a work file creation time"},
      {"Kodalin Work File\nDO NOT EDIT\n5.50\n12 34\n", ":4: not a work file creation time"},
      {"Kodalin Work File\nDO NOT EDIT\n5.50\n99999999999999999999\n",
       ":4: not a work file creation time"},
      // A time whose year has more digits than the date text allows.
      {"Kodalin Work File\nDO NOT EDIT\n5.50\n9223372036854775807\n",
       ":4: not a work file creation time"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_FALSE(load(c.text));
    EXPECT_NE(std::string::npos, errors_.find(c.error)) << errors_;
  }
}

TEST_F(WorkFileLoad, MissingFileSaysHowToMakeOne) {
  EXPECT_FALSE(load_path(dir_ + "/none.dat"));
  EXPECT_EQ("  Error: Loading Workfile: " + dir_ +
                "/none.dat\n         Use the -w option to create a base workfile\n"
                "         No such file or directory\n",
            report_);
}

TEST_F(WorkFileLoad, ForeignBytesNeverStopTheLoader) {
  std::string text = std::string(kHeading) + "5.50\n1\n";
  unsigned seed = 7;
  for (int i = 0; i < 200000; ++i) {
    seed = seed * 1103515245u + 12345u;
    char c = static_cast<char>(seed >> 16);
    text += (seed >> 8) % 13 == 0 ? '\n' : c;
  }
  text += std::string(100000, 'x') + " 1 2 3 4 5 6 7 8 9\n";  // a line too long
  text += "last.c 1 2 3 4 5 6 7 8 9\n";
  ASSERT_TRUE(load(text));
  EXPECT_NE(nullptr, list_.find("last.c"));
  EXPECT_NE(std::string::npos, errors_.find("a line too long"));
}

}  // namespace
}  // namespace kdl
