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

}  // namespace
}  // namespace kdl
