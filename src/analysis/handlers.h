// Handlers the scanner's dispatch calls for code characters (outside comments
// and literals). Each takes the line and the position of the character.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "analysis/scan_line.h"
#include "analysis/text_tests.h"
#include "driver/global_data.h"

namespace kdl {

/// The characters that start a keyword.
constexpr std::string_view kKeywordLetters = "_abcdefgimnoprstuvw";

/// Per character below 128, bit n set when some keyword of n characters
/// starts with it.
extern const std::array<uint32_t, 128> kKeywordLengths;

/// Whether a word of `length` characters starting with `c` may be a keyword.
inline bool may_be_keyword(char c, int length) {
  unsigned code = static_cast<unsigned char>(c);
  return code < 128 && length < 32 && ((kKeywordLengths[code] >> length) & 1) != 0;
}

/// A character that starts some keyword.
bool is_keyword_letter(char c);

/// A character that starts some keyword: recognises the keyword standing there.
void handle_keyword_letter(GlobalData& G, const ScanLine& L, int i);

/// The word text[start, end) starts with a keyword letter: recognises the
/// keyword it may be.
void handle_keyword(GlobalData& G, const ScanLine& L, int start, int end);

/// '#': preprocessor directives and #define.
void handle_preprocessor(GlobalData& G, const ScanLine& L, int i);

/// End of a line that does not continue with a backslash: ends a
/// function-like macro definition.
void end_macro_definition(GlobalData& G, const ScanLine& L);

/// Notice #22 for the pending scope keyword, which it then clears.
void raise_unbraced_scope(GlobalData& G);

/// Classifies and counts the finished line; prints the -d display.
void classify_line(GlobalData& G, const ScanLine& L);

/// The brace-only and parenthesis-only test at `{`, `}`, `(` and `)`: the
/// line holds only `c` (and blanks, tabs and ';'). Looked at once per line.
inline void test_non_effective(GlobalData& G, const ScanLine& L, char c) {
  LineValues& v = G.scan.lex.line;
  if (v.non_effective_line) return;
  if (v.sole_char < 0) v.sole_char = sole_character(L.text);
  if (v.sole_char != c) return;
  v.non_effective_line = 1;
  if (c == '{' || c == '}') {
    G.file.file_brace_only_lines++;
  } else {
    G.file.file_paren_only_lines++;
  }
}

/// Position of the line's first "operator", or -1; looked for once per line.
inline int operator_position(GlobalData& G, const ScanLine& L) {
  LineValues& v = G.scan.lex.line;
  if (v.operator_at == -2) {
    const char* op = strstr(L.text, "operator");
    v.operator_at = op != nullptr ? static_cast<int32_t>(op - L.text) : -1;
  }
  return v.operator_at;
}

}  // namespace kdl
