// One source file of the per-file loop: opened, analysed line by line, then
// closed with its work-file line, its summaries and the roll-up of its
// counters. The analysis and the closing are apart, so that a file analysed
// on a worker can be closed by the merger in file order.
#pragma once

#include <string>

namespace kdl {

struct GlobalData;

/// Whether the per-file loop passes over `name` without a word.
bool skipped_file_name(const std::string& name);

/// Opens a source file for reading and records its size and modification
/// time; -1 (with the error printed) when it cannot be read as a file.
int open_source(const std::string& name, GlobalData& G);

/// Reads and analyses the open file: its header, every line, the end-of-file
/// checks and the file-level notices.
void analyse_file_lines(int fd, std::string& name, GlobalData& G);

/// The rest of the file: its work-file line, its summaries and trailer, and
/// the roll-up of its counters into the project totals with the reset of
/// every per-file state.
void close_file(std::string& name, GlobalData& G);

}  // namespace kdl
