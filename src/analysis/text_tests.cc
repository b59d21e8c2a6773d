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
  int q = 0;
  while (is_blank_or_tab(line[q]))
    ++q;
  if (line[q] != c) return false;
  for (++q; !is_line_end(line[q]); ++q) {
    if (!is_blank_or_tab(line[q]) && line[q] != ';') return false;
  }
  return true;
}

bool word_followed_by(const char* line, int p, int& counter, char c1, char c2) {
  while (is_blank_or_tab(line[p]))
    ++p;
  char c = line[p];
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
    p = static_cast<int>(close - line) + 2;
    while (is_blank_or_tab(line[p]))
      ++p;
  }
  return p;
}

namespace {

std::string copy_word(const char* line, int p, const char* stops) {
  int q = first_word_position(line, p);
  if (q < 0) return std::string();
  int end = q;
  while (!is_line_end(line[end]) && !is_blank_or_tab(line[end]) &&
         strchr(stops, line[end]) == nullptr) {
    ++end;
  }
  return std::string(line + q, end - q);
}

}  // namespace

std::string first_word(const char* line, int p) {
  return copy_word(line, p, "");
}

std::string first_identifier(const char* line, int p) {
  std::string word = copy_word(line, p, "{:();/");
  if (word.empty() || !is_ident_start(word[0])) return std::string();
  return word;
}

bool line_contains(const char* line, const char* text) {
  return strstr(line, text) != nullptr;
}

}  // namespace kdl
