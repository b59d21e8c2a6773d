#include "report/results.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "driver/global_data.h"
#include "driver/options.h"
#include "driver/report_file.h"
#include "notices/emission.h"
#include "report/json_report.h"
#include "report/report_stream.h"
#include "report/sarif_report.h"
#include "utils/file_io.h"
#include "utils/json_writer.h"

namespace kdl {

namespace {

// Texts of notices 1..44, then of #22 with each scope keyword 1..5.
constexpr int kScopeTextBase = 45;
constexpr int kNoticeTextCount = kScopeTextBase + 6;

void set_notice_text(GlobalData& G, int number, int keyword) {
  ResultDocuments& r = G.results;
  int index = notice_text_index(number, keyword);
  std::string text;
  append_json_string(text, notice_line_text(G, number, keyword));
  r.json_notice_tails[index] = json_notice_tail(number, text);
  r.sarif_result_heads[index] = ",\n" + sarif_result_head(number, text);
}

void prepare_notice_texts(GlobalData& G) {
  ResultDocuments& r = G.results;
  r.json_notice_tails.assign(kNoticeTextCount, std::string());
  r.sarif_result_heads.assign(kNoticeTextCount, std::string());
  for (int number = 1; number < kScopeTextBase; ++number)
    set_notice_text(G, number, 0);
  for (int keyword = 1; keyword <= 5; ++keyword)
    set_notice_text(G, 22, keyword);
}

void open_document(GlobalData& G, DocumentOutput& document, const std::string& path) {
  if (path.empty()) return;
  if (document.open(path)) return;
  fprintf(stderr, "kdl: cannot create %s: %s\n", path.c_str(), strerror(errno));
  end_program(G, 1);
}

// A report that would share standard output with a document goes nowhere.
void silence_report(GlobalData& G) {
  if (report_held(G)) return;  // it goes to the -O file
  int fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (fd >= 0) release_report(G, fd);
}

// Ends the run when `document` would be written over a file it must not
// replace.
void refuse_overwrite(GlobalData& G, const DocumentOutput& document, const std::string& path,
                      const std::string& other_path) {
  if (!document.is_open() || document.to_stdout()) return;
  FileIdentity identity;
  if (!identify_path(AT_FDCWD, document.final_path(), identity)) return;
  const char* what = nullptr;
  FileIdentity other;
  if (is_run_input(identity, G)) {
    what = "one of the files this run reads";
  } else if (is_report_file(identity, G)) {
    what = "the report file";
  } else if (!other_path.empty() && other_path != "-" &&
             identify_path(AT_FDCWD, other_path, other) && other == identity) {
    what = "the other document of this run";
  }
  if (what == nullptr) return;
  fprintf(stderr, "kdl: %s is %s; nothing was written\n", path.c_str(), what);
  end_program(G, 1);
}

const char* language_name(const ScanState& s) {
  if (s.lex.lang_c) return "C";
  if (s.lex.lang_cpp) return "C++";
  if (s.lex.lang_java) return "Java";
  return nullptr;
}

}  // namespace

int notice_text_index(int number, int keyword) {
  return number == 22 && keyword >= 1 && keyword <= 5 ? kScopeTextBase + keyword : number;
}

std::string utc_timestamp(time_t when) {
  struct tm parts {};
  char text[32] = "";
  if (gmtime_r(&when, &parts) != nullptr) strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

void open_result_documents(GlobalData& G) {
  ResultDocuments& r = G.results;
  if (r.json_path.empty() && r.sarif_path.empty()) return;
  if (r.json_path == "-" && r.sarif_path == "-") {
    fprintf(stderr, "kdl: --json and --sarif cannot both write to standard output\n");
    end_program(G, 1);
  }
  open_document(G, r.json, r.json_path);
  open_document(G, r.sarif, r.sarif_path);
  if (results_on_stdout(G)) silence_report(G);
  r.active = true;
  r.started = time(nullptr);
  prepare_notice_texts(G);
  if (r.json.is_open()) write_json_head(G);
  if (r.sarif.is_open()) write_sarif_head(G);
}

void check_result_documents(GlobalData& G) {
  ResultDocuments& r = G.results;
  refuse_overwrite(G, r.json, r.json_path, r.sarif_path);
  refuse_overwrite(G, r.sarif, r.sarif_path, r.json_path);
}

bool results_on_stdout(const GlobalData& G) {
  const ResultDocuments& r = G.results;
  return (r.json.is_open() && r.json.to_stdout()) || (r.sarif.is_open() && r.sarif.to_stdout());
}

void begin_file_results(GlobalData& G, const std::string& name) {
  FileResult& f = G.file_results;
  f.collecting = G.results.active;
  if (!f.collecting) return;
  f.name = &name;
  f.functions.clear();
  f.notices.clear();
}

void note_function_result(GlobalData& G, const Metrics& metrics, int first_line, int last_line) {
  FileResult& f = G.file_results;
  if (!f.collecting) return;
  f.functions.push_back({G.scan.fn.func_name, first_line, last_line, metrics});
}

// Notices raised while a file is analysed belong to it, in the order raised;
// the inheritance tree raises its notices after the files.
void note_notice_result(GlobalData& G, const std::string* file, int line, int number, int times) {
  int keyword = number == 22 ? G.scan.scope.scope_keyword : 0;
  std::vector<NoticeResult>& list =
      G.file_results.collecting ? G.file_results.notices : G.results.late_notices;
  if (!list.empty()) {
    NoticeResult& last = list.back();
    if (last.file == file && last.line == line && last.number == number &&
        last.keyword == keyword) {
      last.times += times;
      return;
    }
  }
  list.push_back({file, line, number, keyword, times});
}

void count_file_results(GlobalData& G) {
  FileResult& f = G.file_results;
  if (!f.collecting) return;
  const FileMetrics& m = G.file;
  f.language = language_name(G.scan);
  f.dated = G.file_stat_ok != 0;
  f.size = G.file_size;
  f.modified = G.file_mtime;
  f.lines = m.line_number;
  f.loc = m.file_loc;
  f.eloc = m.eloc();
  f.lloc = m.lloc();
  f.comments = m.file_comment_lines;
  f.blanks = m.file_blank_lines;
  f.function_count = m.func_count;
  f.notice_count = m.notice_count;
}

void end_file_results(GlobalData& G) {
  FileResult& f = G.file_results;
  if (!f.collecting) return;
  append_file_result(G, f);
  f.collecting = false;
}

void append_file_result(GlobalData& G, const FileResult& file) {
  ResultDocuments& r = G.results;
  if (r.json.is_open()) write_json_file(G, file);
  if (r.sarif.is_open()) write_sarif_results(G, file.notices);
}

bool finish_result_documents(GlobalData& G) {
  ResultDocuments& r = G.results;
  if (!r.active) return true;
  r.active = false;
  complete_namespace_rollups(G);
  bool ok = true;
  if (r.json.is_open()) {
    write_json_tail(G);
    if (!r.json.finish()) {
      fprintf(stderr, "kdl: cannot write %s: %s\n", r.json_path.c_str(), strerror(errno));
      ok = false;
    }
  }
  if (r.sarif.is_open()) {
    write_sarif_tail(G);
    if (!r.sarif.finish()) {
      fprintf(stderr, "kdl: cannot write %s: %s\n", r.sarif_path.c_str(), strerror(errno));
      ok = false;
    }
  }
  return ok;
}

void abandon_result_documents(GlobalData& G) {
  G.results.json.abandon();
  G.results.sarif.abandon();
  G.results.active = false;
}

}  // namespace kdl
