/*
 * Checks how source lines are cut into numbered rows and how the title line is centred. Each row
 * case sets a narrow page on default settings and calls prepare_listing before numbered_rows,
 * because the margin in the expected text is built there. Both the text and the row count are
 * compared, as page breaks depend on the count.
 */
#include "utils/listing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "driver/global_data.h"

namespace kdl {
namespace {

/// One source line and the rows it prints on a 20-column page (13 columns
/// of source after the number) with a margin of two.
struct RowCase {
  const char* name;
  std::string line;
  long number;
  std::string rows;
  int row_count;
};

// Keeps test names readable in CTest.
void PrintTo(const RowCase& c, std::ostream* os) {
  *os << c.name;
}

class NumberedRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(NumberedRows, CutAtTheSourceWidth) {
  std::unique_ptr<GlobalData> G(new GlobalData);
  set_defaults(*G);
  // The prefix takes 7 of the 20 columns and leaves 13 for source, line end included. So the 28
  // characters of "three_pieces" are cut into 13, 13 and 2.
  G->cfg.print_line_length = 20;
  G->cfg.print_left_margin = 2;
  prepare_listing(*G);
  const RowCase& c = GetParam();
  int rows = 0;
  EXPECT_EQ(c.rows, numbered_rows(c.line, c.number, *G, rows));
  EXPECT_EQ(c.row_count, rows);
}

INSTANTIATE_TEST_SUITE_P(
    Listing, NumberedRows,
    ::testing::Values(RowCase{"short", "int a;\n", 1, "      1| int a;\n", 1},
                      RowCase{"exactly_the_width", "int abcdefg;\n", 12, "     12| int abcdefg;\n",
                              1},
                      RowCase{"one_over_the_width", "int abcdefgh;\n", 3,
                              "      3| int abcdefgh;\n       | \n", 2},
                      RowCase{"three_pieces", "0123456789abcdefghijklmnopq\n", 4,
                              "      4| 0123456789abc\n       | defghijklmnop\n       | q\n", 3},
                      RowCase{"no_line_end", "int d;", 5, "      5| int d;", 1},
                      RowCase{"six_digit_number", "x\n", 123456, "  123456| x\n", 1}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

TEST(PrepareListing, TitleCentredOnTheLineAfterTheMargin) {
  std::unique_ptr<GlobalData> G(new GlobalData);
  set_defaults(*G);
  G->cfg.page_header = "Odd";  // 80 / 2 - 3 / 2 + 5 = 43.5, rounded up
  prepare_listing(*G);
  EXPECT_EQ(std::string(44, ' ') + "Odd\n", G->listing.title_line);
  // The margin comes on top of the line length: 5 blanks, then 80 underscores, then the extra
  // empty line that sets the heavy rule apart.
  EXPECT_EQ("     " + std::string(80, '_') + "\n\n", G->listing.heavy_rule);
}

}  // namespace
}  // namespace kdl
