// What a random access costs as the memory it spans grows, the macro name
// set's case: its big table is 32 MiB, and each new name reads one random
// line of it.
//
//  - chase: a pointer chase over N lines, packed (64 bytes apart) or one per
//    page (4 KiB + 64 bytes apart). Both read the same number of lines, so
//    the difference is the cost of finding the page (a TLB miss and its page
//    walk), not of the line.
//  - probes: 4 million increments of random 8-byte slots of a table, each
//    slot fetched 16 probes ahead, as the set files its names.
//
// Build: g++ -O2 -std=c++17 bench/page_walk.cc -o /tmp/page_walk
// Run:   /tmp/page_walk
#include <sys/mman.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr size_t kHugePage = size_t{2} << 20;

// Zeroed memory on huge pages where the kernel gives them, as the set's.
char* huge_block(size_t bytes) {
  void* p = nullptr;
  if (posix_memalign(&p, kHugePage, bytes) != 0) {
    perror("posix_memalign");
    exit(1);
  }
  madvise(p, bytes, MADV_HUGEPAGE);
  memset(p, 0, bytes);
  return static_cast<char*>(p);
}

double ns_since(Clock::time_point start, size_t steps) {
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / steps;
}

// Nanoseconds per step of a chase through `lines` lines `stride` bytes apart.
double chase(char* base, size_t lines, size_t stride, std::mt19937& rng) {
  std::vector<size_t> order(lines);
  for (size_t k = 0; k < lines; ++k)
    order[k] = k;
  std::shuffle(order.begin(), order.end(), rng);
  for (size_t k = 0; k < lines; ++k) {
    char* next = base + order[(k + 1) % lines] * stride;
    memcpy(base + order[k] * stride, &next, sizeof next);
  }
  char* p = base + order[0] * stride;
  constexpr size_t kSteps = 4000000;
  Clock::time_point start = Clock::now();
  for (size_t s = 0; s < kSteps; ++s)
    memcpy(&p, p, sizeof p);
  double ns = ns_since(start, kSteps);
  if (p == nullptr) puts("");  // keeps the chase
  return ns;
}

// Nanoseconds per probe of a table of `slots` slots, homes fetched ahead.
double probes(const std::vector<uint64_t>& hashes, size_t slots) {
  uint64_t* table = reinterpret_cast<uint64_t*>(huge_block(slots * sizeof(uint64_t)));
  int shift = 64 - __builtin_ctzll(slots);
  constexpr size_t kAhead = 16;
  uint64_t sum = 0;
  Clock::time_point start = Clock::now();
  for (size_t k = 0; k < hashes.size(); ++k) {
    if (k + kAhead < hashes.size()) __builtin_prefetch(&table[hashes[k + kAhead] >> shift]);
    sum += table[hashes[k] >> shift]++;
  }
  double ns = ns_since(start, hashes.size());
  free(table);
  if (sum == 1) puts("");
  return ns;
}

}  // namespace

int main() {
  std::mt19937 rng(1);
  constexpr size_t kPageStride = 4096 + 64;
  char* base = huge_block(size_t{128} << 20);
  puts("chase: ns per step");
  puts("  lines   packed (span)           one a page (span)");
  for (size_t lines : {512, 1024, 2048, 4096, 8192, 16384}) {
    double packed = chase(base, lines, 64, rng);
    double paged = chase(base, lines, kPageStride, rng);
    printf("  %5zu   %5.1f (%6zu KiB)      %5.1f (%6zu KiB)\n", lines, packed, lines * 64 / 1024,
           paged, lines * kPageStride / 1024);
  }
  free(base);

  std::vector<uint64_t> hashes(4000000);
  uint64_t x = 88172645463325252ull;
  for (uint64_t& h : hashes) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    h = x;
  }
  puts("probes: ns per probe, homes fetched 16 ahead");
  for (size_t mib : {1, 4, 8, 16, 32, 64}) {
    size_t slots = (mib << 20) / sizeof(uint64_t);
    printf("  table %2zu MiB: %5.1f\n", mib, probes(hashes, slots));
  }
}
