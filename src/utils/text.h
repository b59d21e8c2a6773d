// Character classes shared by the analysis and the reports.
#pragma once

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <cstddef>
#include <string_view>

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

/// Whether `text` starts with `word`. The characters are compared up to the
/// first that differs, so a text shorter than the word is read only up to
/// its terminating NUL.
inline bool starts_with(const char* text, std::string_view word) {
  for (size_t k = 0; k < word.size(); ++k) {
    if (text[k] != word[k]) return false;
  }
  return true;
}

/// The first of the characters `kStops` at or after `i` and before `end`, or
/// `end`: sixteen characters at a time while they lie before `end`.
template <char... kStops>
size_t next_stop(const char* text, size_t i, size_t end) {
#ifdef __SSE2__
  for (; i + 16 <= end; i += 16) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
    __m128i hit = _mm_setzero_si128();
    ((hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, _mm_set1_epi8(kStops)))), ...);
    int mask = _mm_movemask_epi8(hit);
    if (mask != 0) return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
  }
#endif
  while (i < end && ((text[i] != kStops) && ...))
    ++i;
  return i;
}

/// Where the name of a #define that starts at `i` ends: the first blank,
/// tab, '(' or line end at or after `i`. The text may be read up to `limit`
/// sixteen characters at a time; register headers define names of forty
/// characters and more by the million.
inline int macro_name_end(const char* text, int i, int limit) {
  size_t end = next_stop<' ', '\t', '(', '\n', '\r', '\0'>(text, static_cast<size_t>(i),
                                                           static_cast<size_t>(limit));
  while (!is_line_end(text[end]) && !is_blank_or_tab(text[end]) && text[end] != '(')
    ++end;
  return static_cast<int>(end);
}

}  // namespace kdl
