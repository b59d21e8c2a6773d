// The per-file loop on several threads: workers analyse files into their
// own buffers and records, and the calling thread merges them in file
// order, so the report and every list end byte for byte as one thread
// leaves them.
#pragma once

#include <cstddef>
#include <functional>

namespace kdl {

struct GlobalData;

/// The number of threads to analyse files with: KDL_THREADS when it holds a
/// positive number, else the processors this process may run on.
int analysis_threads();

/// Whether the run's modes let files be analysed in parallel. Traces,
/// listings, in-place rewriting and the unbuilt extraction modes stay on
/// one thread, as does a run of a single file.
bool parallel_run_allowed(const GlobalData& G);

/// Analyses every file of `G.file_list` on `threads` worker threads and
/// merges the results into `G` in list order.
void process_files_in_parallel(GlobalData& G, int threads);

/// Prints items 0..count-1 to the report as `print_item(record, i)` prints
/// item i to the report of `record`, and calls `printed(first, last)` on
/// this thread once items first..last-1 are in the report. A long list is
/// formatted in blocks on the analysis threads, each block into memory, and
/// the blocks are written in order: the report holds what printing the
/// items one by one gives, and `printed` runs while later blocks are formatted.
void print_items(GlobalData& G, size_t count,
                 const std::function<void(const GlobalData&, size_t)>& print_item,
                 const std::function<void(size_t, size_t)>& printed);

}  // namespace kdl
