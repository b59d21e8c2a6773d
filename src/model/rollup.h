// Rolling function and class metrics up into their classes and namespaces.
#pragma once

#include <string>

namespace kdl {

struct GlobalData;

/// Which lists the project reports rolled into the namespaces.
struct NamespaceRollups {
  bool functions = false, classes = false, interfaces = false;
  bool namespaces_reported = false;  ///< the namespace report printed the result
};
struct Metrics;
struct FunctionRecord;
struct MetricRecord;

/// Adds the values of the function `function_name`, closed at `line` at class
/// depth `depth` (-1 outside classes), to its class and each enclosing class,
/// found by cutting the name at its separators ("Add_Func2Class").
void add_function_to_class(GlobalData& G, const std::string& function_name, bool java, int depth,
                           int line, const Metrics& values);

/// Adds a class record to the namespace its qualified name starts with.
void add_class_to_namespace(const MetricRecord& record, GlobalData& G);

/// Adds a function record named "N::f" to namespace N.
void add_function_to_namespace(const FunctionRecord& record, GlobalData& G);

/// Rolls up what the project reports of this run did not, so that the
/// namespaces hold what a full report would show. Once the namespace report
/// has printed them they are left as printed.
void complete_namespace_rollups(GlobalData& G);

}  // namespace kdl
