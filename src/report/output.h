// The report stream: every report and message is a formatted print to it.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string_view>

namespace kdl {

struct GlobalData;

/// Formatted print to the report stream.
void print(const GlobalData& G, const char* format, ...) __attribute__((format(printf, 2, 3)));
void vprint(const GlobalData& G, const char* format, va_list args);
/// Writes `text` to the report stream as it stands: no format to parse, for
/// the lines written once per function.
void print_text(const GlobalData& G, std::string_view text);

/// Gives `stream` a large buffer so reports are written in big blocks.
void buffer_stream(FILE* stream);

/// Builds one report line of texts and numbers, padded as "%-Nd" (left),
/// "%Nd" (right) and "%N.2f" (fixed) would pad them, for the metric lines
/// printed per entity and per file.
class LineBuilder {
 public:
  LineBuilder& text(std::string_view t);
  LineBuilder& left(int value, int width);
  LineBuilder& right(int value, int width);
  LineBuilder& fixed(double value, int width);
  /// Writes the line to the report stream.
  void print(const GlobalData& G) const;

 private:
  void digits(int value, int width, bool left_aligned);

  char buffer_[512];
  size_t size_ = 0;
};

}  // namespace kdl
