// The built-in manual printed by -h, and the man page made from it.
#pragma once

#include <cstdio>

namespace kdl {

struct GlobalData;

/// Prints the whole manual on the report stream and ends with status 1.
[[noreturn]] void print_help(GlobalData& G);

/// Prints "kdl <version>" and ends with status 0.
[[noreturn]] void print_version(GlobalData& G);

/// Writes the manual as a man page (section 1) to `out`.
void write_man_page(FILE* out);

}  // namespace kdl
