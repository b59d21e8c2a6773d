// The Source Code Work Analysis: the work done between two work files, per
// source file, in sums, as productivity over the time between them, and in
// the totals of both snapshots.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/record_list.h"
#include "work/work_file.h"

namespace kdl {

struct GlobalData;

/// What happened to a source file between the two snapshots.
enum class WorkState : int32_t { kEqual = 1, kRemoved = 2, kModified = 3, kNew = 4 };

/// One row of the differential: a source file with its state and deltas.
struct WorkRow {
  std::string name;
  int64_t mtime = 0;       ///< from the latest entry, or the ancestor's for a removed file
  int64_t size_delta = 0;  ///< bytes
  WorkCounts delta;
  float eloc_change = 0.0f;  ///< percent
  WorkState state = WorkState::kEqual;
  int64_t metric(SortKey) const { return 0; }
};

using WorkRowList = RecordList<WorkRow>;

/// The sums of one differential.
struct WorkSums {
  WorkCounts ancestor_totals, latest_totals, delta_totals;
  int64_t size_delta = 0;
};

/// The time between two snapshots in working units: eight-hour days, five
/// days a week, four weeks a month.
struct WorkTimes {
  double elapsed = 0.0;  ///< seconds
  double hours = 0.0, days = 0.0, weeks = 0.0, months = 0.0;
};

/// Matches the entries of the two snapshots by file name: the rows, in
/// file-name order, and the sums. Marks the matched latest entries.
void compare_work_lists(WorkList& ancestor, WorkList& latest, WorkRowList& rows, WorkSums& sums);

/// The time from `ancestor_created` to `latest_created` (seconds since 1970).
WorkTimes work_times(int64_t ancestor_created, int64_t latest_created);

/// Change of each total from the ancestor in percent; 0 where the
/// ancestor's total is not positive.
std::array<double, 7> work_percents(const WorkCounts& ancestor, const WorkCounts& latest);

/// The three-letter name of a state: "Equ", "Rem", "Mod" or "New".
const char* work_state_name(WorkState state);

/// Prints the Source Code Work Analysis from the work file `ancestor` to the
/// work file `latest` (read from `latest_path` when that is given);
/// `standalone` (-x) opens it with the report header and closes it with the
/// rule line.
void print_work_differential(const std::string& ancestor, const std::string& latest,
                             const GlobalData& G, bool standalone,
                             const std::string& latest_path = std::string());

}  // namespace kdl
