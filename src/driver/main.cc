#include "driver/run.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#ifdef M_MMAP_THRESHOLD
  // The big blocks of a run (the macro table, the per-line lists, the buffers
  // of long files) grow by doubling and are freed as they grow. Left to its
  // default, the allocator soon puts such blocks in the heap, where each freed
  // one stays resident as a hole; mapped on their own, they go back to the
  // system when freed. On a whole kernel tree this is a third of the peak.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
  return kdl::run(argc, argv);
}
