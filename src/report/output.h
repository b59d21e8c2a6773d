// The report stream: every report and message is a formatted print to it.
#pragma once

#include <cstdarg>
#include <cstdio>

namespace kdl {

struct GlobalData;

/// Formatted print to the report stream.
void print(GlobalData& G, const char* format, ...) __attribute__((format(printf, 2, 3)));
void vprint(GlobalData& G, const char* format, va_list args);

/// Gives `stream` a large buffer so reports are written in big blocks.
void buffer_stream(FILE* stream);

}  // namespace kdl
