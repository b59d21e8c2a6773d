#include "driver/line_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kdl {

namespace {
constexpr size_t kBufferSize = 1 << 16;
// Room after the data for the NUL that ends the last piece and for the
// sixteen-byte loads of the line feed search, which may read past the data.
constexpr size_t kPadding = 16;
}  // namespace

LineReader::LineReader(int fd) : fd_(fd), buffer_(new char[kBufferSize + kPadding]) {
  memset(buffer_.get(), 0, kPadding);
}

// Moves unread bytes to the front and reads more; false at end of file.
bool LineReader::refill() {
  if (begin_ > 0) {
    memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    next_nul_ -= begin_;
    begin_ = 0;
  }
  for (;;) {
    ssize_t got = read(fd_, buffer_.get() + end_, kBufferSize - end_);
    if (got > 0) {
      size_t old_end = end_;
      end_ += static_cast<size_t>(got);
      memset(buffer_.get() + end_, 0, kPadding);  // the search reads defined bytes only
      if (next_nul_ == old_end) find_next_nul(old_end);
      return true;
    }
    if (got < 0 && errno == EINTR) continue;
    eof_ = true;  // end of file, or an unreadable file such as a directory
    return false;
  }
}

// Source files hold no NUL bytes as a rule: looking for them once per block
// spares a length count of every line.
void LineReader::find_next_nul(size_t from) {
  const void* nul = memchr(buffer_.get() + from, '\0', end_ - from);
  next_nul_ = nul != nullptr ? static_cast<const char*>(nul) - buffer_.get() : end_;
}

const char* LineReader::next_without_line_feed() {
  for (;;) {
    size_t available = end_ - begin_;
    const char* start = buffer_.get() + begin_;
    const char* line_feed = find_line_feed(start, available < kPiece ? available : kPiece);
    if (line_feed != nullptr) return take(static_cast<size_t>(line_feed - start) + 1);
    if (available >= kPiece) return take(kPiece);
    if (eof_ || !refill()) return available == 0 ? nullptr : take(available);  // the last line
  }
}

}  // namespace kdl
