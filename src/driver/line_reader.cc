#include "driver/line_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kdl {

namespace {
constexpr size_t kPiece = 1023;
constexpr size_t kBufferSize = 1 << 16;
}  // namespace

LineReader::LineReader(int fd) : fd_(fd), buffer_(new char[kBufferSize + 1]) {}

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

const char* LineReader::next() {
  if (holding_) {
    buffer_[held_at_] = held_byte_;
    holding_ = false;
  }
  for (;;) {
    size_t available = end_ - begin_;
    size_t window = available < kPiece ? available : kPiece;
    const char* start = buffer_.get() + begin_;
    const void* newline = memchr(start, '\n', window);
    size_t length = 0;
    if (newline != nullptr) {
      length = static_cast<const char*>(newline) - start + 1;
    } else if (available >= kPiece) {
      length = kPiece;
    } else if (!eof_ && refill()) {
      continue;
    } else if (available == 0) {
      return nullptr;
    } else {
      length = available;  // a last line without a line end
    }
    size_t line_at = begin_;
    size_ = line_at + length <= next_nul_ ? length : next_nul_ - line_at;
    begin_ += length;
    if (next_nul_ < begin_) find_next_nul(begin_);
    held_at_ = begin_;
    holding_ = held_at_ < end_;  // bytes past the data need no restoring
    if (holding_) held_byte_ = buffer_[held_at_];
    buffer_[held_at_] = '\0';
    return buffer_.get() + line_at;
  }
}

const char* LineReader::next_line() {
  if (eof_) return nullptr;
  const char* line = next();
  signed char first = line != nullptr ? static_cast<signed char>(line[0]) : 0;
  if (eof_ && first < 12) return nullptr;
  return line;
}

}  // namespace kdl
