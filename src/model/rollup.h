// Rolling function and class metrics up into their classes and namespaces.
#pragma once

namespace kdl {

struct GlobalData;
struct MetricRecord;

/// Values a function adds to the classes (and namespaces) that hold it.
struct FunctionValues {
  int loc = 0, eloc = 0, lloc = 0, comments = 0, blanks = 0, lines = 0;
  int cyclo = 0, params = 0, returns = 0;
};

/// Adds a closed function's values to its class and each enclosing class,
/// found by cutting the function name at its separators ("Add_Func2Class").
void add_function_to_class(const FunctionValues& values, GlobalData& G);

/// Adds a class record to the namespace its qualified name starts with.
void add_class_to_namespace(const MetricRecord& record, GlobalData& G);

/// Adds a function record named "N::f" to namespace N.
void add_function_to_namespace(const MetricRecord& record, GlobalData& G);

}  // namespace kdl
