/*
 * Finds the directory that supplies the configuration and opens or creates files in it. The search
 * builds one candidate path at a time, first from the program directory, then the home directory,
 * then each PATH entry, and stops at the first that opens as a regular file. Its result keeps the
 * trailing separator, which support_path relies on when it appends a name.
 */
#include "config/support_paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "driver/global_data.h"
#include "utils/atomic_file.h"
#include "utils/file_io.h"

namespace kdl {

namespace {

// The candidate in one directory: the text cut at its last separator (the
// first position does not count), or the current directory when it has none.
std::string candidate_in(const std::string& directory, const char* file_name) {
  size_t cut = last_separator(directory);
  if (cut == std::string::npos || cut == 0) return std::string("./") + file_name;
  return directory.substr(0, cut) + "/" + file_name;
}

std::string directory_of(const std::string& path) {
  size_t cut = last_separator(path);
  // Keeps the separator itself: "/opt/kdl/kdl.cfg" gives "/opt/kdl/".
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

}  // namespace

int open_support_file(const std::string& path) {
  struct stat info;
  const char* special = nullptr;
  int fd = open_regular_file(path.c_str(), info, special);
  // Overwrites whatever errno held, so a caller testing for ENOENT does not take a path occupied
  // by something else for a missing file.
  if (fd < 0 && special != nullptr) errno = EINVAL;
  return fd;
}

bool readable_file(const std::string& path) {
  int fd = open_support_file(path);
  if (fd < 0) return false;
  close(fd);
  return true;
}

bool create_support_file(const std::string& path, std::string_view text) {
  AtomicFile file;
  if (!file.open(path)) return false;
  file.write(text);
  return file.commit();
}

std::string locate_support_directory(const GlobalData& G) {
  for (const std::string* directory : {&G.program_dir, &G.home_dir}) {
    std::string candidate = candidate_in(*directory, kConfigFileName);
    if (readable_file(candidate)) return directory_of(candidate);
  }
  if (G.path_env != nullptr) {
    std::string entries = G.path_env;
    const char* separators = ": \t\r\n";
    size_t start = 0;
    while (start < entries.size()) {
      size_t end = entries.find_first_of(separators, start);
      if (end == std::string::npos) end = entries.size();
      // Adjacent separators give an empty entry; without this test it would become "/kdl.cfg" and
      // search the root directory.
      if (end > start) {
        std::string candidate = entries.substr(start, end - start) + "/" + kConfigFileName;
        if (readable_file(candidate)) return directory_of(candidate);
      }
      start = end + 1;
    }
  }
  // Nothing was found, so the program directory is returned as it stands, not cut at a separator.
  return G.program_dir.empty() ? std::string("./") : G.program_dir;
}

std::string support_path(const std::string& directory, const char* file_name) {
  if (last_separator(directory) == std::string::npos) return std::string("./") + file_name;
  return directory + file_name;
}

}  // namespace kdl
