// Handlers the scanner's dispatch calls for code characters (outside comments
// and literals). Each takes the line and the position of the character.
#pragma once

#include "analysis/scan_line.h"

namespace kdl {

struct GlobalData;

/// A character that starts some keyword.
bool is_keyword_letter(char c);

/// A character that starts some keyword: recognises the keyword standing there.
void handle_keyword_letter(GlobalData& G, const ScanLine& L, int i);

/// '#': preprocessor directives and #define.
void handle_preprocessor(GlobalData& G, const ScanLine& L, int i);

/// End of a line that does not continue with a backslash: ends a
/// function-like macro definition.
void end_macro_definition(GlobalData& G, const ScanLine& L);

/// Notice #22 for the pending scope keyword, which it then clears.
void raise_unbraced_scope(GlobalData& G);

/// Classifies and counts the finished line; prints the -d display.
void classify_line(GlobalData& G, const ScanLine& L);

/// The brace-only and parenthesis-only test at `{`, `}`, `(` and `)`.
void test_non_effective(GlobalData& G, const ScanLine& L, char c);

}  // namespace kdl
