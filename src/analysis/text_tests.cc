/*
 * Scans one raw line forward from a given position to tell what stands there or comes next,
 * keeping no state between calls. The block-comment skips look for the closing mark in the given
 * text only, so a comment left open hides the rest. word_at finds its start through
 * first_word_position and supplies both the word and the identifier forms.
 */
#include "analysis/text_tests.h"

#include <cctype>
#include <cstring>

namespace kdl {

bool has_no_lowercase(const char* text) {
  for (; *text != '\0' && *text != '\n'; ++text) {
    if (*text >= 'a' && *text <= 'z') return false;
  }
  return true;
}

char next_significant_char(const char* line, int p) {
  int q = p + 1;
  for (;;) {
    char c = line[q];
    if (is_blank_or_tab(c)) {
      ++q;
    } else if (c == '/' && line[q + 1] == '*') {
      q += 2;
      while (!is_line_end(line[q]) && !(line[q] == '*' && line[q + 1] == '/'))
        ++q;
      // An open comment reaches the line end, whose own character is the answer.
      if (is_line_end(line[q])) return line[q];
      q += 2;
    } else if (c == '/' && line[q + 1] == '/') {
      return '\n';
    } else {
      return c;
    }
  }
}

bool char_later_in_line(const char* line, int p, char c) {
  // Comments only hide characters: no `c` at all on the rest of the line is
  // the common answer, found at once.
  const char* rest = line + p;
  const char* end = rest + strcspn(rest, "\n");
  if (memchr(rest, c, end - rest) == nullptr) return false;
  for (int q = p; line[q] != '\0' && line[q] != '\n'; ++q) {
    if (line[q] == '/' && line[q + 1] == '/') return false;
    if (line[q] == '/' && line[q + 1] == '*') {
      const char* close = strstr(line + q + 2, "*/");
      if (close == nullptr) return false;
      q = static_cast<int>(close - line) + 1;
      continue;
    }
    if (line[q] == c) return true;
  }
  return false;
}

bool line_holds_only(const char* line, char c) {
  // sole_character uses 0 for no match, so a NUL argument must not compare equal to it.
  return c != '\0' && sole_character(line) == c;
}

char sole_character(const char* line) {
  int q = 0;
  while (is_blank_or_tab(line[q]))
    ++q;
  char c = line[q];
  if (is_line_end(c)) return 0;
  for (++q; !is_line_end(line[q]); ++q) {
    if (!is_blank_or_tab(line[q]) && line[q] != ';') return 0;
  }
  return c;
}

bool word_followed_by(const char* line, int p, int& counter, char c1, char c2) {
  while (is_blank_or_tab(line[p]))
    ++p;
  char c = line[p];
  // A NUL here gives false unless c1 or c2 is NUL.
  if (c == c1 || c == c2 || c == '\r' || c == '\n') {
    ++counter;
    return true;
  }
  return false;
}

int first_word_position(const char* line, int p) {
  while (is_blank_or_tab(line[p]))
    ++p;
  if (is_line_end(line[p]) || (line[p] == '/' && line[p + 1] == '/')) return -1;
  if (line[p] == '/' && line[p + 1] == '*') {
    const char* close = strstr(line + p + 2, "*/");
    if (close == nullptr) return -1;
    // Only one leading comment is skipped; a second one would become the start of the word.
    p = static_cast<int>(close - line) + 2;
    while (is_blank_or_tab(line[p]))
      ++p;
  }
  return p;
}

namespace {

// The word from `p` up to a blank, tab, line end or, when `identifier`,
// one of { : ( ) ; /.
std::string_view word_at(const char* line, int p, bool identifier) {
  int q = first_word_position(line, p);
  if (q < 0) return std::string_view();
  int end = q;
  for (;; ++end) {
    char c = line[end];
    if (is_line_end(c) || is_blank_or_tab(c)) break;
    if (identifier && (c == '{' || c == ':' || c == '(' || c == ')' || c == ';' || c == '/')) break;
  }
  return std::string_view(line + q, end - q);
}

}  // namespace

std::string first_word(const char* line, int p) {
  return std::string(word_at(line, p, false));
}

std::string_view first_identifier_view(const char* line, int p) {
  std::string_view word = word_at(line, p, true);
  // The view points into line and lives no longer than that buffer; "9abc" gives an empty one.
  if (word.empty() || !is_ident_start(word[0])) return std::string_view();
  return word;
}

std::string first_identifier(const char* line, int p) {
  return std::string(first_identifier_view(line, p));
}

bool line_contains(const char* line, const char* text) {
  return strstr(line, text) != nullptr;
}

}  // namespace kdl
