/*
 * Runs the inheritance tree report on small class lists and compares the text it writes. The
 * fixture points the report at a memory stream and adds records to the class list;
 * print_inheritance_tree then builds, resolves and walks a forest of its own, and output() gives
 * back what was written. The tests cover the text, HTML and CSV styles, duplicate roots and lost
 * children, and the silent profile walk. The rest checks the limits for notices #40 and #41 and
 * very deep or circular inheritance.
 */
#include "inherit/tree_report.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "driver/global_data.h"
#include "notices/summaries.h"

namespace kdl {
namespace {

// print_tree_title writes kHyphens36 twice, which makes the 72.
const std::string kDashes = "\n  " + std::string(72, '-') + "\n\n";
// The 24 blanks centre the 28-character title in 76 columns, (76 - 28) / 2, just as 17 blanks do
// for the 42-character lost-children title further down.
const std::string kTitle = std::string(24, ' ') + "~~ Class Inheritance Tree ~~\n";
const std::string kLegend =
    "\n  D - Depth where base class depth = 0\n  C - Number of direct child classes\n";

// The figures of Shape with its children Circle and Square, in text and CSV.
const std::string kShapeFigures =
    "\n"
    "  Total Classes        : 3\n"
    "  Total Base Classes   : 1\n"
    "  Total Derived Classes: 2\n"
    "  Derived/Based Ratio  : 2.00  \n"
    "\n"
    "  Maximum Depth of Inheritance: 1\n"
    "  Average Depth of Inheritance: 0.67  \n"
    "\n"
    "  Maximum Number of Child Classes: 2\n"
    "  Average Number of Child Classes: 0.67  \n";

class TreeReport : public ::testing::Test {
 protected:
  TreeReport() : G_(new GlobalData) {
    set_defaults(*G_);
    G_->report = open_memstream(&output_, &size_);
  }
  ~TreeReport() override {
    // Closing comes first: it still writes to the buffer and may move it, and only afterwards does
    // the buffer belong to the caller to free.
    fclose(G_->report);
    free(output_);
  }

  // A class record of file `file` at `line`; `inheritance` null for none.
  void add(const char* name, const char* inheritance, const std::string* file, int line) {
    auto r = std::make_unique<MetricRecord>();
    r->name = name;
    r->has_inheritance = inheritance != nullptr;
    if (inheritance != nullptr) r->inheritance = inheritance;
    r->file_name = file;
    r->line = line;
    G_->class_list.insert(SortKey::kAppend, std::move(r));
  }
  // Square is added before Circle, so a report listing Circle first shows that children are sorted
  // and not left as added.
  void add_shapes() {
    add("Shape", nullptr, &shapes_, 1);
    add("Square", "Shape", &shapes_, 9);
    add("Circle", "Shape", &shapes_, 5);
  }

  // The stream brings output_ and size_ up to date only on a flush or close. The result holds
  // everything since the test began, so a second report follows the first.
  std::string output() {
    fflush(G_->report);
    return std::string(output_, size_);
  }

  GlobalData& G() { return *G_; }

  std::unique_ptr<GlobalData> G_;
  // Records point at these names instead of copying them, so they are members that last as long as
  // the test.
  const std::string shapes_ = "shapes.cpp";
  const std::string other_ = "src/other.cpp";
  // Set by the memory stream, which allocates the buffer with malloc.
  char* output_ = nullptr;
  size_t size_ = 0;
};

TEST_F(TreeReport, NothingWithoutClasses) {
  // An empty class list returns before the title and legend are written, with all figures zero.
  TreeStatistics s = print_inheritance_tree(G());
  EXPECT_EQ("", output());
  EXPECT_EQ(0, s.class_total);
}

TEST_F(TreeReport, Text) {
  add_shapes();
  print_inheritance_tree(G());
  // Both averages come to 0.67: the depths 0 + 1 + 1 and the child counts 2 + 0 + 0 are each 2,
  // over 3 classes. The figures are padded to six characters, hence the two blanks after them.
  EXPECT_EQ(kDashes + kTitle + kLegend +
                "\n  + Shape [D0.C2]\n"
                "    - Circle [D1.C0]\n"
                "    - Square [D1.C0]\n" +
                kShapeFigures,
            output());
}

TEST_F(TreeReport, Html) {
  G().opt.html = 1;
  // Only red is changed, which shows that the colour comes from the settings; blue and green keep
  // their defaults. A root line ends in <br> without a newline, so the first child follows on the
  // same output line.
  G().cfg.html_red_color = "#FF0000";
  add_shapes();
  print_inheritance_tree(G());
  EXPECT_EQ(kDashes + "<FONT COLOR=BROWN><B>" + kTitle + "</B></FONT>" + kLegend +
                "\n  <B>+ <FONT COLOR=#FF0000>Shape</FONT></B> [<FONT COLOR=BLUE>D0</FONT>.<FONT "
                "COLOR=GREEN>C2</FONT>]<br>"
                "    <B>-</B> Circle [<FONT COLOR=BLUE>D1</FONT>.<FONT COLOR=GREEN>C0</FONT>]\n"
                "    <B>-</B> Square [<FONT COLOR=BLUE>D1</FONT>.<FONT COLOR=GREEN>C0</FONT>]\n"
                "\n"
                "  <B>Total Classes        :</B> 3\n"
                "  <B>Total Base Classes   :</B> 1\n"
                "  <B>Total Derived Classes:</B> 2\n"
                "  <B>Derived/Based Ratio  :</B> 2.00  \n"
                "\n"
                "  <B>Maximum Depth of Inheritance:</B> 1\n"
                "  <B>Average Depth of Inheritance:</B> 0.67  \n"
                "\n"
                "  <B>Maximum Number of Child Classes:</B> 2\n"
                "  <B>Average Number of Child Classes:</B> 0.67  \n",
            output());
}

// CSV has no title and no lost-children section; -H changes nothing in it.
TEST_F(TreeReport, Csv) {
  G().opt.csv_output = 1;
  G().opt.html = 1;
  add_shapes();
  // A parent ending in ':' is never made a root, so this class stays lost. The figures count
  // placed nodes only and remain those of the three shapes.
  add("Lost", "Gone:", &shapes_, 12);
  print_inheritance_tree(G());
  EXPECT_EQ(kLegend +
                "\n  + Shape, [D0.C2]\n"
                "    - Circle, [D1.C0]\n"
                "    - Square, [D1.C0]\n" +
                kShapeFigures,
            output());
}

// A name holding a comma would split its CSV line into more fields: the
// whole first field, indent and marker included, is quoted.
TEST_F(TreeReport, CsvQuotesANameHoldingAComma) {
  G().opt.csv_output = 1;
  add("Box", "Holder<int, long>", &shapes_, 3);
  // The base list holds a "<", so it is one parent, rooted because no class declares it. Box,
  // printed between the two quoted names, stays bare: quoting is decided name by name.
  add("Pair<A,B>", "Holder<int, long>", &shapes_, 7);
  print_inheritance_tree(G());
  EXPECT_NE(std::string::npos, output().find("\n\"  + Holder<int, long>\", [D0.C2]\n"
                                             "    - Box, [D1.C0]\n"
                                             "\"    - Pair<A,B>\", [D1.C0]\n"));
}

TEST_F(TreeReport, DuplicateRootsAndParentsNotFound) {
  add("A", nullptr, &shapes_, 1);
  // The same name in another file is still a duplicate, as roots are matched by name alone. The
  // message precedes the tree because it is printed before the forest is walked.
  add("A", nullptr, &other_, 3);
  add("Lost", "Gone:", &shapes_, 12);
  add("Stray", "ns.", &other_, 4);
  TreeStatistics s = print_inheritance_tree(G());
  EXPECT_EQ(kDashes + kTitle + kLegend + "**** Duplicate Root Node: A - Inheritance (null)\n" +
                "\n  + A [D0.C0]\n"
                "\n"
                "  Total Classes        : 1\n"
                "  Total Base Classes   : 1\n"
                "  Total Derived Classes: 0\n"
                "  Derived/Based Ratio  : 0.00  \n"
                "\n"
                "  Maximum Depth of Inheritance: 0\n"
                "  Average Depth of Inheritance: 0.00  \n"
                "\n"
                "  Maximum Number of Child Classes: 0\n"
                "  Average Number of Child Classes: 0.00  \n" +
                kDashes + std::string(17, ' ') + "~~ Parents Not Found - Inheritance Tree ~~\n" +
                "\nLost Child Node: Lost  Parent: Gone:\n"
                "Lost Child Node: Stray  Parent: ns.\n",
            output());
  // Neither the duplicate nor the two lost classes are counted.
  EXPECT_EQ(1, s.class_total);
}

// In HTML a name holding a template argument list is escaped, as every
// other report escapes class names.
TEST_F(TreeReport, HtmlNamesAreEscaped) {
  G().opt.html = 1;
  add("W", "Holder<int, A&B>", &shapes_, 2);
  // The final ':' keeps this class lost, so that the lost-children section has a name to escape as
  // well.
  add("L", "T<X>:", &shapes_, 3);
  print_inheritance_tree(G());
  std::string out = output();
  EXPECT_NE(std::string::npos,
            out.find("<B>+ <FONT COLOR=RED>Holder&lt;int, A&amp;B&gt;</FONT></B>"));
  EXPECT_NE(std::string::npos, out.find("<B>Lost Child Node</B>: L  Parent: T&lt;X&gt;:\n"));
}

// -Tp walks the tree without a line of output, so that its notices reach
// the quality profile; they are recorded with each class's file and line.
TEST_F(TreeReport, ProfileWalkIsSilentAndRecordsNotices) {
  G().opt.total_profile = G().opt.notice_listing = G().opt.totals_only = 1;
  G().opt.rpt_notices = 1;
  // A limit is exceeded only by a larger value. C at depth 2 raises #40 and A with children B and
  // D raises #41, while B, at depth 1 with one child, raises neither.
  G().cfg.max_inheritance_depth = 1;
  G().cfg.max_child_classes = 1;
  add("A", nullptr, &shapes_, 1);
  add("A", nullptr, &shapes_, 2);
  add("B", "A", &shapes_, 3);
  add("C", "B", &other_, 7);
  add("D", "A", &shapes_, 4);
  add("Lost", "Gone:", &shapes_, 12);
  TreeStatistics s = print_inheritance_tree(G());
  // Checked before the summary below writes to the same stream.
  EXPECT_EQ("", output());
  EXPECT_EQ(4, s.class_total);
  EXPECT_EQ(1, G().notice_counts[40]);
  EXPECT_EQ(1, G().notice_counts[41]);
  ASSERT_EQ(2, G().notice_list.count());
  print_notice_summary(G());
  std::string out = output();
  EXPECT_NE(std::string::npos,
            out.find("  shapes.cpp - Notice #41: Line 1, Number of derived classes exceeds the "
                     "specified maximum 1 \n"));
  EXPECT_NE(std::string::npos,
            out.find("  src/other.cpp - Notice #40: Line 7, Depth of the Inheritance Tree "
                     "exceeds the maximum 1 \n"));
}

// The default limits: depth 4 and 10 children. A chain of six classes fires
// #40 once, for the class at depth 5; eleven children fire #41 for their
// base. With notices requested the message follows the class's line.
TEST_F(TreeReport, NoticeThresholds) {
  G().opt.rpt_notices = 1;
  const char* chain[] = {"C0", "C1", "C2", "C3", "C4", "C5"};
  add("C0", nullptr, &shapes_, 1);
  for (int i = 1; i < 6; ++i)
    add(chain[i], chain[i - 1], &shapes_, i + 1);
  add("Base", nullptr, &other_, 20);
  std::vector<std::string> kids;
  for (int i = 0; i < 11; ++i)
    kids.push_back("K" + std::to_string(i));
  // Ten children equal the limit and raise nothing; the eleventh is held back for the second
  // report.
  for (int i = 0; i < 10; ++i)
    add(kids[i].c_str(), "Base", &other_, 30 + i);
  print_inheritance_tree(G());
  EXPECT_EQ(1, G().notice_counts[40]);
  EXPECT_EQ(0, G().notice_counts[41]) << "ten children are within the limit";
  EXPECT_NE(std::string::npos,
            output().find("            - C5 [D5.C0]\n"
                          "\n    NOTICE #40: Line 6, The depth of the inheritance tree is\n"
                          "           greater than the specified maximum value, 4.  This\n"));

  add(kids[10].c_str(), "Base", &other_, 40);
  // Builds a new forest from the longer list. Its text is appended to the first report's, but only
  // this one can hold a Base line with C11.
  print_inheritance_tree(G());
  EXPECT_EQ(1, G().notice_counts[41]);
  EXPECT_NE(std::string::npos,
            output().find("  + Base [D0.C11]\n"
                          "\n    NOTICE #41: Line 20, The number of direct child classes\n"));
}

// A chain of 100,000 classes, a cycle and a class deriving from itself are
// walked to the end without deep recursion.
TEST_F(TreeReport, LongChainCycleAndSelfDerivation) {
  G().opt.total_profile = 1;
  constexpr int kLength = 100000;
  std::vector<std::string> names;
  for (int i = 0; i < kLength; ++i)
    names.push_back("C" + std::to_string(i));
  add(names[0].c_str(), nullptr, &shapes_, 1);
  for (int i = 1; i < kLength; ++i)
    add(names[i].c_str(), names[i - 1].c_str(), &shapes_, i + 1);
  // P and Q end up as P, Q, P at depths 0, 1 and 2, and S as a root with itself as child: 3 + 2
  // nodes beyond the chain, adding 1 + 2 + 1 to the depth sum.
  add("P", "Q", &other_, 1);
  add("Q", "P", &other_, 2);
  add("S", "S", &other_, 3);
  TreeStatistics s = print_inheritance_tree(G());
  EXPECT_EQ(kLength + 3 + 2, s.class_total);
  EXPECT_EQ(kLength - 1, s.max_depth);
  // The chain alone sums to 4,999,950,000, more than 32 bits hold, so the product is formed in 64
  // bits.
  EXPECT_EQ(int64_t{kLength} * (kLength - 1) / 2 + 1 + 2 + 1, s.depth_sum);
  // Depths 5 to 99,999 exceed the default limit of 4, which is 99,995 classes; the cycle and S
  // stay below it.
  EXPECT_EQ(kLength - 1 - 4, G().notice_counts[40]);
}

}  // namespace
}  // namespace kdl
