#include "driver/parallel_run.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "analysis/define_names.h"
#include "analysis/scanner.h"
#include "driver/file_analysis.h"
#include "driver/global_data.h"
#include "driver/ordered_pool.h"
#include "model/file_updates.h"
#include "model/macro_index.h"
#include "notices/catalogue.h"
#include "report/report_stream.h"
#include "utils/file_io.h"

namespace kdl {

namespace {

constexpr int kMaxThreads = 256;
/// A report text buffer larger than this is not kept for the next file: the
/// files waiting to be merged would each keep one.
constexpr size_t kKeptTextBytes = size_t{1} << 20;
/// Likewise for a file's list of #define names.
constexpr size_t kKeptNameBytes = size_t{1} << 16;

/// What a worker hands the merger for one file of the list.
struct AnalysedFile {
  std::string text;       ///< the report bytes up to the file-level notices
  bool analysed = false;  ///< opened and analysed; else `text` says why not, or is empty
  bool rerun = false;     ///< the merger must analyse the file again, in order
  FileMetrics file;
  FunctionSummary funcs;
  RunTotals totals;
  std::array<int32_t, kMaxNotice + 1> notice_counts{};
  int32_t nested_classes_seen = 0;
  int64_t file_size = 0;
  time_t file_mtime = 0;
  FileUpdates updates;
  FileResult documents;  ///< the file's part of the --json and --sarif documents
};

/// A worker's own record: the run's settings, per-file state, and a report
/// stream whose bytes are held in memory.
struct Worker {
  std::unique_ptr<GlobalData> record;

  Worker() = default;
  Worker(Worker&&) = default;
  Worker& operator=(Worker&&) = default;
  ~Worker() {
    if (record && record->report_sink.stream != nullptr) fclose(record->report_sink.stream);
  }
};

Worker make_worker(const GlobalData& G) {
  Worker worker;
  worker.record = std::make_unique<GlobalData>();
  GlobalData& W = *worker.record;
  W.arg_count = G.arg_count;
  W.arg_vector = G.arg_vector;
  W.program_path = G.program_path;
  W.program_dir = G.program_dir;
  W.home_dir = G.home_dir;
  W.path_env = G.path_env;
  W.cwd = G.cwd;
  W.opt = G.opt;
  W.cfg = G.cfg;
  W.listing = G.listing;
  W.config_path = G.config_path;
  W.macro_path = G.macro_path;
  W.notice_enabled = G.notice_enabled;
  W.notice_descriptions = G.notice_descriptions;
  W.output_file_name = G.output_file_name;
  W.results.active = G.results.active;  // the documents themselves stay with the merger
  W.parallel.macro_index = G.parallel.macro_index;
  open_report_stream(W);
  hold_report(W);
  return worker;
}

void analyse_on_worker(GlobalData& W, std::string& name, size_t i, AnalysedFile& r) {
  r.analysed = false;
  r.rerun = false;
  r.text.clear();
  r.updates.clear();
  if (skipped_file_name(name)) return;
  W.current_file_name = &name;
  const MacroIndex& index = *W.parallel.macro_index;
  W.parallel.macros_before = index.first_define[i];
  W.parallel.listed_defines_end = index.first_define[i + 1];
  W.parallel.deferred = &r.updates;
  W.parallel.rerun = 0;
  int fd = open_source(name, W);
  if (fd >= 0) {
    analyse_file_lines(fd, name, W);
    close(fd);
    r.analysed = true;
    // Fewer #define lines than listed, like a name that is not the one
    // listed, means later files may have been told of the wrong names.
    bool defines_as_listed = W.parallel.macros_before == W.parallel.listed_defines_end;
    r.rerun = W.parallel.rerun != 0 || !defines_as_listed;
    r.file = W.file;
    r.funcs = W.funcs;
    r.totals = W.totals;
    r.notice_counts = W.notice_counts;
    r.nested_classes_seen = W.nested_classes_seen;
    r.file_size = W.file_size;
    r.file_mtime = W.file_mtime;
    std::swap(r.documents, W.file_results);
    reset_file_state(W);
    W.totals = RunTotals{};
    W.notice_counts.fill(0);
    W.nested_classes_seen = 0;
  } else if (W.parallel.listed_defines_end != W.parallel.macros_before) {
    // Gone or changed since the pre-pass listed its #define lines: later
    // files were told of names this file no longer gives.
    r.rerun = true;
  }
  W.parallel.deferred = nullptr;
  fflush(W.report);
  r.text.swap(W.report_sink.held);
  W.report_sink.held.clear();
}

void add_totals(RunTotals& to, const RunTotals& from) {
  to.c_source_files += from.c_source_files;
  to.cpp_source_files += from.cpp_source_files;
  to.c_header_files += from.c_header_files;
  to.cpp_header_files += from.cpp_header_files;
  to.java_files += from.java_files;
  to.other_files += from.other_files;
  to.total_bytes += from.total_bytes;
}

/// How files are spread over the threads.
struct PoolShape {
  int threads = 1;
  size_t chunk = 1;   ///< files a thread takes at once
  size_t window = 1;  ///< files analysed ahead of the merger at most
};

// Chunks of up to `max_chunk` files on long lists (each hand-over wakes a
// thread, and a kernel tree has 55,000 files), single files on short ones so
// that every thread gets work; `chunks_waiting` chunks per thread may wait
// for the merger, so the others go on past a large file.
PoolShape pool_shape(size_t count, int threads, size_t max_chunk, size_t chunks_waiting) {
  PoolShape shape;
  shape.threads = threads;
  shape.chunk = std::clamp<size_t>(count / (static_cast<size_t>(threads) * 64), 1, max_chunk);
  shape.window = static_cast<size_t>(threads) * shape.chunk * chunks_waiting;
  return shape;
}

// The pre-pass: every #define line of the run, numbered in file order, and
// its name, added to `index`.
void list_run_macros(const GlobalData& G, const PoolShape& shape, MacroIndex& index) {
  const std::vector<std::string>& files = G.file_list;
  index.first_define.assign(files.size() + 1, 1);
  // A thread's file buffer grows to its largest file and lasts as long as
  // the pre-pass: giving back the room of each large file only to map it
  // again for the next costs more than the listing.
  auto make_buffer = [] { return LargeVector<char>(); };
  auto list = [&files](LargeVector<char>& buffer, size_t i, NameList& names) {
    names.clear();
    const std::string& name = files[i];
    if (skipped_file_name(name)) return;
    struct stat info;
    const char* reason = nullptr;
    int fd = open_regular_file(name.c_str(), info, reason);
    if (fd < 0) return;
    list_define_names(fd, static_cast<size_t>(info.st_size), buffer, names);
    close(fd);
  };
  uint32_t next = 1;
  auto add = [&](size_t i, NameList& names) {
    index.first_define[i] = next;
    index.names.add_all(names, next, index.records);
    next += static_cast<uint32_t>(names.size());
    if (names.capacity_bytes() > kKeptNameBytes) names.release();
    return true;
  };
  run_in_order<LargeVector<char>, NameList>(files.size(), shape.threads, shape.chunk, shape.window,
                                            make_buffer, list, add);
  index.first_define[files.size()] = next;
}

/// The merger: takes each file's result in list order.
class Merger {
 public:
  Merger(GlobalData& G, const MacroIndex& index) : G_(G), index_(index) {}

  /// Merges file `i`; false when the rest of the list must not come from
  /// the workers.
  bool take(size_t i, AnalysedFile& r) {
    if (report_failed(G_)) {
      failed_ = true;
      return false;
    }
    std::string& name = G_.file_list[i];
    G_.current_file_name = &name;
    if (r.rerun) {
      // Analysed again once the workers are gone (the run may end in it),
      // and the rest of the list after it, in order.
      in_order_from_ = i;
      rerun_ = true;
      return false;
    }
    fwrite(r.text.data(), 1, r.text.size(), G_.report);
    if (r.text.capacity() > kKeptTextBytes) std::string().swap(r.text);
    if (!r.analysed) return true;
    add_totals(G_.totals, r.totals);
    for (int n = 0; n <= kMaxNotice; ++n)
      G_.notice_counts[n] += r.notice_counts[n];
    if (r.nested_classes_seen) G_.nested_classes_seen = 1;
    G_.file = r.file;
    G_.funcs = r.funcs;
    G_.file_stat_ok = 1;
    G_.file_size = r.file_size;
    G_.file_mtime = r.file_mtime;
    std::swap(G_.file_results, r.documents);
    apply_file_updates(G_, r.updates);
    close_file(name, G_);
    return true;
  }

  /// After the workers stop: the files from `next` on, in order on this
  /// thread, seeing the macro names of the files before the first file
  /// analysed in order and every name defined since.
  void finish_in_order(size_t next) {
    if (failed_) return;
    if (rerun_) --next;  // the file taken last is analysed again
    G_.parallel.macros_before = index_.first_define[in_order_from_];
    for (size_t i = next; i < G_.file_list.size(); ++i) {
      if (report_failed(G_)) return;
      std::string& name = G_.file_list[i];
      G_.current_file_name = &name;
      analyse_in_order(name);
    }
  }

 private:
  void analyse_in_order(std::string& name) {
    if (skipped_file_name(name)) return;
    int fd = open_source(name, G_);
    if (fd < 0) return;
    analyse_file_lines(fd, name, G_);
    close_file(name, G_);
    close(fd);
  }

  GlobalData& G_;
  const MacroIndex& index_;
  bool failed_ = false;
  bool rerun_ = false;        ///< the file taken last must be analysed again, in order
  size_t in_order_from_ = 0;  ///< the first file analysed in order
};

int processors_available() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    int count = CPU_COUNT(&set);
    if (count > 0) return count;
  }
  unsigned count = std::thread::hardware_concurrency();
  return count > 0 ? static_cast<int>(count) : 1;
}

/// Items formatted together: a block is a few hundred kilobytes of report.
constexpr size_t kItemsPerBlock = 1024;

}  // namespace

int analysis_threads() {
  const char* text = getenv("KDL_THREADS");
  if (text != nullptr && *text != '\0') {
    char* end = nullptr;
    long value = strtol(text, &end, 10);
    if (*end == '\0' && value > 0) return static_cast<int>(std::min<long>(value, kMaxThreads));
    fprintf(stderr, "kdl: KDL_THREADS=%s is not a positive number; the processors are used\n",
            text);
  }
  return std::min(processors_available(), kMaxThreads);
}

bool parallel_run_allowed(const GlobalData& G) {
  const Options& o = G.opt;
  if (G.debug_trace || G.show_class_methods) return false;
  if (o.print_listing || o.decharacter || o.decharacter_tabs || o.decharacter_unix ||
      o.decharacter_dos) {
    return false;
  }
  if (o.extract_mode || o.extract_comments || o.rpt_comment_doc) return false;
  return G.file_list.size() > 1;
}

void process_files_in_parallel(GlobalData& G, int threads) {
  size_t count = G.file_list.size();
  threads = static_cast<int>(std::min<size_t>(static_cast<size_t>(threads), count));
  // The macro file's names keep the value 0; the merger's macro list then
  // holds only what files analysed in order define. The pre-pass threads
  // list up to sixteen files between two wake-ups (waking once a file or two
  // made the wake-ups cost more than the listing), and only two such chunks
  // a thread wait for the index: register headers define a hundred thousand
  // names each.
  MacroIndex index;
  index.names = std::move(G.macro_list);
  G.macro_list = NameSet();
  list_run_macros(G, pool_shape(count, threads, 16, 2), index);

  PoolShape shape = pool_shape(count, threads, 16, 4);
  for (int n = 1; n <= kMaxNotice; ++n)
    notice_description(n, G);  // built once, before the workers copy them
  G.parallel.macro_index = &index;
  Merger merger(G, index);
  size_t next = run_in_order<Worker, AnalysedFile>(
      count, shape.threads, shape.chunk, shape.window, [&G] { return make_worker(G); },
      [&G](Worker& worker, size_t i, AnalysedFile& r) {
        analyse_on_worker(*worker.record, G.file_list[i], i, r);
      },
      [&merger](size_t i, AnalysedFile& r) { return merger.take(i, r); });
  merger.finish_in_order(next);
  G.parallel = ParallelContext{};
}

void print_items(GlobalData& G, size_t count,
                 const std::function<void(const GlobalData&, size_t)>& print_item,
                 const std::function<void(size_t, size_t)>& printed) {
  int threads = analysis_threads();
  size_t blocks = (count + kItemsPerBlock - 1) / kItemsPerBlock;
  auto block_end = [count](size_t block) { return std::min(count, (block + 1) * kItemsPerBlock); };
  if (threads <= 1 || blocks <= 2) {
    for (size_t i = 0; i < count; ++i)
      print_item(G, i);
    printed(0, count);
    return;
  }
  threads = static_cast<int>(std::min<size_t>(static_cast<size_t>(threads), blocks));
  auto format_block = [&](Worker& worker, size_t block, std::string& text) {
    GlobalData& W = *worker.record;
    for (size_t i = block * kItemsPerBlock; i < block_end(block); ++i)
      print_item(W, i);
    fflush(W.report);
    text.swap(W.report_sink.held);
    W.report_sink.held.clear();
  };
  auto write_block = [&](size_t block, std::string& text) {
    fwrite(text.data(), 1, text.size(), G.report);
    printed(block * kItemsPerBlock, block_end(block));
    return true;
  };
  run_in_order<Worker, std::string>(
      blocks, threads, 1, static_cast<size_t>(threads) * 2, [&G] { return make_worker(G); },
      format_block, write_block);
}

}  // namespace kdl
