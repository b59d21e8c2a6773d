// Small text tests shared by the scanner and every recogniser. Lines are
// NUL-terminated raw lines that may still hold their CR and LF.
#pragma once

#include <string>
#include <string_view>

#include "utils/text.h"

namespace kdl {

/// No lower-case letter before the end of the text or a newline.
bool has_no_lowercase(const char* text);
/// The first character after position `p` that is neither blank nor tab,
/// skipping block comments; a // comment gives LF, a line end its own character.
char next_significant_char(const char* line, int p);

/// True when `c` occurs at or after `p` outside block and // comments.
bool char_later_in_line(const char* line, int p, char c);

/// True when the line's first non-blank character is `c` and only blanks,
/// tabs and ';' follow it.
bool line_holds_only(const char* line, char c);

/// The line's first character that is neither blank nor tab, when nothing
/// but blanks, tabs and ';' follows it to the line end; else 0.
char sole_character(const char* line);

/// Skips blanks and tabs from `p`; when the character there is c1, c2, CR or
/// LF, adds 1 to `counter` and returns true.
bool word_followed_by(const char* line, int p, int& counter, char c1, char c2);

/// The first word from `p` (after blanks and one leading block comment), up
/// to a blank, tab or line end; empty at a line end or a // comment.
std::string first_word(const char* line, int p);

/// As first_word, also stopping at { : ( ) ; and /; empty unless the word
/// starts like an identifier.
std::string first_identifier(const char* line, int p);
/// The same word, read in place.
std::string_view first_identifier_view(const char* line, int p);

/// Where the first word from `p` starts (after blanks and one leading block
/// comment), or -1 when there is none.
int first_word_position(const char* line, int p);

/// True when `text` occurs in `line`.
bool line_contains(const char* line, const char* text);

}  // namespace kdl
