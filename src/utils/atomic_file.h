// A file written under a temporary name beside its final name and renamed
// over it only once it is complete, so a reader never sees half of it and a
// failed or interrupted write leaves the previous file whole.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace kdl {

/// A file being written for an atomic replace of `final_path`.
class AtomicFile {
 public:
  AtomicFile() = default;
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  ~AtomicFile() { abandon(); }

  /// Creates the temporary file in the directory of `path`; false with
  /// errno set when it cannot be created. A relative path is taken from the
  /// current directory now, whatever the directory is when it is committed.
  bool open(const std::string& path);
  bool is_open() const { return stream_ != nullptr; }
  /// The absolute path the file is renamed to.
  const std::string& final_path() const { return final_path_; }
  /// The temporary file's name while it is open.
  const std::string& temp_path() const { return temp_path_; }

  /// Gives the file `mode` instead of the mode a new file gets; false with
  /// errno set when it cannot.
  bool set_mode(mode_t mode);

  /// Appends `text`; the first failure is kept and reported by commit().
  void write(std::string_view text);

  /// Flushes and syncs the file and renames it over the final name. False,
  /// with errno set, when any write or step failed; the temporary file is
  /// then removed and the final name left as it was.
  bool commit();

  /// Closes and removes the temporary file, if any.
  void abandon();

 private:
  FILE* stream_ = nullptr;
  std::string final_path_;
  std::string temp_path_;
  int write_error_ = 0;  ///< errno of the first failed write
};

}  // namespace kdl
