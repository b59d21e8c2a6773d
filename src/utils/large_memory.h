// Memory for the few blocks of a run that grow to megabytes: the macro
// names and their table, the pre-pass's file buffers and name lists, the
// project lists. Each page of fresh memory costs a fault on first touch;
// backed by 2 MiB pages, such a block costs one fault per 2 MiB instead of
// one per 4 KiB, and a table read at random misses the TLB far less.
#pragma once

#include <cstddef>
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

}  // namespace kdl
