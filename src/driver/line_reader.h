// Reads a file in pieces the way a 1024-byte fgets loop does: each piece ends
// after a line feed or holds at most 1023 bytes.
#pragma once

#include <cstddef>
#include <memory>

namespace kdl {

class LineReader {
 public:
  /// Reads from the open descriptor `fd`; the caller closes it.
  explicit LineReader(int fd);

  /// The next piece, NUL-terminated (an embedded NUL ends it early), or null
  /// when nothing was left. The text stays valid until the next call.
  const char* next();

  /// The length of the last piece up to its first NUL.
  size_t size() const { return size_; }

  /// True once a read has met the end of the file (or a read error).
  bool at_eof() const { return eof_; }

  /// The next piece a per-file loop handles, or null when the file is done:
  /// a last piece read at the end of the file is dropped when it starts
  /// with a control character below form feed (or is empty), as a
  /// 1024-byte fgets loop that tests for the end of file would drop it.
  const char* next_line();

 private:
  bool refill();
  void find_next_nul(size_t from);

  int fd_;
  std::unique_ptr<char[]> buffer_;  ///< not cleared: only bytes read are used
  size_t begin_ = 0;                ///< first unread byte
  size_t end_ = 0;                  ///< one past the last byte read
  size_t next_nul_ = 0;             ///< first NUL byte of the file at or after begin_, or end_
  size_t size_ = 0;
  size_t held_at_ = 0;
  char held_byte_ = 0;  ///< byte overwritten by the terminating NUL
  bool holding_ = false;
  bool eof_ = false;
};

}  // namespace kdl
