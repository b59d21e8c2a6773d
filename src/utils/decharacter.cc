#include "utils/decharacter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "driver/global_data.h"
#include "report/file_report.h"
#include "report/output.h"
#include "utils/atomic_file.h"

namespace kdl {

namespace {

constexpr size_t kChunk = 1 << 16;

// A quote escaped by one backslash stays inside its string; after two
// backslashes it is a quote again.
bool escaped_quote(std::string_view line, size_t at) {
  return at > 0 && line[at - 1] == '\\' && !(at > 1 && line[at - 2] == '\\');
}

// Converts every byte `in` holds, line by line, into `out`; false with
// errno set when the source cannot be read.
bool convert_stream(int in, const Options& o, int tab_width, DecharacterState& state,
                    AtomicFile& out) {
  std::vector<char> chunk(kChunk);
  std::string line, converted;
  auto add_line = [&]() {
    state.lines++;
    convert_line(line, o, tab_width, state, converted);
    out.write(converted);
    line.clear();
  };
  for (;;) {
    ssize_t got = read(in, chunk.data(), chunk.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    const char* p = chunk.data();
    const char* end = p + got;
    while (p < end) {
      const char* line_feed = static_cast<const char*>(memchr(p, '\n', end - p));
      const char* stop = line_feed != nullptr ? line_feed + 1 : end;
      line.append(p, stop);
      p = stop;
      if (line_feed != nullptr) add_line();
    }
  }
  if (!line.empty()) add_line();
  return true;
}

// The file a rename must replace: the target of a symbolic link, so that
// the link survives; the name itself otherwise.
std::string rewrite_target(const std::string& name) {
  struct stat link_info;
  if (lstat(name.c_str(), &link_info) != 0 || !S_ISLNK(link_info.st_mode)) return name;
  char resolved[PATH_MAX];
  return realpath(name.c_str(), resolved) != nullptr ? std::string(resolved) : name;
}

void print_start(const Options& o, GlobalData& G) {
  if (o.decharacter_tabs) print(G, "  Removing Tabs '\\t' from file\n");
  if (o.decharacter_unix && !o.decharacter_dos) {
    print(G, "  Removing Carriage Returns '\\r' from file\n");
  }
  if (o.decharacter_dos && !o.decharacter_unix)
    print(G, "  Adding Carriage Returns '\\r' to file\n");
}

void print_update_failure(const std::string& temp_name, int error, GlobalData& G) {
  print(G,
        "\n  Error: Failure to update source file.\n         Modified source in file: %s\n"
        "         %s\n\n",
        temp_name.c_str(), strerror(error));
}

}  // namespace

void convert_line(std::string_view line, const Options& o, int tab_width, DecharacterState& state,
                  std::string& out) {
  out.clear();
  if (o.decharacter_tabs) {
    for (size_t i = 0; i < line.size(); ++i) {
      char c = line[i];
      if (c == '"' && !escaped_quote(line, i)) state.in_string = !state.in_string;
      if (c == '\t' && !state.in_string) {
        out.append(static_cast<size_t>(std::max(0, tab_width)), ' ');
        state.tabs_replaced++;
      } else {
        out += c;
      }
    }
  } else {
    out.assign(line.data(), line.size());
  }
  // Only the line end is converted; a carriage return elsewhere stays.
  bool line_feed = !out.empty() && out.back() == '\n';
  bool crlf = line_feed && out.size() > 1 && out[out.size() - 2] == '\r';
  if (o.decharacter_unix && crlf) {
    out.erase(out.size() - 2, 1);
  } else if (o.decharacter_dos && line_feed && !crlf) {
    out.insert(out.size() - 1, 1, '\r');
  }
}

int decharacter_file(int fd, std::string& name, GlobalData& G) {
  const Options& o = G.opt;
  print_file_header(name, G);
  if (o.decharacter_unix && o.decharacter_dos) {
    print(G, "  Error: Cannot De-Dos and Make Dos at the same time\n");
    return 0;
  }
  print_start(o, G);
  // The converted text replaces the source only when it is whole, on the
  // disk and carries the source's permission bits.
  std::string target = rewrite_target(name);
  AtomicFile out;
  if (!out.open(target)) {
    print(G, "\n  Error: Cannot open the specified file: %s\n  %s\n\n",
          (target + ".tmpXXXXXX").c_str(), strerror(errno));
    return 0;
  }
  // Named in messages beside the source as the user named it.
  std::string temp_name = target + out.temp_path().substr(out.final_path().size());
  DecharacterState done;
  struct stat source;
  bool ok = fstat(fd, &source) == 0 && out.set_mode(source.st_mode & 07777) &&
            convert_stream(fd, o, G.cfg.tab_width, done, out);
  int error = errno;
  if (ok) {
    ok = out.commit();
    error = errno;
  } else {
    out.abandon();
  }
  if (!ok) {
    print_update_failure(temp_name, error, G);
    fprintf(stderr, "kdl: %s was left unchanged; the unfinished %s was removed\n", name.c_str(),
            temp_name.c_str());
    return 0;
  }
  if (o.decharacter_tabs) {
    print(G, "  Complete - Lines = %d, Tabs Replaced = %d\n", done.lines, done.tabs_replaced);
  } else {
    print(G, "  Complete - Lines = %d\n", done.lines);
  }
  return 1;
}

}  // namespace kdl
