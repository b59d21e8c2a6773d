/*
 * Writes the run's work file, then either copies it over the last-work file or compares it with
 * that file. create_work_file must come first: it opens the stream in G.work that
 * write_work_record appends to and complete_work_file commits. A failure to create, commit or copy
 * the work file sets G.work.not_saved. copy_file keeps no state of its own and replaces its
 * destination through an AtomicFile.
 */
#include "work/work_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "driver/global_data.h"
#include "report/output.h"
#include "utils/atomic_file.h"
#include "work/differential.h"

namespace kdl {

namespace {

// A snapshot that could not be saved makes the run fail, whatever else it
// reports.
void snapshot_not_saved(GlobalData& G, const std::string& name, const char* reason) {
  fprintf(stderr, "kdl: the work file %s was not saved: %s\n", name.c_str(), reason);
  G.work.not_saved = 1;
}

}  // namespace

bool create_work_file(GlobalData& G) {
  time_t now = time(nullptr);
  tm date{};
  localtime_r(&now, &date);
  // A reference into G, so the name set here is the one complete_work_file prints later.
  std::string& name = G.work.work_file_name;
  name = in_work_location(G.cfg.work_file_location, work_file_name_for(date));
  if (!G.work.work_file_stream.open(name)) {
    // Fetched before print, whose own calls could change errno.
    const char* reason = strerror(errno);
    print(G, "\n  Create File Error: %s - %s\n", name.c_str(), reason);
    snapshot_not_saved(G, name, reason);
    return false;
  }
  if (!G.opt.csv_output) {
    print(G,
          G.opt.html ? "\n  <B>Creating a Work Analysis File:</B> %s\n"
                     : "\n  Creating a Work Analysis File: %s\n",
          name.c_str());
  }
  // The same clock reading gives the file name and the heading, so the two cannot fall on
  // different days.
  G.work.work_file_stream.write(work_file_heading(now));
  return true;
}

WorkEntry work_entry_of_file(const std::string& name, const GlobalData& G) {
  const FileMetrics& f = G.file;
  WorkEntry e;
  e.name = name;
  // Without a successful stat the time and size are written as 0, which keeps the line at nine
  // numbers.
  e.mtime = G.file_stat_ok ? static_cast<int64_t>(G.file_mtime) : 0;
  e.size = G.file_stat_ok ? G.file_size : 0;
  e.counts.loc = f.file_loc;
  e.counts.eloc = f.eloc();
  e.counts.lloc = f.lloc();
  // Comes from the function totals, unlike the other counts, which come from the file metrics.
  e.counts.cyclo = G.funcs.sum.cyclo;
  e.counts.comments = f.file_comment_lines;
  e.counts.blanks = f.file_blank_lines;
  e.counts.lines = f.line_number;
  return e;
}

void write_work_record(const WorkEntry& entry, GlobalData& G) {
  // A line end inside a name would split its line in two when read back.
  if (entry.name.find_first_of("\r\n") != std::string::npos) {
    fprintf(stderr, "kdl: %s: a name with a line end is not kept in the work file\n",
            entry.name.c_str());
    // The entry is dropped without setting not_saved, so the other entries still make a complete
    // work file.
    return;
  }
  G.work.work_file_stream.write(format_work_line(entry));
}

int64_t copy_file(const std::string& destination, const std::string& source, const GlobalData& G) {
  if (destination.empty() || source.empty()) {
    print(G, "\n  Error: Invalid file pointer\n");
    return -1;
  }
  FILE* in = fopen(source.c_str(), "rb");
  if (in == nullptr) {
    print(G, "\n  Error: Failed to open the file %s\n  %s", source.c_str(), strerror(errno));
    return -1;
  }
  AtomicFile out;
  if (!out.open(destination)) {
    print(G, "\n  Error: Failed to create/open the file %s\n         %s\n", destination.c_str(),
          strerror(errno));
    fclose(in);
    return -1;
  }
  char block[4096];
  int64_t copied = 0;
  for (size_t n; (n = fread(block, 1, sizeof block, in)) > 0; copied += static_cast<int64_t>(n))
    out.write(std::string_view(block, n));
  // fread returns 0 both at the end and on an error; ferror tells them apart, and errno is kept
  // before fclose can change it.
  int read_error = ferror(in) ? errno : 0;
  fclose(in);
  if (read_error != 0) {
    out.abandon();
    fprintf(stderr, "kdl: cannot read %s: %s\n", source.c_str(), strerror(read_error));
    return -1;
  }
  if (!out.commit()) {
    fprintf(stderr, "kdl: cannot write %s, it is left as it was: %s\n", destination.c_str(),
            strerror(errno));
    return -1;
  }
  return copied;
}

void complete_work_file(GlobalData& G) {
  const Options& o = G.opt;
  if (!o.work_file_mode) return;
  const std::string& name = G.work.work_file_name;
  // A directory walk may have changed the current directory since the work
  // file was created: it is read back by its full path.
  std::string path = G.work.work_file_stream.final_path();
  // Commit comes before the copy and the differential because both read the file by its final
  // path.
  if (!G.work.work_file_stream.commit()) {
    snapshot_not_saved(G, name, strerror(errno));
    return;
  }
  std::string last = last_work_file_name(G);
  const char* completed = o.csv_output ? "Completed Work Analysis File: %s\n\n"
                                       : "\n\n  Completed Work Analysis File: %s\n\n";
  if (o.work_differential) {
    print(G, completed, name.c_str());
    // Returns before copy_file, so this branch does not copy the new snapshot over the last-work
    // file.
    print_work_differential(last, name, G, false, path);
    return;
  }
  // An empty source gives 0, which is a success; only -1 means failure.
  bool copied = copy_file(last, path, G) >= 0;
  print(G, completed, name.c_str());
  if (!copied) {
    G.work.not_saved = 1;  // copy_file has said why
    return;
  }
  print(G,
        o.csv_output ? "Copied %s to %s for last work differentials\n\n"
                     : "  Copied %s to %s\n  for last work differentials\n\n",
        name.c_str(), last.c_str());
}

}  // namespace kdl
