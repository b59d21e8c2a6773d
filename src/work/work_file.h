// The work file: a dated text snapshot of the LOC metrics of every source
// file of a run. Its name, its line format and its reader.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "model/record_list.h"

namespace kdl {

struct GlobalData;

/// The seven line metrics kept per source file (also their sums and deltas).
struct WorkCounts {
  int64_t loc = 0, eloc = 0, lloc = 0, cyclo = 0, comments = 0, blanks = 0, lines = 0;

  /// The values in report column order: LOC, eLOC, lLOC, cyclomatic,
  /// comment lines, blank lines, lines.
  std::array<int64_t, 7> columns() const {
    return {loc, eloc, lloc, cyclo, comments, blanks, lines};
  }
  WorkCounts& operator+=(const WorkCounts& other);
  WorkCounts operator-(const WorkCounts& other) const;
  bool operator==(const WorkCounts& other) const { return columns() == other.columns(); }
};

/// One source file of a work file.
struct WorkEntry {
  std::string name;
  int64_t mtime = 0;  ///< modification time, seconds since 1970
  int64_t size = 0;   ///< bytes
  WorkCounts counts;
  bool matched = false;  ///< found in the other snapshot of a differential
  int64_t metric(SortKey) const { return 0; }
};

using WorkList = RecordList<WorkEntry>;

/// A source-file line read back, or why it could not be.
struct ParsedWorkLine {
  WorkEntry entry;
  const char* error = nullptr;  ///< null when the line was read
};

/// Splits one source-file line (its line end may be present): the file name,
/// which may hold spaces, then nine whole numbers: modification time, size,
/// LOC, eLOC, comment lines, blank lines, lines, lLOC and cyclomatic
/// complexity. Counts must fit 32 bits and not be negative.
ParsedWorkLine parse_work_line(std::string_view line);

/// The source-file line of `entry`, with its line end.
std::string format_work_line(const WorkEntry& entry);

/// The first four lines of a work file created at `created`.
std::string work_file_heading(int64_t created);

/// "kdMMDDCC.YY" for the local date `date`.
std::string work_file_name_for(const tm& date);

/// `file_name` in the directory `location` when the location is usable (it
/// begins with a letter, a digit, '.' or '/'), else `file_name` alone.
std::string in_work_location(const std::string& location, const std::string& file_name);

/// The last-work file "workfile.dat" of a -w or -W run.
std::string last_work_file_name(const GlobalData& G);

/// Reads the work file `name` into `list` (ordered by file name) and its
/// creation time into `created`. Lines that are not source-file lines are
/// reported on standard error and skipped. False, with the reason printed,
/// when the file cannot be read as a work file.
bool load_work_file(const std::string& name, int64_t& created, WorkList& list, const GlobalData& G);

}  // namespace kdl
