#include "analysis/define_names.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "driver/line_reader.h"
#include "utils/text.h"

namespace kdl {

namespace {

/// The lexical states that survive from one piece of a file to the next.
struct LexicalState {
  bool c_comment = false, cpp_comment = false, string = false, character = false;

  bool literal() const { return string || character; }
};

bool escaped(const char* line, int i) {
  int count = 0;
  while (i - count > 0 && line[i - count - 1] == '\\')
    ++count;
  return count % 2 != 0;
}

// The name of a "#define" directive whose '#' stands at `i`, as the scanner
// reads it; false when the '#' starts no #define. The line may be read up
// to `limit`.
bool define_name_at(const char* line, int i, int limit, std::string_view& name) {
  if (i > 0 && !is_blank_or_tab(line[i - 1])) return false;
  int q = i + 1;
  while (is_blank_or_tab(line[q]))
    ++q;
  if (!starts_with(line + q, "define")) return false;
  char after = line[q + 6];
  if (after != ' ' && after != '\n' && after != '\t' && after != '\r') return false;
  q += 6;
  while (is_blank_or_tab(line[q]))
    ++q;
  int end = macro_name_end(line, q, limit);
  name = std::string_view(line + q, static_cast<size_t>(end - q));
  return true;
}

bool is_significant(char c) {
  return c != ' ' && c != '\t' && c != '\r' && c != '\n';
}

// The first character at or after `i` that can change a lexical state or
// start a directive.
size_t next_special(const char* text, size_t i, size_t end) {
  return next_stop<'"', '\'', '*', '/', '#'>(text, i, end);
}

// Whether a // comment on the line of `length` bytes at `line` goes on to
// the next line: its last significant character is a backslash.
bool continued(const char* line, size_t length) {
  while (length > 0 && !is_significant(line[length - 1]))
    --length;
  return length > 0 && line[length - 1] == '\\';
}

// What a quote, slash or '#' at `i` of the line at `line` does outside a
// block comment. The line may be read up to `limit`.
void take_special(const char* line, int i, int limit, LexicalState& x, NameList& names) {
  std::string_view name;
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
      if (!x.literal() && define_name_at(line, i, limit, name)) names.add(name);
      break;
    default:  // '*' outside a block comment changes nothing
      break;
  }
}

// One piece: the comment and literal states move as the scanner moves them,
// and a // comment ends with the piece unless it is continued.
void scan_piece(const char* line, int length, LexicalState& x, NameList& names) {
  if (length > 0 && (line[length - 1] == '\r' || line[length - 1] == '\n')) --length;
  if (length > 0 && (line[length - 1] == '\r' || line[length - 1] == '\n')) --length;
  for (int i = 0; i < length && !x.cpp_comment; ++i) {
    if (x.c_comment) {
      // Only the "*/" that closes it matters.
      const void* star = memchr(line + i, '*', static_cast<size_t>(length - i));
      if (star == nullptr) break;
      i = static_cast<int>(static_cast<const char*>(star) - line);
      if (line[i + 1] == '/') x.c_comment = false;
      continue;
    }
    i = static_cast<int>(next_special(line, static_cast<size_t>(i), static_cast<size_t>(length)));
    if (i == length) break;
    take_special(line, i, length, x, names);
  }
  if (!continued(line, static_cast<size_t>(length))) x.cpp_comment = false;
}

// The file read in the scanner's pieces, for files that are not plain lines.
void list_in_pieces(int fd, NameList& names) {
  LineReader reader(fd);
  LexicalState state;
  while (const char* line = reader.next_line())
    scan_piece(line, static_cast<int>(reader.size()), state, names);
}

// The scanner reads a file in pieces of at most this many bytes.
constexpr size_t kPiece = 1023;
// Files up to this size are read whole; larger ones in pieces.
constexpr size_t kWholeFileBytes = size_t{256} << 20;
// A buffer starts with room for most source files: growing it a step at a
// time would touch fresh pages at every step.
constexpr size_t kFirstBufferBytes = size_t{1} << 20;

// The lines of `text` up to `end` (a line start), each as one piece would be
// scanned, and the rest of the line at `end` when `end` is the end of a text
// without a final line feed; false when a line is longer than a piece.
// Stops at line feeds and at the special characters, so each byte is looked
// at about once.
bool scan_lines(const char* text, size_t end, LexicalState& x, NameList& names) {
  size_t line = 0, i = 0;
  while (i < end) {
    size_t stop;
    if (x.cpp_comment) {
      stop = next_stop<'\n'>(text, i, end);
    } else if (x.c_comment) {
      stop = next_stop<'*', '\n'>(text, i, end);
      if (stop < end && text[stop] == '*') {
        if (text[stop + 1] == '/') x.c_comment = false;
        i = stop + 1;
        continue;
      }
    } else {
      stop = next_stop<'"', '\'', '*', '/', '#', '\n'>(text, i, end);
      if (stop < end && text[stop] != '\n') {
        if (stop - line >= kPiece) return false;
        int limit = static_cast<int>(std::min(end - line, kPiece));
        take_special(text + line, static_cast<int>(stop - line), limit, x, names);
        i = stop + 1;
        continue;
      }
    }
    // The end of a line, or of the text.
    if (stop + 1 - line > kPiece) return false;
    if (x.cpp_comment && !continued(text + line, stop - line)) x.cpp_comment = false;
    line = i = stop + 1;
  }
  return true;
}

// Reads up to `size` bytes of the file into `buffer`, followed by a NUL;
// the number read. A buffer too small is replaced, not copied, by one with
// room to spare for the next larger file.
size_t read_file(int fd, size_t size, LargeVector<char>& buffer) {
  if (buffer.capacity() < size + 1) {
    size_t room = std::max({size + 1, buffer.capacity() * 2, kFirstBufferBytes});
    buffer.clear();
    buffer.reserve(room);
  }
  if (buffer.size() < size + 1) buffer.resize(size + 1);
  size_t got = 0;
  while (got < size) {
    ssize_t n = read(fd, buffer.data() + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  buffer[got] = '\0';
  return got;
}

// Where the scan of `text` (NUL-terminated at `size`) may stop: past the
// line of its last '#' followed by "define", as no #define name lies beyond
// it; 0 when it holds none. The '#'s are taken from the end, where a header's
// last #define usually stands, so most of a source file is never searched.
size_t end_of_last_define(const char* text, size_t size) {
  for (size_t before = size;;) {
    const void* hash = memrchr(text, '#', before);
    if (hash == nullptr) return 0;
    const char* at = static_cast<const char*>(hash);
    const char* word = at + 1;
    while (is_blank_or_tab(*word))
      ++word;
    if (strncmp(word, "define", 6) == 0) {
      const void* line_feed = memchr(word, '\n', static_cast<size_t>(text + size - word));
      return line_feed != nullptr
                 ? static_cast<size_t>(static_cast<const char*>(line_feed) - text) + 1
                 : size;
    }
    before = static_cast<size_t>(at - text);
  }
}

// Whether the scanner reads `text` up to `end` as plain lines, one piece
// each; `end` is narrowed to what it reads. Pieces end early at a NUL byte.
// A last line without a line feed is one piece when it is shorter than a
// piece, and is dropped when it starts with a control character.
bool plain_lines_end(const char* text, size_t size, size_t& end) {
  if (memchr(text, '\0', end) != nullptr) return false;
  if (end < size || text[size - 1] == '\n') return true;
  const void* line_feed = memrchr(text, '\n', size);
  size_t last_line = line_feed != nullptr
                         ? static_cast<size_t>(static_cast<const char*>(line_feed) - text) + 1
                         : 0;
  if (size - last_line >= kPiece) return false;
  if (static_cast<signed char>(text[last_line]) < 12) end = last_line;
  return true;
}

}  // namespace

void list_define_names(int fd, size_t size, LargeVector<char>& buffer, NameList& names) {
  if (size > kWholeFileBytes) return list_in_pieces(fd, names);
  size_t got = read_file(fd, size, buffer);
  const char* text = buffer.data();
  size_t end = end_of_last_define(text, got);
  if (end == 0) return;
  names.reserve_for_text(end);
  LexicalState state;
  if (plain_lines_end(text, got, end) && scan_lines(text, end, state, names)) return;
  names.clear();
  if (lseek(fd, 0, SEEK_SET) == 0) list_in_pieces(fd, names);
}

}  // namespace kdl
