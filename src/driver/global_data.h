// The single record of all run state, `G`, built from sub-records.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "analysis/scan_state.h"
#include "model/file_metrics.h"
#include "model/metric_record.h"
#include "model/name_set.h"
#include "model/record_list.h"
#include "model/rollup.h"
#include "report/csv.h"
#include "report/result_records.h"
#include "utils/atomic_file.h"
#include "utils/file_io.h"

namespace kdl {

constexpr int kMaxNotice = 45;
constexpr const char* kVersion = "5.50";
constexpr const char* kConfigFileName = "kdl.cfg";
constexpr const char* kMacroFileName = "kdl_macro.cfg";

/// Report selections and modes chosen on the command line.
struct Options {
  int32_t rpt_any = 0, rpt_summary = 0, rpt_functions = 0, rpt_function_names = 0;
  int32_t rpt_complexity = 0, rpt_classes = 0, rpt_inheritance = 0, rpt_notices = 0;
  int32_t rpt_memory = 0, rpt_macros = 0, rpt_verbose = 0, rpt_determine = 0;
  int32_t rpt_estimation = 0, rpt_comment_doc = 0, rpt_template = 0;
  int32_t extract_mode = 0, extract_strings = 0, extract_comments = 0;
  int32_t html = 0, csv_output = 0, csv_file_rows = 0, csv_function_rows = 0, csv_totals = 0;
  int32_t totals_only = 0, total_all = 0, total_functions = 0, total_objects = 0;
  int32_t total_profile = 0, total_notice_list = 0, total_loc_summary = 0;
  int32_t no_file_names = 0, summaries_only = 0;
  int32_t notice_style_vs = 0, notice_style_single = 0, notice_listing = 0;
  int32_t notice_listing_by_file = 0;
  int32_t print_listing = 0, benchmark = 0, work_file_mode = 0, work_differential = 0;
  int32_t recurse_dirs = 0, no_descent = 0, list_files_only = 0, no_name_sort = 0;
  int32_t file_list_mode = 0, files_given = 0, file_arg_count = 0;
  int32_t decharacter = 0, decharacter_tabs = 0, decharacter_unix = 0, decharacter_dos = 0;
  int32_t sort_key = 1;
  int32_t h_files_c_only = 0;  ///< derived after parsing: .h files are C

  /// Notices are neither printed nor recorded, only counted.
  bool notices_only_counted() const { return !(rpt_notices && !totals_only) && !notice_listing; }
};

/// Settings read from the configuration file.
struct Settings {
  int32_t max_line_length = 80;
  int32_t max_function_name_length = 32;
  int32_t max_function_loc = 200;
  int32_t max_class_methods = 100;
  int32_t max_cyclomatic = 10;
  int32_t max_interface = 6;
  int32_t max_returns = 1;
  int32_t max_inheritance_depth = 4;
  int32_t max_child_classes = 10;
  float min_whitespace_percent = 10.0f;
  float min_comment_percent = 10.0f;
  int32_t tab_width = 2;
  int32_t cyclo_includes_for = 1;
  int32_t cyclo_in_work_files = 1;
  int32_t goto_is_return = 1;
  int32_t case_sensitive_names = 1;
  int32_t wrap_long_names = 1;
  int32_t relative_html_links = 0;
  std::string key_string;
  int32_t key_string_check = 0;
  std::string source_extensions = "c,cc,cpp,cxx,C,CC,h,hh,H,hxx,java,jav";
  std::string work_file_location;

  // Code listing layout.
  int32_t print_line_length = 80;
  int32_t print_page_length = 55;
  int32_t print_left_margin = 5;
  int32_t print_top_margin = 1;
  std::string page_header = "KDL Code Listing";
  int32_t no_page_breaks = 1;

  // HTML colours (at most 19 characters each).
  std::string html_background_color;
  std::string html_text_color = "#000000";
  std::string html_vlink_color = "#660099";
  std::string html_link_color = "#0000EE";
  std::string html_green_color = "GREEN";
  std::string html_blue_color = "BLUE";
  std::string html_red_color = "RED";
  std::string html_teal_color = "TEAL";
  std::string html_maroon_color = "MAROON";
  std::string html_purple_color = "PURPLE";
  std::string html_brown_color = "BROWN";
  std::string html_function_color = "GREEN";
  std::string html_macro_color = "TEAL";
  std::string html_class_color = "PURPLE";
  std::string html_notice_color = "RED";
  std::string html_header_color = "BROWN";
};

/// The code listing's margin, rules and page title, built once per run.
struct ListingLayout {
  std::string margin, heavy_rule, light_rule, title_line;
};

/// Run-wide state that is never reset per file.
struct RunTotals {
  // Files by type: C source, C++ source, C header, C++ header, Java, other.
  int32_t c_source_files = 0, cpp_source_files = 0, c_header_files = 0;
  int32_t cpp_header_files = 0, java_files = 0, other_files = 0;
  int64_t total_bytes = 0;
  int32_t files_processed = 0;

  int32_t files_processed_sum() const {
    return c_source_files + cpp_source_files + c_header_files + cpp_header_files + java_files +
           other_files;
  }
};

/// The work file a -w or -W run writes.
struct WorkFileData {
  std::string work_file_name;
  AtomicFile work_file_stream;  ///< renamed to `work_file_name` when complete
  int32_t not_saved = 0;        ///< the snapshot could not be saved whole
};

/// Where the bytes of the report stream go (report/report_stream.h).
struct ReportSink {
  FILE* stream = nullptr;  ///< the report stream writing here
  int fd = 1;              ///< standard output, or the -O file once opened
  bool holding = false;    ///< the -O file is not open yet: bytes wait in `held`
  std::string held;
  int write_error = 0;  ///< errno of the first failed write
};

/// The -O file. Its directory is fixed when the option is read, since a
/// directory walk changes the current directory before the file is opened.
struct OutputFile {
  bool named = false;  ///< -O was given
  int directory_fd = -1;
  int directory_error = 0;  ///< errno when the directory could not be opened
  std::string base_name;
};

struct FileUpdates;
struct MacroIndex;

/// What the analysis of a file reaches instead of the run's own state when
/// files are analysed in parallel (all unset in a one-thread run).
struct ParallelContext {
  /// Every #define line and name of the run, listed beforehand. Read-only
  /// while files are analysed.
  const MacroIndex* macro_index = nullptr;
  /// Names valued below this in the index are macro names where the file is
  /// being read. A worker counts it up with each #define line it reads.
  uint32_t macros_before = 0;
  /// On a worker, the number after the current file's last listed #define
  /// line; 0 when files are analysed in order.
  uint32_t listed_defines_end = 0;
  FileUpdates* deferred = nullptr;  ///< where a worker keeps its run-wide updates
  int32_t rerun = 0;                ///< a worker met what only the run's own state can decide
};

/// All state of one run.
struct GlobalData {
  // Run identity and environment.
  int32_t debug_trace = 0;
  int32_t show_class_methods = 0;
  int arg_count = 0;
  char** arg_vector = nullptr;
  std::string program_path;
  std::string program_dir;
  std::string home_dir;
  const char* path_env = nullptr;
  std::string cwd;

  Options opt;
  Settings cfg;
  ListingLayout listing;

  // Support-file paths.
  std::string config_path;
  std::string macro_path;

  // Quality notice switches and counts, indexed by notice number.
  std::array<int32_t, kMaxNotice + 1> notice_enabled{};
  std::array<int32_t, kMaxNotice + 1> notice_counts{};
  mutable std::vector<std::string> notice_descriptions;  ///< built on first read

  ScanState scan;
  FileMetrics file;     ///< counters of the current file (project totals after the run)
  FileMetrics project;  ///< project totals
  FunctionSummary funcs;
  CsvTallies csv;  ///< the function and file rows of a CSV run
  RunTotals totals;

  // File size and modification time of the current file.
  int64_t file_size = 0;
  time_t file_mtime = 0;
  int32_t file_stat_ok = 0;

  // Entity lists.
  NamedList notice_list;
  FunctionList function_list;
  EntityList class_list, interface_list, namespace_list;
  NameSet macro_list;  ///< names never taken for functions or classes
  ParallelContext parallel;
  std::string macro_name;  ///< name of the #define being read
  int32_t nested_classes_seen = 0;
  NamespaceRollups rollups;

  // File set.
  const std::string* current_file_name = nullptr;
  std::string file_set_arg;
  FILE* file_list_stream = nullptr;  ///< the open -F list file
  NamedList header_file_list, source_file_list;
  std::vector<std::string> file_list;        ///< header files first, then the others
  std::vector<FileIdentity> input_file_ids;  ///< files read besides the sources: lists, work files
  std::string output_file_name;
  OutputFile output_file;

  WorkFileData work;
  ResultDocuments results;  ///< the --json and --sarif documents
  FileResult file_results;  ///< what the current file adds to them

  // The report stream.
  FILE* report = stdout;
  ReportSink report_sink;
};

/// Clears the record and stores every default.
void set_defaults(GlobalData& G);

/// The path of the running program file as the system knows it, or `typed`
/// (the name it was started by) where the system cannot tell. A program
/// started by bare name through PATH is thus found in its own directory.
std::string running_program_path(const std::string& typed);

/// Derives `program_dir` (and `home_dir` when empty) from the program path.
void derive_program_dir(const std::string& program_path, GlobalData& G);

/// Reads ZUZIDOD, PATH, KDLDEBUG and KDLCLASSMF.
void read_environment(GlobalData& G);

/// Position of the last path separator ('/' or '\\') in `text`, or npos.
size_t last_separator(const std::string& text);

}  // namespace kdl
