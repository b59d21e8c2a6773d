// Building the ordered list of files to analyse: from the command line, a
// directory walk (-r) or a file list (-F, which may also name a workspace or
// project file); header files first, each group sorted by name.
#pragma once

#include <cstdio>
#include <string>

namespace kdl {

struct GlobalData;

/// True when `extension` is in the comma, blank or tab separated `list`
/// (ignoring letter case when `ignore_case`).
bool allowed_extension(const std::string& extension, const std::string& list, bool ignore_case);

/// True when the extension of `name` is one of the allowed source extensions.
bool is_source_name(const std::string& name, const GlobalData& G);

/// Opens a file list, workspace or project file for reading and remembers
/// which file it is, so that the report is never written over it.
FILE* open_list_file(const std::string& name, GlobalData& G);

/// Adds the files below `start` whose extension is in `extensions` (separated
/// by blanks, commas, dots or '*'), named by their absolute paths; only `start`
/// itself with -Rd. Symbolic links to directories are not followed. The
/// process's current directory becomes `start`, so that later relative names
/// are found from there. Returns 0 when `start` could be entered but not
/// listed, else 1.
int walk_directory(const std::string& start, const std::string& extensions, GlobalData& G);

/// Builds `file_list` from the command-line words from `first_file` on, the
/// -r walk or the -F list; returns its count. With -RL prints the list and
/// ends the program.
int build_file_list(int first_file, GlobalData& G);

}  // namespace kdl
