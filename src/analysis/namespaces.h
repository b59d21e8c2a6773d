// C++ namespaces and Java packages: they qualify the names of the functions
// and classes inside them. Only one is open at a time.
#pragma once

#include <string>

#include "analysis/scan_line.h"

namespace kdl {

struct GlobalData;

/// `namespace` in a C++ file, the word ending at `end`.
void namespace_keyword(GlobalData& G, const ScanLine& L, int end);
/// `package` in a Java file, the word ending at `end`.
void package_keyword(GlobalData& G, const ScanLine& L, int end);
/// The first '(' after a namespace began: its members are found at depth 0.
void namespace_open_paren(GlobalData& G);
/// '}' : a C++ namespace ends with its own brace.
void namespace_close_brace(GlobalData& G);
/// End of a Java file: the package closes.
void close_package(GlobalData& G);
/// A function name as qualified by the open namespace or package.
void qualify_with_namespace(GlobalData& G, std::string& name);

}  // namespace kdl
