// Where a JSON or SARIF document goes: a file written under a temporary name
// and renamed into place when complete, or standard output.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "utils/atomic_file.h"

namespace kdl {

/// Text held in memory in blocks of about a megabyte, so that a long
/// section grows without copying what it already holds.
class TextBlocks {
 public:
  /// The block to append the next entry to.
  std::string& tail();
  const std::vector<std::string>& blocks() const { return blocks_; }

 private:
  std::vector<std::string> blocks_;
};

/// One document being written. Text is appended to `text` and written out
/// in large blocks.
class DocumentOutput {
 public:
  /// Starts the document at `path`; "-" is standard output. False with
  /// errno set when the temporary file cannot be created.
  bool open(const std::string& path);
  bool is_open() const { return open_; }

  /// Text waiting to be written; append to it, then call `flush_if_large`.
  std::string text;
  void flush_if_large();
  /// Writes `blocks` after the waiting text, without copying them into `text`.
  void write(const TextBlocks& blocks);

  /// Writes what is left and puts the file in place. False with errno set
  /// when any write failed; the file is then removed.
  bool finish();
  /// Drops the document; a temporary file is removed.
  void abandon();

 private:
  void flush();
  void put(std::string_view block);

  AtomicFile file_;
  bool open_ = false;
  bool to_stdout_ = false;
  int stdout_error_ = 0;
};

}  // namespace kdl
