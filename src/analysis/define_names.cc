#include "analysis/define_names.h"

#include <cstring>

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
bool define_name_at(const char* line, int i, std::string& name) {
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
  name.assign(line + q, end - q);
  return true;
}

bool is_significant(char c) {
  return c != ' ' && c != '\t' && c != '\r' && c != '\n';
}

// One piece: the comment and literal states move as the scanner moves them,
// and a // comment ends with the piece unless it is continued.
void scan_piece(const char* line, LexicalState& x, std::vector<std::string>& names) {
  int length = static_cast<int>(strlen(line));
  if (length > 0 && (line[length - 1] == '\r' || line[length - 1] == '\n')) --length;
  if (length > 0 && (line[length - 1] == '\r' || line[length - 1] == '\n')) --length;
  char last_significant = ' ';
  std::string name;
  for (int i = 0; i < length; ++i) {
    char c = line[i];
    if (is_significant(c)) last_significant = c;
    switch (c) {
      case '"':
        if (!x.comment() && !x.character && !escaped(line, i)) x.string = !x.string;
        break;
      case '\'':
        if (!x.comment() && !x.string && !escaped(line, i)) x.character = !x.character;
        break;
      case '*':
        if (x.c_comment && !x.literal() && !x.cpp_comment && line[i + 1] == '/')
          x.c_comment = false;
        break;
      case '/':
        if (!x.comment() && !x.literal()) {
          if (line[i + 1] == '*') {
            x.c_comment = true;
          } else if (line[i + 1] == '/') {
            x.cpp_comment = true;
          }
        }
        break;
      case '#':
        if (!x.comment() && !x.literal() && define_name_at(line, i, name)) names.push_back(name);
        break;
      default:
        break;
    }
  }
  if (last_significant != '\\') x.cpp_comment = false;
}

}  // namespace

void list_define_names(int fd, std::vector<std::string>& names) {
  LineReader reader(fd);
  LexicalState state;
  while (const char* line = reader.next_line())
    scan_piece(line, state, names);
}

}  // namespace kdl
