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

namespace kdl {

namespace {

constexpr size_t kChunk = 1 << 16;

// A quote escaped by one backslash stays inside its string; after two
// backslashes it is a quote again.
bool escaped_quote(std::string_view line, size_t at) {
  return at > 0 && line[at - 1] == '\\' && !(at > 1 && line[at - 2] == '\\');
}

bool write_all(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t put = write(fd, data, size);
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += put;
    size -= static_cast<size_t>(put);
  }
  return true;
}

/// Converted lines on their way to the temporary file.
class ConvertedText {
 public:
  ConvertedText(int out, const Options& o, int tab_width)
      : out_(out), options_(o), tab_width_(tab_width) {}

  bool add_line(std::string_view line) {
    state_.lines++;
    convert_line(line, options_, tab_width_, state_, converted_);
    pending_ += converted_;
    return pending_.size() < kChunk || flush();
  }

  bool flush() {
    bool ok = write_all(out_, pending_.data(), pending_.size());
    pending_.clear();
    return ok;
  }

  const DecharacterState& state() const { return state_; }

 private:
  int out_;
  const Options& options_;
  int tab_width_;
  DecharacterState state_;
  std::string converted_, pending_;
};

// Converts every byte `in` holds, line by line, into `text`; false with
// errno set when a read or a write fails.
bool convert_stream(int in, ConvertedText& text) {
  std::vector<char> chunk(kChunk);
  std::string line;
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
      if (line_feed == nullptr) break;
      if (!text.add_line(line)) return false;
      line.clear();
    }
  }
  if (!line.empty() && !text.add_line(line)) return false;
  return text.flush();
}

// The file a rename must replace: the target of a symbolic link, so that
// the link survives; the name itself otherwise.
std::string rewrite_target(const std::string& name) {
  struct stat link_info;
  if (lstat(name.c_str(), &link_info) != 0 || !S_ISLNK(link_info.st_mode)) return name;
  char resolved[PATH_MAX];
  return realpath(name.c_str(), resolved) != nullptr ? std::string(resolved) : name;
}

// A new file beside `target` that replaces nothing: "target.tmp", or, when
// a file of that name exists, "target.XXXXXX.tmp" with a unique middle.
int create_temporary(const std::string& target, std::string& temp_name) {
  temp_name = target + ".tmp";
  int fd = open(temp_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0 || errno != EEXIST) return fd;
  std::string pattern = target + ".XXXXXX.tmp";
  fd = mkstemps(pattern.data(), 4);
  if (fd >= 0) temp_name = pattern;
  return fd;
}

// Flushes the directory entry of a rename to the disk as well.
void sync_directory_of(const std::string& path) {
  size_t cut = last_separator(path);
  std::string dir = cut == std::string::npos ? "." : cut == 0 ? "/" : path.substr(0, cut);
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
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
  std::string target = rewrite_target(name);
  std::string temp_name;
  int out = create_temporary(target, temp_name);
  if (out < 0) {
    print(G, "\n  Error: Cannot open the specified file: %s\n  %s\n\n", temp_name.c_str(),
          strerror(errno));
    return 0;
  }
  // The converted text must be whole, on the disk and carry the source's
  // permission bits before it may replace the source.
  struct stat source;
  ConvertedText text(out, o, G.cfg.tab_width);
  bool written = fstat(fd, &source) == 0 && fchmod(out, source.st_mode & 07777) == 0 &&
                 convert_stream(fd, text) && fsync(out) == 0;
  int error = errno;
  if (close(out) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) {
    unlink(temp_name.c_str());
    print_update_failure(temp_name, error, G);
    fprintf(stderr, "kdl: %s was left unchanged; the incomplete %s was removed\n", name.c_str(),
            temp_name.c_str());
    return 0;
  }
  if (rename(temp_name.c_str(), target.c_str()) != 0) {
    print_update_failure(temp_name, errno, G);
    return 0;
  }
  sync_directory_of(target);
  const DecharacterState& done = text.state();
  if (o.decharacter_tabs) {
    print(G, "  Complete - Lines = %d, Tabs Replaced = %d\n", done.lines, done.tabs_replaced);
  } else {
    print(G, "  Complete - Lines = %d\n", done.lines);
  }
  return 1;
}

}  // namespace kdl
