#include "driver/run.h"

#include <fcntl.h>
#include <glob.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "analysis/language.h"
#include "analysis/macro_file.h"
#include "analysis/namespaces.h"
#include "analysis/scanner.h"
#include "config/config_file.h"
#include "config/support_paths.h"
#include "driver/file_analysis.h"
#include "driver/file_sets.h"
#include "driver/global_data.h"
#include "driver/line_reader.h"
#include "driver/options.h"
#include "driver/parallel_run.h"
#include "driver/report_file.h"
#include "inherit/tree_report.h"
#include "notices/emission.h"
#include "notices/summaries.h"
#include "report/csv.h"
#include "report/file_report.h"
#include "report/framing.h"
#include "report/output.h"
#include "report/project_reports.h"
#include "report/report_stream.h"
#include "report/results.h"
#include "report/summaries.h"
#include "utils/benchmark.h"
#include "utils/decharacter.h"
#include "utils/file_io.h"
#include "utils/listing.h"
#include "work/work_writer.h"

namespace kdl {

namespace {

// Command-line words with unexpanded wild cards are replaced by their matches.
std::vector<std::string> expand_wild_cards(int argc, char** argv) {
  std::vector<std::string> words;
  words.reserve(argc);
  for (int i = 0; i < argc; ++i) {
    const char* word = argv[i];
    if (i > 0 && strpbrk(word, "*?") != nullptr) {
      glob_t matches{};
      if (glob(word, 0, nullptr, &matches) == 0 && matches.gl_pathc > 0) {
        for (size_t m = 0; m < matches.gl_pathc; ++m)
          words.emplace_back(matches.gl_pathv[m]);
        globfree(&matches);
        continue;
      }
      globfree(&matches);
    }
    words.emplace_back(word);
  }
  return words;
}

void start_up(GlobalData& G, std::vector<char*>& argv_words) {
  set_defaults(G);
  open_report_stream(G);
  G.program_path = argv_words[0];
  G.arg_count = static_cast<int>(argv_words.size()) - 1;
  G.arg_vector = argv_words.data();
  derive_program_dir(running_program_path(G.program_path), G);
  read_environment(G);
  std::string support = locate_support_directory(G);
  G.config_path = support_path(support, kConfigFileName);
  G.macro_path = support_path(support, kMacroFileName);
  if (G.debug_trace) {
    print(G, "main\n");
    print(G, "Prog Path   = %s\n", G.program_dir.c_str());
    print(G, "Macro File  = %s\n", G.macro_path.c_str());
    print(G, "KDL Home    = %s\n", G.home_dir.c_str());
    print(G, "System Path = %s\n", G.path_env != nullptr ? G.path_env : "(null)");
    pause_run(G);
  }
  read_configuration(G);
  load_macro_file(G);
}

// Only an analysis run writes a record per file into a work file. A listing,
// de-charactering, extraction or comment documentation run would leave an
// empty dated work file (replacing one written earlier that day) and install
// it as workfile.dat, losing the last snapshot: such runs ignore -w and -W.
void keep_work_files_for_analysis(GlobalData& G) {
  Options& o = G.opt;
  if (!o.work_file_mode) return;
  if (!o.print_listing && !o.decharacter && !o.extract_mode && !o.rpt_comment_doc) return;
  o.work_file_mode = 0;
  fprintf(stderr,
          "kdl: -w and -W are ignored in listing, de-charactering, extraction and comment "
          "documentation runs\n");
}

// The first file argument: options and, after -r, its extension list are
// skipped. In -F mode the names come from the list file instead, which is
// opened here; a list that cannot be read ends the run.
int first_file_argument(GlobalData& G) {
  if (G.opt.file_list_mode) {
    G.file_list_stream = open_list_file(G.file_set_arg, G);
    if (G.file_list_stream == nullptr) {
      const char* why = strerror(errno);
      print(G, "\n  Error: Cannot open the specified file: %s\n         for read, %s\n\n",
            report_text(G.file_set_arg, G).c_str(), why);
      end_program(G, -1);
    }
    return G.arg_count;
  }
  int index = 1;
  bool options_ended = false;
  while (index < G.arg_count && G.arg_vector[index][0] == '-') {
    if (G.arg_vector[index][1] == 'r') {
      if (index + 2 >= G.arg_count) {
        print(G,
              "\n  Error: For the specified parameter: -r\n"
              "         The options for -r are: -r <ext,ext> <start directory>\n"
              "         The list of extensions or start directory is missing.\n\n"
              "         i.e.  kdl -Hfoc -r h,c,cpp,java c:\\proj > metrics.htm\n\n");
        end_program(G, 1);
      }
      ++index;
    }
    index = step_option_word(G.arg_vector, index, options_ended);
  }
  return index < G.arg_count ? index : G.arg_count;
}

// Each file is listed (-p), rewritten (-D) or analysed. Stops at the first
// file after a failed write of the report: the run cannot finish its report
// anyway.
void process_files(GlobalData& G) {
  const Options& o = G.opt;
  if (parallel_run_allowed(G)) {
    int threads = analysis_threads();
    if (threads > 1) {
      process_files_in_parallel(G, threads);
      return;
    }
  }
  for (std::string& name : G.file_list) {
    if (report_failed(G)) return;
    G.current_file_name = &name;
    if (skipped_file_name(name)) continue;
    int fd = open_source(name, G);
    if (fd < 0) continue;
    if (o.print_listing) {
      list_file(fd, name, G);
    } else if (o.decharacter_tabs || o.decharacter_unix || o.decharacter_dos) {
      decharacter_file(fd, name, G);
    } else {
      analyse_file_lines(fd, name, G);
      close_file(name, G);
    }
    close(fd);
  }
}

// The project reports of a totals-only run, as its -T letters select; -Ta
// selects them all.
void print_totals_reports(GlobalData& G) {
  const Options& o = G.opt;
  bool all = o.total_all != 0;
  if (all || o.total_functions) print_project_functions(G);
  if (all || o.total_objects) {
    print_project_classes(G);
    print_project_interfaces(G);
  }
  if (all || o.rpt_inheritance) print_inheritance_tree(G);
  if (all || o.total_objects) print_project_namespaces(G);
  if (all || o.total_profile) print_quality_profile(G);
  if (all || o.total_notice_list) print_notice_summary(G);
  if (all || o.total_loc_summary) print_total_summary(G, true);
}

void project_stage(GlobalData& G) {
  const Options& o = G.opt;
  // A whole tree's lists are sorted when the reports first read them.
  int threads = analysis_threads();
  G.function_list.set_sort_threads(threads);
  for (EntityList* list : {&G.class_list, &G.interface_list, &G.namespace_list})
    list->set_sort_threads(threads);
  G.file = G.project;
  G.totals.files_processed = G.totals.files_processed_sum();
  if (o.csv_output) {
    if (o.csv_file_rows) print_csv_file_totals(G);
    if (o.totals_only) print_totals_reports(G);
    return;
  }
  print_project_banner(G, G.totals.files_processed);
  if (o.totals_only) {
    print_totals_reports(G);
  } else {
    if (o.rpt_summary) {
      print(G, "\n");
      print_total_summary(G, true);
    }
    if (o.rpt_functions) print_project_functions(G);
    if (o.rpt_classes) {
      print_project_classes(G);
      print_project_interfaces(G);
      if (o.rpt_inheritance) print_inheritance_tree(G);
      print_project_namespaces(G);
    } else if (o.rpt_inheritance) {
      print_inheritance_tree(G);
    }
    if (o.rpt_notices) print_quality_profile(G);
  }
  if (o.rpt_verbose) print_keywords_metrics(G, true);
  if (o.rpt_memory && G.file.memory_calls_any()) print_memory_summary(G);
  if (o.rpt_estimation) print_estimation(G);
  if (o.files_given || o.totals_only) print_file_type_summary(G);
}

// A snapshot that could not be saved fails the run whatever it found.
int exit_status(const GlobalData& G) {
  if (G.work.not_saved) return 255;
  if (!G.opt.rpt_notices) return 0;
  int notices = G.file.notice_count;
  return notices > 255 || notices < 0 ? 255 : notices;
}

}  // namespace

int run(int argc, char** argv) {
  buffer_stream(stdout);
  std::unique_ptr<GlobalData> record(new (std::nothrow) GlobalData);
  if (!record) {
    fprintf(stdout, "\n  Error: memory allocation failed\n\n");
    return 1;
  }
  GlobalData& G = *record;
  std::vector<std::string> words = expand_wild_cards(argc, argv);
  std::vector<char*> argv_words;
  for (std::string& word : words)
    argv_words.push_back(word.data());
  argv_words.push_back(nullptr);

  start_up(G, argv_words);
  parse_options(G.arg_count, G.arg_vector, G);
  return run_after_options(G);
}

int run_after_options(GlobalData& G) {
  keep_work_files_for_analysis(G);
  name_result_documents(G);

  const Options& o = G.opt;
  if (!o.csv_output && !o.print_listing) print_report_header(G.report, G);
  ProcessTimer timer;
  if (o.benchmark) timer.start();
  int first_file = first_file_argument(G);
  G.opt.h_files_c_only = G.notice_enabled[25] ? 0 : 1;
  if (o.work_file_mode && !create_work_file(G)) G.opt.work_file_mode = 0;
  if (o.csv_output) print_csv_header(G);
  if (o.print_listing) {
    if (o.html) print(G, "<HTML><HEAD><TITLE>Kodalin %s</TITLE></HEAD><BODY><PRE><P>", kVersion);
    prepare_listing(G);
  }
  G.opt.file_arg_count = build_file_list(first_file, G);
  // Every refusal comes before a document or the -O file is created and
  // before a byte of the report leaves memory.
  check_report_file(G);
  check_result_documents(G);
  open_result_documents(G);
  open_report_file(G);
  if (G.debug_trace) {
    for (const std::string& name : G.file_list)
      print(G, "%s\n", name.c_str());
  }

  process_files(G);
  // The macro names matter only while files are read; on a large tree they
  // take as much room as the project reports' records.
  G.macro_list = NameSet();
  // Listing and de-charactering runs end with their last file; extraction
  // and comment documentation skip only the project reports.
  bool file_mode = o.print_listing || o.decharacter;
  if (!file_mode && !o.rpt_comment_doc && !o.extract_mode) project_stage(G);
  if (!file_mode) {
    print_benchmark(G, timer, G.project.line_number, G.project.file_char_count);
    complete_work_file(G);
    if (!o.csv_output) print(G, "  %s%s\n\n", kUnderscores36, kUnderscores36);
  }
  if (o.html) print(G, "</P></PRE></BODY></HTML>");
  if (!file_mode && G.totals.files_processed_sum() == 0 && !report_failed(G)) {
    fprintf(stderr, "kdl: no file was analysed\n");
  }
  bool documents_written = finish_result_documents(G);
  int status = finish_report(G, exit_status(G));
  return documents_written ? status : 255;
}

}  // namespace kdl
