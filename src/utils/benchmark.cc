/*
 * Measures elapsed time in milliseconds and turns it into a report of seconds and processing
 * rates. A caller starts the timer before the work; print_benchmark stops it itself, so the time
 * spent printing the report is not counted.
 */
#include "utils/benchmark.h"

#include <chrono>

#include "driver/global_data.h"
#include "report/framing.h"
#include "report/output.h"

namespace kdl {

namespace {

int64_t now_ms() {
  using namespace std::chrono;
  // The steady clock is not moved by changes to the system time; its starting point is arbitrary,
  // so only differences between two readings mean anything.
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void ProcessTimer::start() {
  ticks_per_second = 1000;
  stop_tick = 0;
  elapsed = 0.0;
  start_tick = now_ms();
}

void ProcessTimer::stop() {
  stop_tick = now_ms();
  elapsed = static_cast<double>(stop_tick - start_tick) / static_cast<double>(ticks_per_second);
  // Two readings within one millisecond give 0, which the rates would divide by; with this floor,
  // 50 lines report 50000 lines/s.
  if (elapsed < 0.001) elapsed = 0.001;
}

void print_timer(const GlobalData& G, const ProcessTimer& timer) {
  print(G, "  Process Timer\n  -------------------------------\n  Elapsed Time   : %12.3f s\n",
        timer.elapsed);
}

void print_benchmark(const GlobalData& G, ProcessTimer& timer, int64_t lines, int64_t chars) {
  if (!G.opt.benchmark) return;
  timer.stop();
  print(G, "  %s%s\n\n", kUnderscores36, kUnderscores36);
  print_centered(G, "~~ Performance Benchmark ~~");
  print(G,
        "\n  A process benchmark has been determined for this metrics analysis.\n"
        "  The elapsed time for processing is effected by the I/O response of\n"
        "  standard out or the redirection device.  The fastest KDL benchmarks\n"
        "  result from redirecting the output to a file on a local file system.\n"
        "  The benchmark is intended for comparative purposes and is not designed\n"
        "  to yield a definitive result.\n\n");
  print_timer(G, timer);
  if (lines > 0) {
    print(G,
          "\n  Performance Benchmark: %.0f Physical Lines Processed/s\n"
          "                       : %.0f Characters Parsed/s\n\n",
          static_cast<double>(lines) / timer.elapsed, static_cast<double>(chars) / timer.elapsed);
  }
}

}  // namespace kdl
