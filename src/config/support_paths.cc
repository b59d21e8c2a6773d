#include "config/support_paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "driver/global_data.h"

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
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

}  // namespace

bool readable_file(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  struct stat info;
  bool ok = fstat(fd, &info) == 0 && !S_ISDIR(info.st_mode);
  close(fd);
  return ok;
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
      if (end > start) {
        std::string candidate = entries.substr(start, end - start) + "/" + kConfigFileName;
        if (readable_file(candidate)) return directory_of(candidate);
      }
      start = end + 1;
    }
  }
  return G.program_dir.empty() ? std::string("./") : G.program_dir;
}

std::string support_path(const std::string& directory, const char* file_name) {
  if (last_separator(directory) == std::string::npos) return std::string("./") + file_name;
  return directory + file_name;
}

}  // namespace kdl
