/*
 * Tells which file a path stands for and opens plain sources for reading. Identities come from the
 * device and inode that stat reports, so hard links and different spellings of one file compare
 * equal; a file not there yet borrows its directory's numbers and adds its own name. Opening
 * checks the mode twice, first by path and then on the descriptor.
 */
#include "utils/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace kdl {

namespace {

const char* special_file_reason(mode_t mode) {
  if (S_ISFIFO(mode)) return "Not a regular file (a named pipe)";
  if (S_ISSOCK(mode)) return "Not a regular file (a socket)";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "Not a regular file (a device)";
  return "Not a regular file";
}

bool is_special(mode_t mode) {
  return !S_ISREG(mode) && !S_ISDIR(mode);
}

}  // namespace

std::string current_directory() {
  char* here = getcwd(nullptr, 0);
  if (here == nullptr) return std::string();
  std::string directory = here;
  free(here);
  return directory;
}

std::string absolute_path(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  std::string here = current_directory();
  return here.empty() ? path : here + "/" + path;
}

bool identify_path(int directory_fd, const std::string& path, FileIdentity& identity) {
  struct stat info;
  if (fstatat(directory_fd, path.c_str(), &info, 0) == 0) {
    identity = {info.st_dev, info.st_ino, std::string()};
    return true;
  }
  if (errno != ENOENT) return false;
  size_t cut = path.find_last_of('/');
  // The slash stays with the directory, so "/new.c" splits into "/" and "new.c"; a bare "new.c" is
  // looked up in ".".
  std::string directory = cut == std::string::npos ? std::string(".") : path.substr(0, cut + 1);
  std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  if (name.empty() || fstatat(directory_fd, directory.c_str(), &info, 0) != 0) return false;
  identity = {info.st_dev, info.st_ino, name};
  return true;
}

FileIdentity identify_open_file(int fd) {
  struct stat info;
  if (fstat(fd, &info) != 0) return {};
  return {info.st_dev, info.st_ino, std::string()};
}

int open_regular_file(const char* path, struct stat& info, const char*& reason) {
  reason = nullptr;
  // Directories and failed lookups go on to open: a missing file gets its errno there, a directory
  // gets EISDIR after the second check.
  if (stat(path, &info) == 0 && is_special(info.st_mode)) {
    reason = special_file_reason(info.st_mode);
    return -1;
  }
  // The file may have been replaced since: opening without blocking and
  // looking again settles it.
  int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    int error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    if (is_special(info.st_mode)) reason = special_file_reason(info.st_mode);
    close(fd);
    // Set after close, which may itself change errno.
    errno = error;
    return -1;
  }
  return fd;
}

}  // namespace kdl
