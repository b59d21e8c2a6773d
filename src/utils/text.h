// Character classes shared by the analysis and the reports.
#pragma once

namespace kdl {

/// A letter, '_' or '~': the characters a name may start with.
inline bool is_ident_start(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '~';
}

/// A line end character: LF, CR or the terminating NUL.
inline bool is_line_end(char c) {
  return c == '\n' || c == '\r' || c == '\0';
}

inline bool is_blank_or_tab(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace kdl
