// Handlers the scanner's dispatch calls for code characters (outside comments
// and literals). Each takes the line and the position of the character.
#pragma once

#include "analysis/scanner.h"

namespace kdl {

struct GlobalData;

/// A lower-case letter or '_' that may start a keyword.
void handle_keyword_letter(GlobalData& G, const ScanLine& L, int i);

/// '#': preprocessor directives and #define.
void handle_preprocessor(GlobalData& G, const ScanLine& L, int i);

/// End of a line that does not continue with a backslash: ends a
/// function-like macro definition.
void end_macro_definition(GlobalData& G, const ScanLine& L);

/// Sets the pending scope keyword (notice #22) for keyword 1..5.
void set_scope_keyword(GlobalData& G, const ScanLine& L, int keyword);

/// Classifies and counts the finished line; prints the -d display.
void classify_line(GlobalData& G, const ScanLine& L);

/// The brace-only and parenthesis-only test at `{`, `}`, `(` and `)`.
void test_non_effective(GlobalData& G, const ScanLine& L, char c);

}  // namespace kdl
