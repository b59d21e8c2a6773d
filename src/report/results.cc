/*
 * Takes the JSON and SARIF documents of a run from their command line names to finished files. The
 * calls come in a fixed order: name the targets, check them, open them, then begin, note, count
 * and end for an analysed file, and at last finish or abandon. G.results holds the state of the
 * documents, G.file_results the records of the file in hand. Opening sets `active`, which
 * begin_file_results copies into `collecting`; while that is false, function results, counts and
 * file ends are ignored.
 */
#include "report/results.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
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
// Indices run from 0 to 50: 1..44 for the notices and 46..50 for #22 by keyword. Slots 0 and 45
// stay empty.
constexpr int kNoticeTextCount = kScopeTextBase + 6;

void set_notice_text(GlobalData& G, int number, int keyword) {
  ResultDocuments& r = G.results;
  int index = notice_text_index(number, keyword);
  std::string text;
  append_json_string(text, notice_line_text(G, number, keyword));
  r.json_notice_tails[index] = json_notice_tail(number, text);
  r.sarif_result_heads[index] = ",\n" + sarif_result_head(number, text);
}

// Both tables get their full size first, because set_notice_text assigns by index. #22 is filled
// once without a keyword, at 22, and then once per keyword.
void prepare_notice_texts(GlobalData& G) {
  ResultDocuments& r = G.results;
  r.json_notice_tails.assign(kNoticeTextCount, std::string());
  r.sarif_result_heads.assign(kNoticeTextCount, std::string());
  for (int number = 1; number < kScopeTextBase; ++number)
    set_notice_text(G, number, 0);
  for (int keyword = 1; keyword <= 5; ++keyword)
    set_notice_text(G, 22, keyword);
}

// The target, as the documents keep it: absolute, or "-", or empty.
std::string document_target(const std::string& path) {
  return path == "-" ? path : absolute_path(path);
}

void open_document(GlobalData& G, DocumentOutput& document, const std::string& path,
                   const std::string& target) {
  if (path.empty()) return;
  if (document.open(target)) return;
  fprintf(stderr, "kdl: cannot create %s: %s\n", path.c_str(), strerror(errno));
  refuse_run(G);
}

// Ends the run when the document at `target` would be written over a file
// it must not replace.
void refuse_overwrite(GlobalData& G, const std::string& path, const std::string& target,
                      const std::string& other_target) {
  // Standard output and a document that was not asked for replace no file.
  if (target.empty() || target == "-") return;
  FileIdentity identity;
  if (!identify_path(AT_FDCWD, target, identity)) return;
  const char* what = nullptr;
  const std::vector<FileIdentity>& support = G.results.support_files;
  if (is_run_input(identity, G) ||
      std::find(support.begin(), support.end(), identity) != support.end()) {
    what = "one of the files this run reads";
  } else if (is_report_file(identity, G)) {
    what = "the report file";
  } else if (!other_target.empty() && other_target != "-" && path_is(other_target, identity)) {
    what = "the other document of this run";
  }
  if (what == nullptr) return;
  fprintf(stderr, "kdl: %s is %s; nothing was written\n", path.c_str(), what);
  refuse_run(G);
}

const char* language_name(const ScanState& s) {
  if (s.lex.lang_c) return "C";
  if (s.lex.lang_cpp) return "C++";
  if (s.lex.lang_java) return "Java";
  return nullptr;
}

}  // namespace

// #22 with keyword 3 gives 48; with keyword 0 or 6 it falls back to 22, the text without a
// keyword. Other numbers are their own index.
int notice_text_index(int number, int keyword) {
  return number == 22 && keyword >= 1 && keyword <= 5 ? kScopeTextBase + keyword : number;
}

// A time that gmtime_r cannot convert gives an empty string.
std::string utc_timestamp(time_t when) {
  struct tm parts {};
  char text[32] = "";
  if (gmtime_r(&when, &parts) != nullptr) strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

void name_result_documents(GlobalData& G) {
  ResultDocuments& r = G.results;
  if (r.json_path.empty() && r.sarif_path.empty()) return;
  if (r.json_path == "-" && r.sarif_path == "-") {
    fprintf(stderr, "kdl: --json and --sarif cannot both write to standard output\n");
    refuse_run(G);
  }
  // Made absolute now, since a later change of directory alters what a relative path means;
  // messages still show the path as typed. The support files below are identified here for the
  // same reason.
  r.json_target = document_target(r.json_path);
  r.sarif_target = document_target(r.sarif_path);
  r.started = time(nullptr);
  for (const std::string* support : {&G.config_path, &G.macro_path}) {
    FileIdentity identity;
    if (identify_path(AT_FDCWD, *support, identity) && identity.new_name.empty()) {
      r.support_files.push_back(identity);
    }
  }
  if (!report_held(G)) hold_report(G);  // released by open_report_file
}

// Needs the targets that name_result_documents fills in. Each document is compared with the other,
// so a shared target is already refused at the JSON one.
void check_result_documents(GlobalData& G) {
  ResultDocuments& r = G.results;
  refuse_overwrite(G, r.json_path, r.json_target, r.sarif_target);
  refuse_overwrite(G, r.sarif_path, r.sarif_target, r.json_target);
}

void open_result_documents(GlobalData& G) {
  ResultDocuments& r = G.results;
  if (r.json_path.empty() && r.sarif_path.empty()) return;
  open_document(G, r.json, r.json_path, r.json_target);
  open_document(G, r.sarif, r.sarif_path, r.sarif_target);
  r.names_dir = current_directory();  // after the file list: its walks are done
  if (r.names_dir.empty()) r.names_dir = G.cwd;
  // From here on files are collected, so the notice texts have to be ready before the first result
  // is written.
  r.active = true;
  prepare_notice_texts(G);
  if (r.json.is_open()) write_json_head(G);
  if (r.sarif.is_open()) write_sarif_head(G);
}

bool results_on_stdout(const GlobalData& G) {
  const ResultDocuments& r = G.results;
  return r.json_path == "-" || r.sarif_path == "-";
}

// Only the address of `name` is kept, so the string has to live until end_file_results. The counts
// are not cleared here; count_file_results overwrites them.
void begin_file_results(GlobalData& G, const std::string& name) {
  FileResult& f = G.file_results;
  f.collecting = G.results.active;
  if (!f.collecting) return;
  f.name = &name;
  f.functions.clear();
  f.notices.clear();
}

// The name is taken from the scan state, so the call must come while that still describes the
// function that closed.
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

// Must come before end_file_results, which hands these counts to the JSON document, and while
// G.file and G.scan still describe this file.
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
  ResultDocuments& r = G.results;
  if (r.json.is_open()) write_json_file(G, f);
  if (r.sarif.is_open()) write_sarif_results(G, f.notices);
  // Notices raised from now until the next file begins go to late_notices.
  f.collecting = false;
}

bool finish_result_documents(GlobalData& G) {
  ResultDocuments& r = G.results;
  if (!r.active) return true;
  // Cleared first, so that a second call does nothing and returns true.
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

// Called for both documents, open or not; with `active` cleared, a later finish_result_documents
// writes nothing.
void abandon_result_documents(GlobalData& G) {
  G.results.json.abandon();
  G.results.sarif.abandon();
  G.results.active = false;
}

}  // namespace kdl
