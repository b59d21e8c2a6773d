// The line scanner: walks each line once, keeps the lexical states and hands
// every code character to the handlers that count and recognise.
#pragma once

#include <cstddef>

namespace kdl {

struct GlobalData;

/// Scans and classifies one raw line.
void analyse_line(const char* line, int line_number, GlobalData& G);
/// The same for a line of `size` bytes before its terminating NUL.
void analyse_line(const char* line, size_t size, int line_number, GlobalData& G);

/// End-of-file checks: unequal brace counts and a function left open.
void check_file_end(GlobalData& G);

/// Clears every per-file counter and all scanner and recogniser state.
void reset_file_state(GlobalData& G);

}  // namespace kdl
