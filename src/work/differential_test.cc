/*
 * Checks the comparison, the time conversion and the percentages on values built in memory,
 * without reading work files or printing. The helpers fill the lists from short literals and turn
 * the resulting rows into plain values that can be compared field by field. Together the cases
 * cover the four file states, counts at the 32-bit limits, a negative and an overflowing time
 * span, and totals without a usable base.
 */
#include "work/differential.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kdl {
namespace {

// loc, eloc, lloc, cyclo, comments, blanks, lines
WorkEntry entry(const char* name, WorkCounts counts, int64_t size = 100, int64_t mtime = 1) {
  WorkEntry e;
  e.name = name;
  e.counts = counts;
  e.size = size;
  e.mtime = mtime;
  return e;
}

// The list owns its records, so each entry is copied to the heap and the vector stays untouched.
void fill(WorkList& list, const std::vector<WorkEntry>& entries) {
  for (const WorkEntry& e : entries)
    list.insert(SortKey::kName, std::make_unique<WorkEntry>(e));
}

struct Row {
  std::string name;
  const char* state;
  std::array<int64_t, 7> delta;
  float change;
};

// Keeps the order in which the list yields its rows, so the tests check the sorting as well.
std::vector<Row> rows_of(WorkRowList& rows) {
  std::vector<Row> out;
  for (const auto& r : rows.records())
    out.push_back({r->name, work_state_name(r->state), r->delta.columns(), r->eloc_change});
  return out;
}

TEST(WorkDifferential, StatesDeltasAndELocChange) {
  WorkList ancestor, latest;
  fill(ancestor, {
                     entry("same.c", {10, 8, 5, 2, 3, 1, 14}),
                     entry("touched.c", {10, 8, 5, 2, 3, 1, 14}, 100, 1),
                     entry("empty.h", {0, 0, 0, 0, 0, 1, 1}),
                     entry("gone.c", {20, 16, 9, 4, 2, 2, 24}, 500),
                     entry("grown.c", {10, 8, 5, 2, 3, 1, 14}),
                     entry("braces.c", {4, 0, 0, 1, 0, 0, 4}),
                 });
  // The entries stand in another order than in the ancestor list, so matching by position would
  // fail.
  fill(latest, {
                   entry("new.c", {7, 6, 4, 1, 1, 0, 8}, 90),
                   entry("grown.c", {14, 10, 7, 3, 3, 2, 19}),
                   entry("same.c", {10, 8, 5, 2, 3, 1, 14}),
                   entry("touched.c", {10, 8, 5, 2, 3, 1, 14}, 120, 99),
                   entry("empty.h", {0, 0, 0, 0, 0, 1, 1}),
                   entry("braces.c", {5, 1, 1, 1, 0, 0, 5}),
               });
  WorkRowList rows;
  WorkSums sums;
  compare_work_lists(ancestor, latest, rows, sums);
  std::vector<Row> got = rows_of(rows);
  // The expected rows are in name order, with the removed and the new file sorted among the
  // matched ones.
  std::vector<Row> want = {
      {"braces.c", "Mod", {1, 1, 1, 0, 0, 0, 1}, 100.0f},  // no ancestor eLOC
      {"empty.h", "Equ", {0, 0, 0, 0, 0, 0, 0}, 100.0f},   // unchanged, no eLOC
      {"gone.c", "Rem", {-20, -16, -9, -4, -2, -2, -24}, -100.0f},
      {"grown.c", "Mod", {4, 2, 2, 1, 0, 1, 5}, 25.0f},
      {"new.c", "New", {7, 6, 4, 1, 1, 0, 8}, 100.0f},
      {"same.c", "Equ", {0, 0, 0, 0, 0, 0, 0}, 0.0f},
      {"touched.c", "Equ", {0, 0, 0, 0, 0, 0, 0}, 0.0f},  // size and date differ only
  };
  // ASSERT ends the test on a size mismatch; the loop below indexes both vectors and would
  // otherwise read past the shorter one.
  ASSERT_EQ(want.size(), got.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(want[i].name);
    EXPECT_EQ(want[i].name, got[i].name);
    EXPECT_STREQ(want[i].state, got[i].state);
    EXPECT_EQ(want[i].delta, got[i].delta);
    EXPECT_FLOAT_EQ(want[i].change, got[i].change);
  }
  // The LOC column adds up as 10 + 10 + 0 + 20 + 10 + 4 = 54 here and as 7 + 14 + 10 + 10 + 0 + 5
  // = 46 for the latest, hence the delta of -8. The extra parentheses keep the macro from
  // splitting the braced list at its commas.
  EXPECT_EQ((std::array<int64_t, 7>{54, 40, 24, 11, 11, 6, 71}), sums.ancestor_totals.columns());
  EXPECT_EQ((std::array<int64_t, 7>{46, 33, 22, 9, 10, 5, 61}), sums.latest_totals.columns());
  EXPECT_EQ((std::array<int64_t, 7>{-8, -7, -2, -2, -1, -1, -10}), sums.delta_totals.columns());
  // touched.c grew from 100 to 120 bytes, gone.c took 500 away and new.c brought 90; the other
  // files kept their size.
  EXPECT_EQ(20 - 500 + 90, sums.size_delta);
}

TEST(WorkDifferential, ExtremeCountsDoNotOverflow) {
  WorkList ancestor, latest;
  fill(ancestor, {entry("a.c", {-2147483648LL, 0, 0, 0, 0, 0, 0}),
                  entry("b.c", {-2147483648LL, 0, 0, 0, 0, 0, 0})});
  fill(latest, {entry("a.c", {2147483647, 0, 0, 0, 0, 0, 0}),
                entry("b.c", {2147483647, 0, 0, 0, 0, 0, 0})});
  WorkRowList rows;
  WorkSums sums;
  compare_work_lists(ancestor, latest, rows, sums);
  // Each file goes from the lowest to the highest 32-bit value, a delta of 4294967295, and the two
  // add up to 8589934590. Neither the difference nor the sum would fit 32 bits.
  EXPECT_EQ(2 * 4294967295LL, sums.delta_totals.loc);
}

TEST(WorkDifferential, TimeBetweenSnapshots) {
  struct Case {
    int64_t elapsed;
    double hours, days, weeks, months;
  } cases[] = {
      {7 * 86400, 40.0, 5.0, 1.0, 0.25},
      {0, 0.0, 0.0, 0.0, 0.0},
      {-7 * 86400, -40.0, -5.0, -1.0, -0.25},  // a latest file older than the ancestor
      {28 * 86400, 160.0, 20.0, 4.0, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elapsed);
    // Only the difference matters to the result, so one fixed start serves all cases.
    WorkTimes t = work_times(1598356800, 1598356800 + c.elapsed);
    EXPECT_DOUBLE_EQ(static_cast<double>(c.elapsed), t.elapsed);
    EXPECT_NEAR(c.hours, t.hours, 1e-9);
    EXPECT_NEAR(c.days, t.days, 1e-9);
    EXPECT_NEAR(c.weeks, t.weeks, 1e-9);
    EXPECT_NEAR(c.months, t.months, 1e-9);
  }
  // The true difference is 2^64 - 1, about 1.84e19. A wrapped 64-bit subtraction would give -1 and
  // fail the check below.
  WorkTimes wide = work_times(INT64_MIN, INT64_MAX);  // the difference overflows 64 bits
  EXPECT_GT(wide.elapsed, 1.8e19);
}

// Columns with a positive base follow (latest - ancestor) / ancestor: 200 to 250 gives 25, 100 to
// 50 gives -50, and 300 to 0 gives -100. The columns starting at 0 and -5 must stay 0 whatever the
// latest value is.
TEST(WorkDifferential, PercentOfAZeroAncestorTotalIsZero) {
  std::array<double, 7> p =
      work_percents({200, 0, 100, -5, 10, 4, 300}, {250, 40, 50, 3, 10, 5, 0});
  EXPECT_DOUBLE_EQ(25.0, p[0]);
  EXPECT_DOUBLE_EQ(0.0, p[1]);  // ancestor 0
  EXPECT_DOUBLE_EQ(-50.0, p[2]);
  EXPECT_DOUBLE_EQ(0.0, p[3]);  // ancestor below 0
  EXPECT_DOUBLE_EQ(0.0, p[4]);
  EXPECT_DOUBLE_EQ(25.0, p[5]);
  EXPECT_DOUBLE_EQ(-100.0, p[6]);
}

}  // namespace
}  // namespace kdl
