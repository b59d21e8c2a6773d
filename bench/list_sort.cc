// Times the entity list on a large project: 500,000 function records built in
// name order and in LOC order, each then re-sorted by the other key.
//
// Build: g++ -O2 -std=c++17 -I src bench/list_sort.cc -o /tmp/list_sort
// Run:   /tmp/list_sort [records]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/metric_record.h"
#include "model/record_list.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Source {
  std::string name;
  int loc;
};

// Names like "module_0123::function_4567" with many repeats, LOC 1..400.
std::vector<Source> make_sources(int count) {
  // The fixed seed makes repeated runs of one build sort the same data, so their times can be
  // compared.
  std::mt19937 random(42);
  std::vector<Source> out;
  out.reserve(static_cast<size_t>(count));
  char name[64];
  for (int i = 0; i < count; ++i) {
    snprintf(name, sizeof name, "module_%04u::function_%04u",
             static_cast<unsigned>(random() % 2000), static_cast<unsigned>(random() % 5000));
    out.push_back({name, static_cast<int>(random() % 400) + 1});
  }
  return out;
}

double milliseconds_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The lists take over the records through unique_ptr, so two lists can't share one set. main calls
// this twice on the same sources to give both builds equal input.
std::vector<std::unique_ptr<kdl::MetricRecord>> make_records(const std::vector<Source>& sources) {
  std::vector<std::unique_ptr<kdl::MetricRecord>> out;
  out.reserve(sources.size());
  int line = 0;
  for (const Source& s : sources) {
    auto r = std::make_unique<kdl::MetricRecord>();
    r->name = s.name;
    r->loc = s.loc;
    // Numbered from 1 in creation order, so records that repeat a name or a LOC still differ here.
    r->line = ++line;
    out.push_back(std::move(r));
  }
  return out;
}

// Inserts every record with `key`; the first read settles the order, so it is
// timed too.
double build(kdl::EntityList& list, std::vector<std::unique_ptr<kdl::MetricRecord>> records,
             kdl::SortKey key) {
  // The clock starts after the records have been moved into the parameter and is read before that
  // vector is destroyed, so neither step counts.
  auto start = Clock::now();
  for (auto& r : records)
    list.insert(key, std::move(r));
  (void)list.records().size();
  return milliseconds_since(start);
}

double resort(kdl::EntityList& list, kdl::SortKey key) {
  auto start = Clock::now();
  // As in build, a read follows inside the timed span, so sorting put off until the first read is
  // counted.
  list.resort(key);
  (void)list.records().size();
  return milliseconds_since(start);
}

// 1 when the list is in the order of `key`.
bool in_order(kdl::EntityList& list, kdl::SortKey key) {
  const auto& r = list.records();
  for (size_t i = 1; i < r.size(); ++i) {
    // Names must not fall and LOC must not rise. Equal neighbours pass: LOC 400, 400, 12 is in
    // order, 12, 400 is not. A list of zero or one record passes too.
    if (key == kdl::SortKey::kName ? r[i - 1]->name > r[i]->name : r[i - 1]->loc < r[i]->loc)
      return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int count = argc > 1 ? atoi(argv[1]) : 500000;
  std::vector<Source> sources = make_sources(count);
  auto start = Clock::now();
  auto records_a = make_records(sources);
  auto records_b = make_records(sources);
  double t_make = milliseconds_since(start);
  auto total = Clock::now();
  // Processor time adds up over the threads of the process, so a figure well above the wall time
  // points to parallel work.
  std::clock_t cpu = std::clock();

  kdl::EntityList by_name, by_loc;
  double t_name = build(by_name, std::move(records_a), kdl::SortKey::kName);
  double t_loc = build(by_loc, std::move(records_b), kdl::SortKey::kLocDesc);
  // Must run before the re-sorts, which reorder these same lists. The checks fall inside the total
  // but outside the four single times.
  bool ok = in_order(by_name, kdl::SortKey::kName) && in_order(by_loc, kdl::SortKey::kLocDesc);
  double t_name_to_loc = resort(by_name, kdl::SortKey::kLocDesc);
  double t_loc_to_name = resort(by_loc, kdl::SortKey::kName);
  ok = ok && in_order(by_name, kdl::SortKey::kLocDesc) && in_order(by_loc, kdl::SortKey::kName);
  double t_total = milliseconds_since(total);
  double t_cpu = 1000.0 * static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;

  printf("records                      %d (made in %.1f ms, twice, not counted)\n", count, t_make);
  printf("build in name order          %8.1f ms\n", t_name);
  printf("build in LOC order           %8.1f ms\n", t_loc);
  printf("re-sort name list by LOC     %8.1f ms\n", t_name_to_loc);
  printf("re-sort LOC list by name     %8.1f ms\n", t_loc_to_name);
  printf("total                        %8.1f ms (processor time %.1f ms)\n", t_total, t_cpu);
  printf("orders %s\n", ok ? "correct" : "WRONG");
  // A wrong order also shows in the exit status, so a script can catch it without reading the
  // output.
  return ok ? 0 : 1;
}
