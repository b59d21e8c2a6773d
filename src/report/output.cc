/*
 * Writes formatted and plain text to G.report and builds padded metric lines in memory. A
 * LineBuilder gathers its pieces through chained calls in a fixed 512-byte buffer, and nothing
 * reaches the stream until print writes the gathered bytes.
 */
#include "report/output.h"

#include <algorithm>
#include <cstring>

#include "driver/global_data.h"

namespace kdl {

void vprint(const GlobalData& G, const char* format, va_list args) {
  vfprintf(G.report, format, args);
}

void print(const GlobalData& G, const char* format, ...) {
  va_list args;
  va_start(args, format);
  vfprintf(G.report, format, args);
  va_end(args);
}

void print_text(const GlobalData& G, std::string_view text) {
  fwrite(text.data(), 1, text.size(), G.report);
}

void buffer_stream(FILE* stream) {
  static constexpr size_t kBufferSize = 1 << 18;
  // setvbuf has to come before any other operation on the stream; the null pointer leaves it to
  // the library to allocate the buffer.
  setvbuf(stream, nullptr, _IOFBF, kBufferSize);
}

LineBuilder& LineBuilder::text(std::string_view t) {
  size_t n = std::min(t.size(), sizeof buffer_ - size_);
  memcpy(buffer_ + size_, t.data(), n);
  size_ += n;
  return *this;
}

void LineBuilder::digits(int value, int width, bool left_aligned) {
  char number[16];
  int length = 0;
  // Negating as unsigned keeps the lowest int in range: its magnitude, 2147483648, does not fit an
  // int.
  unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  do {
    // Digits are stored last first, so -3 becomes "3-" and is copied out backwards.
    number[length++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) number[length++] = '-';
  int padding = width > length ? width - length : 0;
  // A number that does not fit with its padding is left out whole, where text() cuts off the
  // excess.
  if (size_ + padding + length > sizeof buffer_) return;
  if (!left_aligned) {
    for (int p = 0; p < padding; ++p)
      buffer_[size_++] = ' ';
  }
  while (length > 0)
    buffer_[size_++] = number[--length];
  if (left_aligned) {
    for (int p = 0; p < padding; ++p)
      buffer_[size_++] = ' ';
  }
}

LineBuilder& LineBuilder::left(int value, int width) {
  digits(value, width, true);
  return *this;
}

LineBuilder& LineBuilder::right(int value, int width) {
  digits(value, width, false);
  return *this;
}

LineBuilder& LineBuilder::fixed(double value, int width) {
  char number[352];  // the widest double printed with two decimals
  snprintf(number, sizeof number, "%*.2f", width, value);
  return text(number);
}

void LineBuilder::print(const GlobalData& G) const {
  fwrite(buffer_, 1, size_, G.report);
}

}  // namespace kdl
