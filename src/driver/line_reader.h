// Reads a file in pieces the way a 1024-byte fgets loop does: each piece ends
// after a line feed or holds at most 1023 bytes.
#pragma once

#include <emmintrin.h>

#include <cstddef>
#include <memory>

namespace kdl {

class LineReader {
 public:
  /// Reads from the open descriptor `fd`; the caller closes it.
  explicit LineReader(int fd);

  /// The next piece, NUL-terminated (an embedded NUL ends it early), or null
  /// when nothing was left. The text stays valid until the next call.
  const char* next() {
    buffer_[held_at_] = held_byte_;
    size_t available = end_ - begin_;
    const char* start = buffer_.get() + begin_;
    const char* line_feed = find_line_feed(start, available < kPiece ? available : kPiece);
    if (line_feed == nullptr) return next_without_line_feed();
    return take(static_cast<size_t>(line_feed - start) + 1);
  }

  /// The length of the last piece up to its first NUL.
  size_t size() const { return size_; }

  /// True once a read has met the end of the file (or a read error).
  bool at_eof() const { return eof_; }

  /// The next piece a per-file loop handles, or null when the file is done:
  /// a last piece read at the end of the file is dropped when it starts
  /// with a control character below form feed (or is empty), as a
  /// 1024-byte fgets loop that tests for the end of file would drop it.
  const char* next_line() {
    if (eof_) return nullptr;
    const char* line = next();
    signed char first = line != nullptr ? static_cast<signed char>(line[0]) : 0;
    if (eof_ && first < 12) return nullptr;
    return line;
  }

 private:
  static constexpr size_t kPiece = 1023;

  // The first line feed among the `n` bytes at `p`, or null. Loads sixteen
  // bytes at a time, up to fifteen past the `n` (the buffer's padding): a
  // line is a few dozen bytes, where a call to memchr costs more than the
  // search.
  static const char* find_line_feed(const char* p, size_t n) {
    const __m128i line_feed = _mm_set1_epi8('\n');
    for (size_t i = 0; i < n; i += 16) {
      __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
      unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, line_feed)));
      if (mask != 0) {
        size_t at = i + static_cast<size_t>(__builtin_ctz(mask));
        return at < n ? p + at : nullptr;
      }
    }
    return nullptr;
  }

  // Hands out the next `length` bytes as the piece.
  const char* take(size_t length) {
    size_t line_at = begin_;
    size_ = line_at + length <= next_nul_ ? length : next_nul_ - line_at;
    begin_ += length;
    if (next_nul_ < begin_) find_next_nul(begin_);
    held_at_ = begin_;  // at most end_: the padding holds the NUL after the last piece
    held_byte_ = buffer_[held_at_];
    buffer_[held_at_] = '\0';
    return buffer_.get() + line_at;
  }

  // The next piece when no line feed lies in the unread bytes' first piece:
  // a piece cut at 1023 bytes, one after a refill, or the file's last.
  const char* next_without_line_feed();
  bool refill();
  void find_next_nul(size_t from);

  int fd_;
  std::unique_ptr<char[]> buffer_;  ///< not cleared: only bytes read are used
  size_t begin_ = 0;                ///< first unread byte
  size_t end_ = 0;                  ///< one past the last byte read
  size_t next_nul_ = 0;             ///< first NUL byte of the file at or after begin_, or end_
  size_t size_ = 0;
  size_t held_at_ = 0;  ///< where the last piece's terminating NUL stands
  char held_byte_ = 0;  ///< the byte it overwrote, put back before the next piece
  bool eof_ = false;
};

}  // namespace kdl
