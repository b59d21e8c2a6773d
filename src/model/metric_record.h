// The records kept for every function, class, interface, namespace and
// package of a run.
#pragma once

#include <cstdint>
#include <string>

#include "model/metrics.h"
#include "model/record_list.h"

namespace kdl {

/// The value of `metrics` that a descending sort key orders by; 0 for the others.
inline int64_t sort_metric(const Metrics& metrics, SortKey key) {
  switch (key) {
    case SortKey::kLocDesc:
      return metrics.loc;
    case SortKey::kElocDesc:
      return metrics.eloc;
    case SortKey::kLlocDesc:
      return metrics.lloc;
    case SortKey::kCycloDesc:
      return metrics.cyclo;
    default:
      return 0;
  }
}

/// Metrics of one function. A whole kernel tree has hundreds of thousands of
/// them, all kept until the project reports, so the record holds only what a
/// function has.
struct FunctionRecord {
  std::string name;
  const std::string* file_name = nullptr;  ///< points into the file list
  Metrics metrics;
  int32_t line = 0;

  int64_t metric(SortKey key) const { return sort_metric(metrics, key); }
};

using FunctionList = RecordList<FunctionRecord>;

/// Metrics of one class, interface, namespace or package.
struct MetricRecord {
  std::string name;
  std::string inheritance;  ///< base-class list text; empty when absent
  bool has_inheritance = false;
  const std::string* file_name = nullptr;  ///< points into the file list
  Metrics metrics;
  float function_count = 0.0f;
  int32_t methods_public = 0, methods_protected = 0, methods_private = 0;
  int32_t attributes_public = 0, attributes_protected = 0, attributes_private = 0;
  int32_t nested = 0;  ///< nested flag (classes) or class count (namespaces)
  int32_t line = 0;

  int64_t metric(SortKey key) const { return sort_metric(metrics, key); }
  int32_t methods() const { return methods_public + methods_protected + methods_private; }
  int32_t attributes() const {
    return attributes_public + attributes_protected + attributes_private;
  }
  /// The functions of a namespace as its reports count them: the truncated
  /// function count, raised to the methods of its classes when those are more.
  int32_t namespace_functions() const {
    int32_t functions = static_cast<int32_t>(function_count);
    return methods() > functions ? methods() : functions;
  }
};

using EntityList = RecordList<MetricRecord>;

}  // namespace kdl
