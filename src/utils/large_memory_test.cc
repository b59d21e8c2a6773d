#include "utils/large_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace kdl {
namespace {

TEST(LargeMemory, BigBlocksAreAlignedToHugePages) {
  constexpr size_t kHugePage = size_t{2} << 20;
  for (size_t bytes : {kHugePage, 3 * kHugePage + 1}) {
    void* block = allocate_large(bytes);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % kHugePage, 0u) << bytes;
    memset(block, 0x5A, bytes);  // all of it is ours to write
    free_large(block);
  }
}

TEST(LargeMemory, VectorKeepsItsElementsAcrossTheHugePageSize) {
  LargeVector<uint32_t> numbers;
  for (uint32_t k = 0; k < 1'000'000; ++k)  // grows from small blocks to 4 MiB
    numbers.push_back(k * 7);
  for (uint32_t k = 0; k < numbers.size(); k += 4999)
    ASSERT_EQ(numbers[k], k * 7);
  EXPECT_EQ(numbers.back(), 999'999u * 7);
}

TEST(LargeMemory, BlockListKeepsItsValuesInPlaceAcrossBlocks) {
  BlockList<uint32_t> numbers;
  EXPECT_EQ(numbers.size(), 0u);
  numbers.push_back(11);
  const uint32_t* first = &numbers[0];
  for (uint32_t k = 1; k < 1'500'000; ++k)  // three blocks of 2 MiB
    numbers.push_back(k * 7);
  EXPECT_EQ(first, &numbers[0]);  // never moved
  ASSERT_EQ(numbers.size(), 1'500'000u);
  EXPECT_EQ(numbers[0], 11u);
  for (uint32_t k = 1; k < numbers.size(); k += 4999)
    ASSERT_EQ(numbers[k], k * 7);
  EXPECT_EQ(numbers[524'287], 524'287u * 7);  // the last of the first block
  EXPECT_EQ(numbers[524'288], 524'288u * 7);
}

}  // namespace
}  // namespace kdl
