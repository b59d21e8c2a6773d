// The -b benchmark: elapsed wall-clock time and processing rates.
#pragma once

#include <cstdint>

namespace kdl {

struct GlobalData;

/// A millisecond process timer.
struct ProcessTimer {
  int64_t ticks_per_second = 1000;
  int64_t start_tick = 0;
  int64_t stop_tick = 0;
  double elapsed = 0.0;

  void start();
  void stop();
};

/// The benchmark report (nothing without -b); `lines` and `chars` are the
/// physical lines and characters processed.
void print_benchmark(const GlobalData& G, ProcessTimer& timer, int64_t lines, int64_t chars);

/// The timer's elapsed-time line alone.
void print_timer(const GlobalData& G, const ProcessTimer& timer);

}  // namespace kdl
