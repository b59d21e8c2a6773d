#include "driver/ordered_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace kdl {
namespace {

struct PoolCase {
  const char* name;
  size_t count;
  int threads;
  size_t chunk, window;
};

const PoolCase kPoolCases[] = {
    {"OneThreadOneItemAtATime", 50, 1, 1, 1},     {"TwoThreadsChunksOfFour", 103, 2, 4, 32},
    {"ChunkLongerThanTheList", 5, 2, 16, 64},     {"MoreThreadsThanItems", 3, 8, 1, 8},
    {"WindowSmallerThanTheChunks", 200, 3, 7, 2}, {"NoItems", 0, 2, 4, 8},
};

class OrderedPool : public ::testing::TestWithParam<PoolCase> {};

// Every item is worked on once, on a worker's own state, and taken in order.
TEST_P(OrderedPool, TakesEveryResultInOrder) {
  const PoolCase& c = GetParam();
  std::atomic<int> workers{0};
  std::vector<size_t> taken;
  size_t done = run_in_order<int, std::string>(
      c.count, c.threads, c.chunk, c.window, [&workers] { return workers++; },
      [](int& worker, size_t i, std::string& r) {
        r = std::to_string(i) + "@" + std::to_string(worker);
      },
      [&taken](size_t i, std::string& r) {
        EXPECT_EQ(std::to_string(i), r.substr(0, r.find('@')));
        taken.push_back(i);
        return true;
      });
  EXPECT_EQ(c.count, done);
  ASSERT_EQ(c.count, taken.size());
  for (size_t i = 0; i < taken.size(); ++i)
    EXPECT_EQ(i, taken[i]);
  EXPECT_EQ(c.threads, workers.load());
}

INSTANTIATE_TEST_SUITE_P(Shapes, OrderedPool, ::testing::ValuesIn(kPoolCases),
                         [](const ::testing::TestParamInfo<PoolCase>& info) {
                           return std::string(info.param.name);
                         });

// When the taker says stop, nothing after that item is taken, and the run
// ends (the threads are joined) with the number of items taken.
TEST(OrderedPoolStop, StopsAfterTheItemTheTakerRefuses) {
  for (size_t stop_at : {0u, 5u, 31u, 99u}) {
    std::vector<size_t> taken;
    size_t done = run_in_order<int, size_t>(
        100, 2, 8, 32, [] { return 0; }, [](int&, size_t i, size_t& r) { r = i; },
        [&](size_t i, size_t& r) {
          EXPECT_EQ(i, r);
          taken.push_back(i);
          return i != stop_at;
        });
    EXPECT_EQ(stop_at + 1, done);
    EXPECT_EQ(stop_at + 1, taken.size());
  }
}

}  // namespace
}  // namespace kdl
