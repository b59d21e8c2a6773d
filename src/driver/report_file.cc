#include "driver/report_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "driver/file_sets.h"
#include "driver/global_data.h"
#include "driver/options.h"
#include "report/report_stream.h"
#include "report/results.h"
#include "utils/file_io.h"
#include "work/work_file.h"

namespace kdl {

bool path_is(const std::string& path, const FileIdentity& identity) {
  FileIdentity other;
  return identify_path(AT_FDCWD, path, other) && other == identity;
}

// True when `report` is a file the run reads or writes: an entry of the
// file list, a list, workspace, project or work file, or (for a run that
// ends before its file list is built) a source named on the command line.
bool is_run_input(const FileIdentity& report, const GlobalData& G) {
  for (const std::string& name : G.file_list) {
    if (path_is(name, report)) return true;
  }
  for (const FileIdentity& input : G.input_file_ids) {
    if (input == report) return true;
  }
  if (G.opt.work_file_mode &&
      (path_is(G.work.work_file_name, report) || path_is(last_work_file_name(G), report))) {
    return true;
  }
  if (G.opt.file_list_mode || G.opt.recurse_dirs) return false;
  for (int i = first_file_word(G.arg_count, G.arg_vector); i < G.arg_count; ++i) {
    std::string word = G.arg_vector[i];
    if (is_source_name(word, G) && path_is(word, report)) return true;
  }
  return false;
}

bool is_report_file(const FileIdentity& identity, const GlobalData& G) {
  const OutputFile& out = G.output_file;
  FileIdentity report;
  return out.directory_fd >= 0 && identify_path(out.directory_fd, out.base_name, report) &&
         report == identity;
}

void note_input_file(const std::string& name, GlobalData& G) {
  FileIdentity identity;
  if (identify_path(AT_FDCWD, name, identity)) G.input_file_ids.push_back(identity);
}

void name_report_file(const char* name, GlobalData& G) {
  OutputFile& out = G.output_file;
  out.named = true;
  G.output_file_name = name;
  size_t cut = G.output_file_name.find_last_of('/');
  std::string directory = cut == std::string::npos ? std::string(".")
                          : cut == 0               ? std::string("/")
                                                   : G.output_file_name.substr(0, cut);
  out.base_name =
      cut == std::string::npos ? G.output_file_name : G.output_file_name.substr(cut + 1);
  if (out.base_name.empty()) out.base_name = ".";  // a directory: opening it fails plainly
  if (out.directory_fd >= 0) close(out.directory_fd);
  out.directory_fd = open(directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  out.directory_error = out.directory_fd < 0 ? errno : 0;
  hold_report(G);
}

void check_report_file(GlobalData& G) {
  if (!report_held(G) || !G.output_file.named) return;
  OutputFile& out = G.output_file;
  FileIdentity report;
  if (out.directory_fd >= 0 && identify_path(out.directory_fd, out.base_name, report) &&
      is_run_input(report, G)) {
    fprintf(stderr,
            "kdl: the report file %s is one of the files this run reads; nothing was written\n",
            G.output_file_name.c_str());
    refuse_run(G);
  }
}

void open_report_file(GlobalData& G) {
  if (!report_held(G)) return;
  if (!G.output_file.named) {  // held only until the documents were checked
    release_report(G,
                   results_on_stdout(G) ? open("/dev/null", O_WRONLY | O_CLOEXEC) : STDOUT_FILENO);
    return;
  }
  OutputFile& out = G.output_file;
  const char* name = G.output_file_name.c_str();
  int fd = -1;
  int error = out.directory_error;
  if (out.directory_fd >= 0) {
    fd = openat(out.directory_fd, out.base_name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                0666);
    error = errno;
    close(out.directory_fd);
    out.directory_fd = -1;
  }
  // Standard output may carry a JSON or SARIF document: these lines then go
  // to standard error, and a report that cannot go to its file goes nowhere.
  FILE* notes = results_on_stdout(G) ? stderr : stdout;
  if (fd >= 0) {
    release_report(G, fd);
    fprintf(notes, "\nKDL using output file: %s\n", name);
    return;
  }
  fprintf(notes,
          "\n  Error:  Could not open output file, using stdout\n          Filename: %s\n          "
          "%s\n\n",
          name, strerror(error));
  fflush(notes);
  if (notes == stdout) {
    release_report(G, STDOUT_FILENO);
  } else {
    release_report(G, open("/dev/null", O_WRONLY | O_CLOEXEC));
  }
}

}  // namespace kdl
