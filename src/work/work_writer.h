// The work file of a -w or -W run: created before the first source file,
// one line written per file, then installed as the last-work file (-w) or
// compared with it (-W).
#pragma once

#include <cstdint>
#include <string>

#include "work/work_file.h"

namespace kdl {

struct GlobalData;

/// Starts the run's work file and writes its heading; false (with the
/// reason printed) when it cannot be created.
bool create_work_file(GlobalData& G);

/// The work-file entry of the file just analysed.
WorkEntry work_entry_of_file(const std::string& name, const GlobalData& G);

/// Writes the source-file line of `entry` to the open work file.
void write_work_record(const WorkEntry& entry, GlobalData& G);

/// Completes the work file under its final name, then installs it as the
/// last-work file (-w) or reports the differential against that file (-W).
void complete_work_file(GlobalData& G);

/// Copies `source` over `destination` byte for byte; the destination is
/// replaced only once the copy is whole. The number of bytes copied, or -1.
int64_t copy_file(const std::string& destination, const std::string& source, const GlobalData& G);

}  // namespace kdl
