// File helpers: what a path names, and opening a source without blocking on
// a pipe or device.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

namespace kdl {

/// What a path names: an existing file by its device and inode, or a file
/// still to be created by its directory's device and inode and its name there.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  std::string new_name;  ///< empty when the file exists

  bool operator==(const FileIdentity& other) const {
    return device == other.device && inode == other.inode && new_name == other.new_name;
  }
};

/// The identity of `path`, relative to the directory `directory_fd` (or the
/// current directory with AT_FDCWD); false when neither the file nor its
/// directory exists.
bool identify_path(int directory_fd, const std::string& path, FileIdentity& identity);

/// The current directory; empty when it cannot be told.
std::string current_directory();

/// `path` made absolute from the current directory, so that it names the
/// same file after the process changes directory; unchanged when it is
/// already absolute or the current directory cannot be told.
std::string absolute_path(const std::string& path);

/// The identity of an open file.
FileIdentity identify_open_file(int fd);

/// Opens `path` for reading when it is a regular file, filling `info`. Pipes,
/// sockets and devices are refused without being opened, so that the run
/// never blocks on them: the result is then -1 and `reason` a plain text;
/// for other failures (a directory included) `reason` is null and errno
/// tells why.
int open_regular_file(const char* path, struct stat& info, const char*& reason);

}  // namespace kdl
