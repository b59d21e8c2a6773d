// The Class Inheritance Tree report: the forest of all classes with the
// depth and direct-child count of each, its statistics, and notices #40/#41.
#pragma once

#include <cstdint>

namespace kdl {

struct GlobalData;

/// Figures gathered while the forest is walked.
struct TreeStatistics {
  int32_t class_total = 0, base_total = 0, derived_total = 0;
  int32_t max_depth = 0, max_children = 0;
  int64_t depth_sum = 0, children_sum = 0;  ///< wide: a long chain overflows 32 bits
};

/// Builds the forest from the class list in its current order and prints it
/// (silently with -Tp, which walks it only for the notices). Gives the
/// figures of the walk.
TreeStatistics print_inheritance_tree(GlobalData& G);

}  // namespace kdl
