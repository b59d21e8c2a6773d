/*
 * Carries one source file from opening to its closed state, with every result passed through the
 * shared GlobalData. open_source yields the descriptor and stores the file's size and time;
 * analyse_file_lines feeds each line to the scanner, then runs the checks that need the whole
 * file; close_file writes the reports, adds the counters to the project and clears them. The three
 * must run in that order for a file, because the reset comes last and the next file starts from
 * it.
 */
#include "driver/file_analysis.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "analysis/language.h"
#include "analysis/namespaces.h"
#include "analysis/scanner.h"
#include "driver/global_data.h"
#include "driver/line_reader.h"
#include "notices/emission.h"
#include "report/csv.h"
#include "report/file_report.h"
#include "report/framing.h"
#include "report/output.h"
#include "report/results.h"
#include "report/summaries.h"
#include "utils/file_io.h"
#include "work/work_writer.h"

namespace kdl {

namespace {

void raise_file_level_notices(GlobalData& G) {
  const FileMetrics& f = G.file;
  const Settings& c = G.cfg;
  // The base is code plus comment lines, so 80 and 20 give 20 percent. A file with neither gets 0,
  // which is below any positive minimum and so raises the notice.
  int comment_base = f.file_loc + f.file_comment_lines;
  float comment_percent =
      comment_base != 0 ? static_cast<float>(f.file_comment_lines) / comment_base * 100.0f : 0.0f;
  if (comment_percent < c.min_comment_percent) {
    raise_notice(G, NoticeId::k20, f.line_number, static_cast<double>(comment_percent),
                 static_cast<double>(c.min_comment_percent));
  }
  float space_percent = f.file_char_count > 0 ? static_cast<float>(f.file_whitespace_chars) /
                                                    f.file_char_count * 100.0f
                                              : 0.0f;
  if (space_percent < c.min_whitespace_percent) {
    raise_notice(G, NoticeId::k19, f.line_number, static_cast<double>(space_percent),
                 static_cast<double>(c.min_whitespace_percent));
  }
  if (c.key_string_check && !G.scan.lex.key_string_found) {
    raise_notice(G, NoticeId::k21, f.line_number, kConfigFileName, c.key_string.c_str());
  }
}

void print_file_reports(std::string& name, GlobalData& G) {
  const Options& o = G.opt;
  // CSV rows replace the other output: the return skips both the summaries and the trailer.
  if (o.csv_file_rows) {
    print_csv_function_totals(G);
    print_csv_file_row(G, name);
    return;
  }
  if (!o.totals_only && !o.rpt_comment_doc && !o.extract_mode) {
    if (o.rpt_summary || o.rpt_functions) print_total_summary(G, false);
    if ((o.rpt_functions || o.rpt_function_names) && G.funcs.function_count > 0) {
      print_file_functional_summary(G);
    }
    if (o.rpt_memory && G.file.memory_calls_any()) print_memory_summary(G);
    if (o.rpt_verbose) print_keywords_metrics(G, false);
  }
  // Outside the block above, so the trailer still follows a comment document or an extraction.
  if (o.rpt_any && !o.totals_only) print_end_of_file(name, G);
}

}  // namespace

bool skipped_file_name(const std::string& name) {
  // The cast matters where char is signed: a name starting with a byte above 127 would otherwise
  // compare as negative and be skipped.
  return name.empty() || static_cast<unsigned char>(name[0]) <= ' ' || name == ".";
}

// Only a regular file can be read as one: directories, pipes, sockets
// and devices are reported like any file that cannot be opened.
int open_source(const std::string& name, GlobalData& G) {
  struct stat info;
  const char* reason = nullptr;
  int fd = open_regular_file(name.c_str(), info, reason);
  if (fd < 0) {
    const char* why = reason != nullptr ? reason : strerror(errno);
    print(G,
          G.opt.decharacter
              ? "\n  Error: Problem opening input file:\n         %s\n         For modification, "
                "%s\n\n"
              : "\n  Error: Problem opening input file:\n         %s\n         For read, %s\n\n",
          report_text(name, G).c_str(), why);
    return -1;
  }
  G.file_stat_ok = 1;
  G.file_size = static_cast<int64_t>(info.st_size);
  G.file_mtime = info.st_mtime;
  return fd;
}

void analyse_file_lines(int fd, std::string& name, GlobalData& G) {
  G.totals.total_bytes += G.file_size;
  begin_file_results(G, name);
  print_file_header(name, G);
  detect_language(name, G);
  LineReader reader(fd);
  while (const char* line = reader.next_line()) {
    // Raised before the line is analysed; after the loop it stays at the last line, which is where
    // raise_file_level_notices places its notices.
    G.file.line_number++;
    analyse_line(line, reader.size(), G.file.line_number, G);
  }
  close_package(G);
  check_file_end(G);
  raise_file_level_notices(G);
  count_file_results(G);
}

void close_file(std::string& name, GlobalData& G) {
  if (G.opt.work_file_mode && !G.opt.csv_file_rows && !G.opt.rpt_comment_doc &&
      !G.opt.extract_mode) {
    write_work_record(work_entry_of_file(name, G), G);
  }
  print_file_reports(name, G);
  end_file_results(G);
  // The totals must take the counters before reset_file_state clears them.
  G.project.add(G.file);
  reset_file_state(G);
}

}  // namespace kdl
