// Locating the directory that holds kdl.cfg and kdl_macro.cfg.
#pragma once

#include <string>
#include <string_view>

namespace kdl {

struct GlobalData;

/// Searches the program directory, the ZUZIDOD directory and the PATH for
/// kdl.cfg; returns the support directory (ending with a separator).
std::string locate_support_directory(const GlobalData& G);

/// The support directory followed by `file_name`.
std::string support_path(const std::string& directory, const char* file_name);

/// True when `path` is a regular file that can be opened for reading.
bool readable_file(const std::string& path);

/// Opens the support file `path` for reading; -1 when it is missing, cannot
/// be read or is not a regular file (errno is ENOENT only when missing).
int open_support_file(const std::string& path);

/// Creates the missing support file `path` whole from `text`: it is written
/// to a temporary file beside it and renamed into place, so that runs
/// starting together, a full disk or a killed process never leave half a
/// file for later runs to read. False when it could not be written.
bool create_support_file(const std::string& path, std::string_view text);

}  // namespace kdl
