/*
 * Sums per-file counters and per-function measures into totals, and computes the ratios and
 * running extremes drawn from such values. The counter sum is generated from the header's list
 * macro, so a counter added there is summed here too. The nine measures are written out by hand,
 * so a new one needs its own line.
 */
#include "model/file_metrics.h"

#include <algorithm>

namespace kdl {

void FileMetrics::add(const FileMetrics& other) {
#define KDL_ADD_COUNTER(name) name += other.name;
  KDL_FILE_COUNTERS(KDL_ADD_COUNTER)
#undef KDL_ADD_COUNTER
}

double safe_ratio(int32_t a, int32_t b) {
  // The cast comes before the division, so 1 over 2 gives 0.5 rather than 0.
  return b > 0 ? static_cast<double>(a) / static_cast<double>(b) : 0.0;
}

double safe_ratio_real(double a, double b) {
  return b > 0 ? a / b : 0.0;
}

// `first` seeds only the minimum, so the maximum keeps a larger starting value. Values 5 then -2
// give minimum 5, then 0.
void track_min_max(int32_t value, int32_t& minimum, int32_t& maximum, bool first) {
  if (first || value < minimum) minimum = value;
  if (value > maximum) maximum = value;
  if (minimum < 0) minimum = 0;
}

void track_min_max_real(double value, double& minimum, double& maximum, bool first) {
  if (first || value < minimum) minimum = value;
  if (value > maximum) maximum = value;
  if (minimum < 0.0) minimum = 0.0;
}

void track_min_max(const Metrics& value, Metrics& minimum, Metrics& maximum, bool first) {
  track_min_max(value.params, minimum.params, maximum.params, first);
  track_min_max(value.loc, minimum.loc, maximum.loc, first);
  track_min_max(value.eloc, minimum.eloc, maximum.eloc, first);
  track_min_max(value.lloc, minimum.lloc, maximum.lloc, first);
  track_min_max(value.cyclo, minimum.cyclo, maximum.cyclo, first);
  track_min_max(value.comments, minimum.comments, maximum.comments, first);
  track_min_max(value.blanks, minimum.blanks, maximum.blanks, first);
  track_min_max(value.lines, minimum.lines, maximum.lines, first);
  track_min_max(value.returns, minimum.returns, maximum.returns, first);
}

void FunctionSummary::add(const Metrics& m) {
  sum += m;
  max.params = std::max(max.params, m.params);
  max.loc = std::max(max.loc, m.loc);
  max.eloc = std::max(max.eloc, m.eloc);
  max.lloc = std::max(max.lloc, m.lloc);
  max.cyclo = std::max(max.cyclo, m.cyclo);
  max.comments = std::max(max.comments, m.comments);
  max.blanks = std::max(max.blanks, m.blanks);
  max.lines = std::max(max.lines, m.lines);
  max.returns = std::max(max.returns, m.returns);
  // Kept apart because the maxima may come from different functions: params 5, returns 1, cyclo 1
  // and then 0, 1, 9 give 10 here, not 15.
  max_total = std::max(max_total, m.total_complexity());
}

}  // namespace kdl
