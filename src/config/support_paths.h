// Locating the directory that holds kdl.cfg and kdl_macro.cfg.
#pragma once

#include <string>

namespace kdl {

struct GlobalData;

/// Searches the program directory, the ZUZIDOD directory and the PATH for
/// kdl.cfg; returns the support directory (ending with a separator).
std::string locate_support_directory(const GlobalData& G);

/// The support directory followed by `file_name`.
std::string support_path(const std::string& directory, const char* file_name);

/// True when `path` is a file that can be opened for reading.
bool readable_file(const std::string& path);

}  // namespace kdl
