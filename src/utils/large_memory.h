// Memory for the few blocks of a run that grow to megabytes: the macro
// names and their table, the pre-pass's file buffers and name lists, the
// project lists. Each page of fresh memory costs a fault on first touch;
// backed by 2 MiB pages, such a block costs one fault per 2 MiB instead of
// one per 4 KiB, and a table read at random misses the TLB far less.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace kdl {

/// Allocates `bytes` (throws std::bad_alloc when it cannot). Blocks of 2 MiB
/// and more are aligned to 2 MiB and asked to be backed by huge pages.
void* allocate_large(size_t bytes);
/// Frees a block of allocate_large.
void free_large(void* block);

/// A standard allocator over allocate_large.
template <typename T>
struct LargeAllocator {
  using value_type = T;

  LargeAllocator() = default;
  template <typename U>
  LargeAllocator(const LargeAllocator<U>&) {}

  T* allocate(size_t n) { return static_cast<T*>(allocate_large(n * sizeof(T))); }
  void deallocate(T* p, size_t) { free_large(p); }

  friend bool operator==(const LargeAllocator&, const LargeAllocator&) { return true; }
  friend bool operator!=(const LargeAllocator&, const LargeAllocator&) { return false; }
};

/// A vector whose storage may grow to megabytes.
template <typename T>
using LargeVector = std::vector<T, LargeAllocator<T>>;

/// A list of plain values that grows 2 MiB at a time and never moves what it
/// holds: a list of millions is neither copied nor held twice as it grows.
template <typename T>
class BlockList {
 public:
  void push_back(T value) {
    if (size_ == blocks_.size() * kBlockSize)
      blocks_.emplace_back(static_cast<T*>(allocate_large(kBlockSize * sizeof(T))));
    blocks_[size_ / kBlockSize][size_ % kBlockSize] = value;
    ++size_;
  }
  size_t size() const { return size_; }
  const T& operator[](size_t k) const { return blocks_[k / kBlockSize][k % kBlockSize]; }

 private:
  static constexpr size_t kBlockSize = (size_t{2} << 20) / sizeof(T);
  struct Free {
    void operator()(T* block) const { free_large(block); }
  };
  std::vector<std::unique_ptr<T[], Free>> blocks_;
  size_t size_ = 0;
};

}  // namespace kdl
