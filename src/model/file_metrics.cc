#include "model/file_metrics.h"

namespace kdl {

void FileMetrics::add(const FileMetrics& other) {
#define KDL_ADD_COUNTER(name) name += other.name;
  KDL_FILE_COUNTERS(KDL_ADD_COUNTER)
#undef KDL_ADD_COUNTER
}

double safe_ratio(int32_t a, int32_t b) {
  return b > 0 ? static_cast<double>(a) / static_cast<double>(b) : 0.0;
}

double safe_ratio_real(double a, double b) {
  return b > 0 ? a / b : 0.0;
}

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

}  // namespace kdl
