// One line as the scanner and the recognisers see it.
#pragma once

namespace kdl {

constexpr int kLineCapacity = 1024;  ///< line buffers hold at most 1023 bytes

/// One line being scanned: the raw NUL-terminated text (line end included),
/// its length without the line end, and its line number.
struct ScanLine {
  const char* text;
  int length;
  int number;
};

}  // namespace kdl
