// Building the ordered list of files to analyse: header files first, each
// group sorted by name.
#pragma once

#include <string>

namespace kdl {

struct GlobalData;

/// True when `extension` is in the comma, blank or tab separated `list`
/// (ignoring letter case when `ignore_case`).
bool allowed_extension(const std::string& extension, const std::string& list, bool ignore_case);

/// Builds `file_list` from the command-line words from `first_file` on;
/// returns its count. With -RL prints the list and ends the program.
int build_file_list(int first_file, GlobalData& G);

}  // namespace kdl
