#include "utils/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "utils/file_io.h"

namespace kdl {

namespace {

// The directory part of `path` ("." when it has none).
std::string directory_of(const std::string& path) {
  size_t cut = path.rfind('/');
  if (cut == std::string::npos) return ".";
  return cut == 0 ? "/" : path.substr(0, cut);
}

// New files get the permissions an ordinary create would give them.
void set_default_mode(int fd) {
  mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
}

// Makes the rename itself durable; a directory that cannot be synced is no
// reason to fail, the file is already in place.
void sync_directory(const std::string& path) {
  int fd = ::open(directory_of(path).c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// A directory, or a name that must be one, can never be replaced by a file:
// this is found before anything is written, not at the rename.
bool names_a_directory(const std::string& path) {
  struct stat info;
  return (!path.empty() && path.back() == '/') ||
         (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode));
}

}  // namespace

bool AtomicFile::open(const std::string& path) {
  abandon();
  std::string final_path = absolute_path(path);
  if (names_a_directory(final_path)) {
    errno = EISDIR;
    return false;
  }
  std::vector<char> name(final_path.begin(), final_path.end());
  for (char c : std::string(".tmpXXXXXX"))
    name.push_back(c);
  name.push_back('\0');
  int fd = mkstemp(name.data());
  if (fd < 0) return false;
  set_default_mode(fd);
  stream_ = fdopen(fd, "wb");
  if (stream_ == nullptr) {
    int saved = errno;
    close(fd);
    unlink(name.data());
    errno = saved;
    return false;
  }
  final_path_ = final_path;
  temp_path_ = name.data();
  write_error_ = 0;
  return true;
}

bool AtomicFile::set_mode(mode_t mode) {
  return stream_ != nullptr && fchmod(fileno(stream_), mode) == 0;
}

void AtomicFile::write(std::string_view text) {
  if (stream_ == nullptr || write_error_ != 0) return;
  if (fwrite(text.data(), 1, text.size(), stream_) != text.size()) {
    write_error_ = errno != 0 ? errno : EIO;
  }
}

bool AtomicFile::commit() {
  if (stream_ == nullptr) {
    errno = EBADF;
    return false;
  }
  bool ok = write_error_ == 0 && fflush(stream_) == 0 && fsync(fileno(stream_)) == 0;
  int saved = write_error_ != 0 ? write_error_ : errno;
  if (fclose(stream_) != 0 && ok) {
    ok = false;
    saved = errno;
  }
  stream_ = nullptr;
  if (ok && rename(temp_path_.c_str(), final_path_.c_str()) != 0) {
    ok = false;
    saved = errno;
  }
  if (!ok) {
    unlink(temp_path_.c_str());
    temp_path_.clear();
    errno = saved;
    return false;
  }
  temp_path_.clear();
  sync_directory(final_path_);
  return true;
}

void AtomicFile::abandon() {
  if (stream_ != nullptr) {
    fclose(stream_);
    stream_ = nullptr;
  }
  if (!temp_path_.empty()) {
    unlink(temp_path_.c_str());
    temp_path_.clear();
  }
}

}  // namespace kdl
