/*
 * Gets large blocks aligned for huge pages and leaves smaller ones to malloc; both kinds go back
 * through free.
 */
#include "utils/large_memory.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace kdl {

void* allocate_large(size_t bytes) {
  constexpr size_t kHugePage = size_t{2} << 20;
  void* p = nullptr;
  if (bytes >= kHugePage) {
    if (posix_memalign(&p, kHugePage, bytes) != 0) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    madvise(p, bytes, MADV_HUGEPAGE);
#endif
    return p;
  }
  // malloc(0) may return null, which would look like a failure.
  p = malloc(bytes == 0 ? 1 : bytes);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

void free_large(void* block) {
  free(block);
}

}  // namespace kdl
