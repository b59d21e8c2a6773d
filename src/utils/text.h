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

/// Where the name of a #define that starts at `i` ends: the first blank,
/// tab, '(' or line end at or after `i`. Sixteen characters are compared at
/// a time while they lie before `limit`, up to which the text may be read;
/// register headers define names of forty characters and more by the million.
inline int macro_name_end(const char* text, int i, int limit) {
#ifdef __SSE2__
  for (; i + 16 <= limit; i += 16) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
    __m128i stop =
        _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\t')));
    stop = _mm_or_si128(stop, _mm_cmpeq_epi8(v, _mm_set1_epi8('(')));
    stop = _mm_or_si128(stop, _mm_cmpeq_epi8(v, _mm_set1_epi8('\n')));
    stop = _mm_or_si128(stop, _mm_cmpeq_epi8(v, _mm_set1_epi8('\r')));
    stop = _mm_or_si128(stop, _mm_cmpeq_epi8(v, _mm_setzero_si128()));
    unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(stop));
    if (mask != 0) return i + __builtin_ctz(mask);
  }
#endif
  while (!is_line_end(text[i]) && !is_blank_or_tab(text[i]) && text[i] != '(')
    ++i;
  return i;
}

}  // namespace kdl
