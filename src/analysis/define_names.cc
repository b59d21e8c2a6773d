#include "analysis/define_names.h"

#include <emmintrin.h>

#include <cstring>
#include <string_view>

#include "driver/line_reader.h"
#include "utils/text.h"

namespace kdl {

namespace {

/// The lexical states that survive from one piece of a file to the next.
struct LexicalState {
  bool c_comment = false, cpp_comment = false, string = false, character = false;

  bool comment() const { return c_comment || cpp_comment; }
  bool literal() const { return string || character; }
};

bool escaped(const char* line, int i) {
  int count = 0;
  while (i - count > 0 && line[i - count - 1] == '\\')
    ++count;
  return count % 2 != 0;
}

// The name of a "#define" directive whose '#' stands at `i`, as the scanner
// reads it; false when the '#' starts no #define.
bool define_name_at(const char* line, int i, std::string_view& name) {
  if (i > 0 && !is_blank_or_tab(line[i - 1])) return false;
  int q = i + 1;
  while (is_blank_or_tab(line[q]))
    ++q;
  if (strncmp(line + q, "define", 6) != 0) return false;
  char after = line[q + 6];
  if (after != ' ' && after != '\n' && after != '\t' && after != '\r') return false;
  q += 6;
  while (is_blank_or_tab(line[q]))
    ++q;
  int end = q;
  while (!is_line_end(line[end]) && !is_blank_or_tab(line[end]) && line[end] != '(')
    ++end;
  name = std::string_view(line + q, static_cast<size_t>(end - q));
  return true;
}

bool is_significant(char c) {
  return c != ' ' && c != '\t' && c != '\r' && c != '\n';
}

// The characters that can change a lexical state or start a directive.
struct SpecialChars {
  bool of[256] = {};
  constexpr SpecialChars() {
    of[static_cast<unsigned char>('"')] = true;
    of[static_cast<unsigned char>('\'')] = true;
    of[static_cast<unsigned char>('*')] = true;
    of[static_cast<unsigned char>('/')] = true;
    of[static_cast<unsigned char>('#')] = true;
  }
};
constexpr SpecialChars kSpecial;

// The first special character at or after `i`, or `length`: sixteen
// characters at a time while they lie inside the piece.
int next_special(const char* line, int i, int length) {
  const __m128i quote = _mm_set1_epi8('"'), apostrophe = _mm_set1_epi8('\'');
  const __m128i star = _mm_set1_epi8('*'), slash = _mm_set1_epi8('/');
  const __m128i hash = _mm_set1_epi8('#');
  for (; i + 16 <= length; i += 16) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + i));
    __m128i hit =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, apostrophe)),
                     _mm_or_si128(_mm_cmpeq_epi8(v, star), _mm_cmpeq_epi8(v, slash)));
    int mask = _mm_movemask_epi8(_mm_or_si128(hit, _mm_cmpeq_epi8(v, hash)));
    if (mask != 0) return i + __builtin_ctz(static_cast<unsigned>(mask));
  }
  while (i < length && !kSpecial.of[static_cast<unsigned char>(line[i])])
    ++i;
  return i;
}

// One piece: the comment and literal states move as the scanner moves them,
// and a // comment ends with the piece unless it is continued.
void scan_piece(const char* line, int length, LexicalState& x, NameList& names) {
  if (length > 0 && (line[length - 1] == '\r' || line[length - 1] == '\n')) --length;
  if (length > 0 && (line[length - 1] == '\r' || line[length - 1] == '\n')) --length;
  int last = length;
  while (last > 0 && !is_significant(line[last - 1]))
    --last;
  bool continued = last > 0 && line[last - 1] == '\\';
  std::string_view name;
  for (int i = 0; i < length && !x.cpp_comment; ++i) {
    if (x.c_comment) {
      // Only the "*/" that closes it matters.
      const void* star = memchr(line + i, '*', static_cast<size_t>(length - i));
      if (star == nullptr) break;
      i = static_cast<int>(static_cast<const char*>(star) - line);
      if (line[i + 1] == '/') x.c_comment = false;
      continue;
    }
    i = next_special(line, i, length);
    if (i == length) break;
    switch (line[i]) {
      case '"':
        if (!x.character && !escaped(line, i)) x.string = !x.string;
        break;
      case '\'':
        if (!x.string && !escaped(line, i)) x.character = !x.character;
        break;
      case '/':
        if (!x.literal()) {
          if (line[i + 1] == '*') {
            x.c_comment = true;
          } else if (line[i + 1] == '/') {
            x.cpp_comment = true;
          }
        }
        break;
      case '#':
        if (!x.literal() && define_name_at(line, i, name)) names.add(name);
        break;
      default:  // '*' outside a block comment changes nothing
        break;
    }
  }
  if (!continued) x.cpp_comment = false;
}

}  // namespace

void list_define_names(int fd, NameList& names) {
  LineReader reader(fd);
  LexicalState state;
  while (const char* line = reader.next_line())
    scan_piece(line, static_cast<int>(reader.size()), state, names);
}

}  // namespace kdl
