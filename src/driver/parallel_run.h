// The per-file loop on several threads: workers analyse files into their
// own buffers and records, and the calling thread merges them in file
// order, so the report and every list end byte for byte as one thread
// leaves them.
#pragma once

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

}  // namespace kdl
