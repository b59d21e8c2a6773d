#include "analysis/scanner.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "analysis/classes.h"
#include "analysis/extraction.h"
#include "analysis/functions.h"
#include "analysis/handlers.h"
#include "analysis/namespaces.h"
#include "analysis/text_tests.h"
#include "driver/global_data.h"
#include "notices/emission.h"
#include "report/file_report.h"
#include "report/output.h"

namespace kdl {

namespace {

bool comment_open(const LexerState& x) {
  return x.c_comment_flag || x.cpp_comment_flag;
}
bool literal_open(const LexerState& x) {
  return x.string_flag || x.char_flag;
}

// Number of backslashes directly before position i.
int backslashes_before(const char* line, int i) {
  int count = 0;
  while (i - count > 0 && line[i - count - 1] == '\\')
    ++count;
  return count;
}

char previous_char(const ScanLine& L, int i) {
  return i > 0 ? L.text[i - 1] : '\0';
}

bool in_condition(const LexerState& x) {
  return x.if_cond_flag || x.while_cond_flag;
}

// The brace of `extern "C" {` (or of a block opened after a line holding
// __cplusplus) is not a block: functions inside it stay at depth 0.
bool is_extern_c_brace(GlobalData& G, const ScanLine& L) {
  const ScanState& s = G.scan;
  if (s.lex.local_brace > 0) return false;
  const char* previous = s.lex.last_code_line.data();
  return line_contains(L.text, "extern \"C\"") || line_contains(previous, "extern \"C\"") ||
         line_contains(previous, "__cplusplus");
}

void debug_brace(GlobalData& G, bool open) {
  const ScanState& s = G.scan;
  if (open) {
    print(G, "\n*** open { ***\n");
  } else {
    print(G, "\n*** close } ***\n");
  }
  print(G, "*** funcname          = %s ***\n", s.fn.func_name.c_str());
  if (!open) {
    print(G, "*** funcname_flag     = %d ***\n", s.fn.funcname_flag);
    print(G, "*** assignment_flag   = %d ***\n", s.fn.assignment_flag);
  }
  print(G, "*** namespace         = %s ***\n", s.ns.namespace_name.c_str());
  print(G, "*** using_flag        = %d ***\n", s.ns.using_flag);
  print(G, "*** namespacebeg_flag = %d ***\n", s.ns.namespacebeg_flag);
  print(G, "*** namespace_flag    = %d ***\n", s.ns.namespace_flag);
  print(G, "*** namespace_scope   = %d ***\n", s.ns.namespace_scope);
  print(G, "*** using_count       = %d ***\n", G.file.using_count);
  print(G, "*** namespace_count   = %d ***\n", G.file.namespace_count);
  print(G, "*** closebrace_count  = %d ***\n", G.file.closebrace_count);
  print(G, "*** local_brace       = %d ***\n", s.lex.local_brace);
}

void open_brace(GlobalData& G, const ScanLine& L) {
  ScanState& s = G.scan;
  G.file.openbrace_count++;
  s.fn.angle_flag = 0;
  if (s.ns.namespace_flag) s.ns.namespace_scope++;
  class_open_brace(G);
  if (is_extern_c_brace(G, L)) {
    s.lex.local_brace = 0;
    return;
  }
  s.scope = {};
  if (s.lex.struct_flag == 1) {
    if (s.lex.struct_is_enum) {
      G.file.enum_count++;
    } else {
      G.file.struct_count++;
    }
    s.lex.struct_flag = 2;
  }
  function_body_open(G, L);
  if (!class_body_brace(G)) s.lex.local_brace++;
  test_non_effective(G, L, '{');
  if (G.debug_trace) debug_brace(G, true);
}

void close_brace(GlobalData& G, const ScanLine& L) {
  ScanState& s = G.scan;
  G.file.closebrace_count++;
  s.lex.local_brace--;
  class_brace_depth(G);
  if (s.ns.namespace_flag) s.ns.namespace_scope--;
  test_non_effective(G, L, '}');
  if (s.lex.switch_flag && s.lex.local_brace == s.lex.switch_brace) s.lex.switch_flag = 0;
  if (G.debug_trace) debug_brace(G, false);
  function_close(G, L);
  class_close_brace(G, L);
  namespace_close_brace(G);
}

void open_paren(GlobalData& G, const ScanLine& L, int i) {
  ScanState& s = G.scan;
  test_non_effective(G, L, '(');
  s.lex.struct_flag = 0;
  s.cls.friend_flag = 0;
  if (s.fn.macro_call_flag && s.lex.local_brace <= 0 && s.lex.local_paren <= 0) {
    // The accepted name was a macro call, not a function header.
    s.fn.funcname_flag = 0;
    s.fn.macro_call_flag = 0;
    s.fn.param_flag = 0;
    s.fn.func_name.clear();
  }
  s.lex.local_paren++;
  G.file.open_paren_count++;
  class_open_paren(G);
  namespace_open_paren(G);
  function_open_paren(G, L, i);
}

void close_paren(GlobalData& G, const ScanLine& L, int i) {
  ScanState& s = G.scan;
  G.file.close_paren_count++;
  s.lex.local_paren--;
  test_non_effective(G, L, ')');
  if (s.lex.local_paren <= 0) {
    s.lex.if_cond_flag = 0;
    s.lex.while_cond_flag = 0;
  }
  s.lex.catch_flag = 0;
  s.fn.angle_flag = 0;
  s.lex.struct_flag = 0;
  if (s.lex.local_paren < s.lex.for_header_paren) s.lex.for_header_paren = 0;
  if (s.scope.scope_keyword && s.scope.scope_check_line == 0) {
    char next = next_significant_char(L.text, i);
    if (next == '{' || (s.scope.scope_keyword == 5 && next == ';')) {
      s.scope = {};
    } else if (s.lex.local_paren == s.scope.scope_keyword_paren) {
      s.scope.scope_check_line = L.number;
    }
  }
  function_close_paren(G, L, i);
}

// The two semicolons of a `for` header are one statement: the first one
// seen in the header marks it. A range `for` holds none.
void count_for_header(GlobalData& G) {
  LexerState& x = G.scan.lex;
  if (x.for_header_paren == 0 || x.local_paren != x.for_header_paren) return;
  x.for_header_paren = 0;
  G.file.for_header_count++;
  G.scan.fn.counts.func_for_header_count++;
}

void semicolon(GlobalData& G, const ScanLine& L, int i) {
  ScanState& s = G.scan;
  G.file.file_semicolons++;
  s.fn.counts.func_semicolon_count++;
  count_for_header(G);
  s.ns.using_flag = 0;
  s.fn.angle_flag = 0;
  s.cls.virtual_stmt_flag = 0;
  class_semicolon(G, L, i);
  s.fn.assignment_flag = 0;
  s.lex.typedef_flag = 0;
  s.lex.struct_flag = 0;
  // A statement ended at file level: a ':' seen after its '(' started no
  // constructor initialiser list.
  if (s.lex.local_brace <= 0) s.fn.instantiate_colon_flag = 0;
  function_semicolon(G);
  class_statement_end(G, L, i);
  s.cls.star_flag = 0;
  s.fn.stmt_comma_count = 0;
}

void equals_sign(GlobalData& G, const ScanLine& L, int i) {
  ScanState& s = G.scan;
  char before = previous_char(L, i);
  if (before == '=' || before == '!' || before == '<' || before == '>') {
    if (in_condition(s.lex)) s.fn.counts.func_compare_count++;
    return;
  }
  if (L.text[i + 1] == '=') return;
  if (s.lex.preproc_flag && !s.fn.assignment_flag) s.fn.assignment_in_directive = 1;
  s.fn.assignment_flag = 1;
  if (s.lex.local_brace <= 0) {
    int op = operator_position(G, L);
    if (op >= 0 && op < i) s.fn.assignment_flag = 0;
  }
  class_equals(G, L, i);
  if (s.lex.if_cond_flag) {
    raise_notice(G, NoticeId::k4, L.number, L.number);
  } else if (s.lex.while_cond_flag) {
    raise_notice(G, NoticeId::k5, L.number, L.number);
  }
}

void less_than(GlobalData& G, const ScanLine& L, int i) {
  ScanState& s = G.scan;
  char before = previous_char(L, i);
  char next = L.text[i + 1];
  if (next != '=' && next != '<' && next != '-' && before != '<' && in_condition(s.lex)) {
    s.fn.counts.func_compare_count++;
  }
  s.fn.angle_flag = before == '<' ? 0 : 1;
  if (s.cls.tmpl.template_beg_flag) s.cls.tmpl.template_angle_depth++;
}

void greater_than(GlobalData& G, const ScanLine& L, int i) {
  ScanState& s = G.scan;
  char before = previous_char(L, i);
  char next = L.text[i + 1];
  // A template header ends with the '>' that closes its own '<': a template
  // template parameter ("template <template <class> class C>") holds more.
  if (--s.cls.tmpl.template_angle_depth <= 0) {
    s.cls.tmpl.template_beg_flag = 0;
    s.cls.tmpl.template_angle_depth = 0;
  }
  if (next == '=' || next == '>' || before == '>' || before == '-') {
    s.fn.angle_flag = 0;
  } else if (in_condition(s.lex)) {
    s.fn.counts.func_compare_count++;
  }
}

// Pre-increment or pre-decrement: the operator's second sign before a name.
void prefix_operator(GlobalData& G, const ScanLine& L, int i, char sign) {
  if (previous_char(L, i) != sign || !is_ident_start(L.text[i + 1])) return;
  bool in_macro = G.scan.lex.macro_flag != 0;
  NoticeId id = sign == '+' ? (in_macro ? NoticeId::k7Macro : NoticeId::k7)
                            : (in_macro ? NoticeId::k6Macro : NoticeId::k6);
  raise_notice(G, id, L.number, L.number);
}

void ellipsis(GlobalData& G, const ScanLine& L, int i) {
  const char* t = L.text;
  char before = previous_char(L, i);
  if (!G.opt.rpt_notices || G.scan.lex.catch_flag) return;
  if (before != ' ' && before != '\t' && before != ',' && before != '(') return;
  if (t[i + 1] != '.' || t[i + 2] != '.') return;
  char after = t[i + 3];
  if (after == ' ' || after == '\t' || after == ')')
    raise_notice(G, NoticeId::k3, L.number, L.number);
}

// The parenthesised argument of a macro standing before a class name is
// passed over whole: its parentheses are not counted.
bool skip_macro_paren(ScanState& s, char c) {
  if (!s.cls.paren_skip_flag) return false;
  if (c == '(') {
    s.cls.paren_skip_depth++;
    return true;
  }
  if (s.cls.paren_skip_depth <= 0) return false;
  if (--s.cls.paren_skip_depth == 0) s.cls.paren_skip_flag = 0;
  return true;
}

// What a character is to the scan of code: a run of blanks, a word (which may
// be a keyword), one of the four characters that open comments and literals,
// one that a handler acts on, or one that only ends a word.
enum CodeClass : uint8_t {
  kPlain,
  kBlank,
  kWord,
  kKeywordStart,
  kDoubleQuote,
  kApostrophe,
  kSlash,
  kStar,
  kHash,
  kOpenBrace,
  kCloseBrace,
  kOpenParen,
  kCloseParen,
  kOpenBracket,
  kCloseBracket,
  kSemicolon,
  kComma,
  kColon,
  kTilde,
  kEquals,
  kLess,
  kGreater,
  kAmpersand,
  kBar,
  kPlus,
  kMinus,
  kQuestion,
  kDot,
};

struct CodeClasses {
  uint8_t of[256] = {};
  constexpr CodeClasses() {
    for (int c = 0; c < 256; ++c) {
      bool word =
          (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
      of[c] = word ? kWord : kPlain;
    }
    for (char c : kKeywordLetters)
      of[static_cast<int>(c)] = kKeywordStart;
    const char* handled = " \t\"'/*#{}()[];,:~=<>&|+-?.";
    const CodeClass classes[] = {
        kBlank,     kBlank,      kDoubleQuote, kApostrophe, kSlash,       kStar,         kHash,
        kOpenBrace, kCloseBrace, kOpenParen,   kCloseParen, kOpenBracket, kCloseBracket, kSemicolon,
        kComma,     kColon,      kTilde,       kEquals,     kLess,        kGreater,      kAmpersand,
        kBar,       kPlus,       kMinus,       kQuestion,   kDot};
    for (int k = 0; handled[k] != '\0'; ++k)
      of[static_cast<unsigned char>(handled[k])] = classes[k];
  }
};
constexpr CodeClasses kCodeClasses;

uint8_t code_class(char c) {
  return kCodeClasses.of[static_cast<unsigned char>(c)];
}

// The step of a code character that some handler acts on (class kHash and
// after); returns how many following characters it consumed.
inline __attribute__((always_inline)) int handled_char_step(GlobalData& G, const ScanLine& L, int i,
                                                            uint8_t cls) {
  ScanState& s = G.scan;
  switch (cls) {
    case kHash:
      handle_preprocessor(G, L, i);
      break;
    case kOpenBrace:
      open_brace(G, L);
      break;
    case kCloseBrace:
      close_brace(G, L);
      break;
    case kOpenParen:
      if (!skip_macro_paren(s, '(')) open_paren(G, L, i);
      break;
    case kCloseParen:
      if (!skip_macro_paren(s, ')')) close_paren(G, L, i);
      break;
    case kOpenBracket:
      G.file.open_bracket_count++;
      s.lex.local_bracket++;
      break;
    case kCloseBracket:
      G.file.close_bracket_count++;
      s.lex.local_bracket--;
      break;
    case kSemicolon:
      semicolon(G, L, i);
      break;
    case kComma:
      function_comma(G);
      break;
    case kColon:
      function_colon(G, L, i);
      class_colon(G, L, i);
      break;
    case kTilde:
      class_tilde(G);
      break;
    case kEquals:
      equals_sign(G, L, i);
      break;
    case kLess:
      less_than(G, L, i);
      break;
    case kGreater:
      greater_than(G, L, i);
      break;
    case kAmpersand:
      // Not in a class's member declarations, where "T&&" is a type.
      if (previous_char(L, i) == '&' && s.lex.local_brace > 0 &&
          (!s.cls.class_flag || s.fn.body_opened)) {
        s.fn.counts.func_logical_count++;
        s.fn.counts.func_and_count++;
      }
      break;
    case kBar:
      if (previous_char(L, i) == '|') {
        s.fn.counts.func_logical_count++;
        s.fn.counts.func_or_count++;
      }
      break;
    case kPlus:
      prefix_operator(G, L, i, '+');
      break;
    case kMinus:
      prefix_operator(G, L, i, '-');
      break;
    case kQuestion:
      if (L.text[i + 1] == '?') return 1;
      if (!s.lex.macro_flag) raise_notice(G, NoticeId::k23, L.number, L.number);
      break;
    case kDot:
      ellipsis(G, L, i);
      break;
    default:
      break;
  }
  return 0;
}

// Dispatches one code character; returns how many following characters it consumed.
int dispatch_code_char(GlobalData& G, const ScanLine& L, int i) {
  uint8_t cls = code_class(L.text[i]);
  if (cls == kKeywordStart) {
    handle_keyword_letter(G, L, i);
    return 0;
  }
  return handled_char_step(G, L, i, cls);
}

// A scope keyword whose statement went on to a later line without a brace.
void check_pending_scope(GlobalData& G, const ScanLine& L, int i) {
  const ScanState& s = G.scan;
  if (s.scope.scope_check_line == 0) return;
  if (s.scope.scope_keyword && s.scope.scope_check_line < L.number && s.lex.local_brace > 0 &&
      !char_later_in_line(L.text, i, '{')) {
    raise_unbraced_scope(G);
  }
}

// Returns whether the quote opened or closed a literal.
bool toggle_string(GlobalData& G, const ScanLine& L, int i) {
  ScanState& s = G.scan;
  if (comment_open(s.lex) || s.lex.char_flag || backslashes_before(L.text, i) % 2 != 0)
    return false;
  s.lex.string_flag = !s.lex.string_flag;
  if (s.lex.string_flag) return true;
  G.file.literal_strings++;
  if (G.opt.extract_strings) emit_extracted_string(G, L.number);
  return true;
}

bool toggle_char(GlobalData& G, const ScanLine& L, int i) {
  ScanState& s = G.scan;
  if (comment_open(s.lex) || s.lex.string_flag || backslashes_before(L.text, i) % 2 != 0)
    return false;
  s.lex.char_flag = !s.lex.char_flag;
  return true;
}

// Blanks and tabs: white space for each, notice #30 for each tab.
void count_white_space(GlobalData& G, const ScanLine& L, int spaces, int tabs) {
  G.file.file_whitespace_chars += spaces + tabs * G.cfg.tab_width;
  if (tabs > 0) raise_notice_repeated(G, NoticeId::k30, L.number, tabs);
}

// The lexical step of one character, for the scan of the extraction modes;
// returns characters consumed beyond it.
int lexical_step(GlobalData& G, const ScanLine& L, int i) {
  ScanState& s = G.scan;
  char c = L.text[i];
  char next = L.text[i + 1];
  switch (c) {
    case '\t':
      count_white_space(G, L, 0, 1);
      return 0;
    case ' ':
      G.file.file_whitespace_chars++;
      return 0;
    case '"':
      toggle_string(G, L, i);
      return 0;
    case '\'':
      toggle_char(G, L, i);
      return 0;
    case '*':
      if (s.lex.c_comment_flag && !literal_open(s.lex) && !s.lex.cpp_comment_flag && next == '/') {
        s.lex.c_comment_flag = 0;
        s.lex.line.comment_line = 1;
        if (G.opt.extract_comments) s.extract.comment_text += '/';
      }
      if (!s.lex.line.comment_line) s.cls.star_flag = 1;
      return 0;
    case '/':
      if (!comment_open(s.lex) && !literal_open(s.lex)) {
        if (next == '*') {
          s.lex.c_comment_flag = 1;
          s.lex.line.comment_line = 1;
        } else if (next == '/') {
          s.lex.cpp_comment_flag = 1;
        }
        if (G.opt.extract_comments && (next == '*' || next == '/')) s.extract.comment_text += '/';
      }
      return 0;
    default:
      if (comment_open(s.lex) || literal_open(s.lex)) return 0;
      check_pending_scope(G, L, i);
      return dispatch_code_char(G, L, i);
  }
}

bool is_significant(char c) {
  return c != ' ' && c != '\t' && c != '\r' && c != '\n';
}

// Steps 2 and 3 of every character: the first character above blank ends a
// blank line, and after it any character outside comments except '/' makes
// the line code.
void mark_line_kind(LexerState& x, char ch, int i) {
  LineValues& line = x.line;
  if (line.blank_line && static_cast<signed char>(ch) > ' ') {
    line.blank_line = 0;
    line.first_nonblank = i;
  }
  if (!line.blank_line && !line.code_line && !comment_open(x) && ch != '/') line.code_line = 1;
}

// Character classes: runs that no lexical step can act on, blanks, and the
// four characters that open or close comments and literals.
enum : uint8_t { kWordChar = 1, kQuietChar = 2, kBlankChar = 4, kLexicalChar = 8 };

struct CharClasses {
  uint8_t of[256] = {};
  constexpr CharClasses() {
    for (int c = 0; c < 256; ++c) {
      bool word =
          (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
      bool lexical = c == '*' || c == '/' || c == '"' || c == '\'';
      bool blank = c == ' ' || c == '\t';
      bool special = c <= ' ' || lexical || c == 0x7F;
      of[c] = static_cast<uint8_t>((word ? kWordChar : 0) | (special ? 0 : kQuietChar) |
                                   (blank ? kBlankChar : 0) | (lexical ? kLexicalChar : 0));
    }
  }
};
constexpr CharClasses kClasses;

uint8_t char_class(char c) {
  return kClasses.of[static_cast<unsigned char>(c)];
}

// A run of blanks and tabs: white space for each, notice #30 for each tab.
// Returns the position of the run's last character.
int scan_blank_run(GlobalData& G, const ScanLine& L, int i) {
  int spaces = 0, tabs = 0;
  for (;; ++i) {
    char ch = L.text[i];
    if (ch == ' ') {
      ++spaces;
    } else if (ch == '\t') {
      ++tabs;
    } else {
      break;
    }
  }
  count_white_space(G, L, spaces, tabs);
  return i - 1;
}

// Comment text needs no character-by-character work: only its blanks and
// tabs are counted, and in a // comment a '*' marks the statement while no
// block comment has touched the line. Scans from `i` to the end of a //
// comment, or to just before the "*/" that closes a block comment; returns
// the position of the last character taken.
int scan_comment_text(GlobalData& G, const ScanLine& L, int i) {
  ScanState& s = G.scan;
  const char* line = L.text;
  bool block = s.lex.c_comment_flag != 0;
  int spaces = 0, tabs = 0;
  int j = i;
  for (; j < L.length; ++j) {
    char ch = line[j];
    if (ch == ' ') {
      ++spaces;
      continue;
    }
    if (ch == '\t') {
      ++tabs;
      continue;
    }
    if (ch == '*') {
      if (block && line[j + 1] == '/') break;
      if (!s.lex.line.comment_line) s.cls.star_flag = 1;
    }
    if (s.lex.line.blank_line && static_cast<signed char>(ch) > ' ') {
      s.lex.line.blank_line = 0;
      s.lex.line.first_nonblank = j;
    }
    if (is_significant(ch)) s.lex.line.last_significant_char = ch;
  }
  count_white_space(G, L, spaces, tabs);
  return j - 1;
}

// The extraction modes collect the text of strings and comments: characters
// read while a string is open go to the string, those read while a comment is
// open to the line's comments (a string from after its opening quote, a
// comment from after its opening '/': the lexical step adds the comment's own
// slashes). `from` to `to` is a run read in one state.
void collect_text(GlobalData& G, const ScanLine& L, int from, int to) {
  ScanState& s = G.scan;
  size_t count = static_cast<size_t>(to - from + 1);
  if (G.opt.extract_strings && s.lex.string_flag)
    s.extract.string_text.append(L.text + from, count);
  if (G.opt.extract_comments && comment_open(s.lex))
    s.extract.comment_text.append(L.text + from, count);
}

bool in_comment_or_literal(const LexerState& x) {
  return comment_open(x) || literal_open(x);
}

// Scans the characters of one line. Blanks, word characters in code and quiet
// characters inside literals come in runs, and comment text needs only its
// blanks counted, so most characters are passed over with the run they belong
// to (no keyword starts inside a word, and quiet characters take part in no
// lexical step). The comment and literal states change only at the four
// lexical characters, so they are read again only after those. This is the
// loop of the extraction modes, which also collect the text read.
void scan_collecting_runs(GlobalData& G, const ScanLine& L) {
  ScanState& s = G.scan;
  const char* line = L.text;
  bool in_text = in_comment_or_literal(s.lex);
  for (int i = 0; i < L.length; ++i) {
    char ch = line[i];
    uint8_t cls = char_class(ch);
    if (cls & kBlankChar) {
      // A blank after a closed block comment makes the line code.
      if (!s.lex.line.code_line && !s.lex.line.blank_line && !comment_open(s.lex))
        s.lex.line.code_line = 1;
      int first = i;
      i = scan_blank_run(G, L, i);
      if (in_text) collect_text(G, L, first, i);
      continue;
    }
    if (in_text) {
      int first = i;
      if (comment_open(s.lex)) {
        int last = scan_comment_text(G, L, i);
        if (last >= i) {
          i = last;
          collect_text(G, L, first, i);
          continue;
        }
      } else if (cls & kQuietChar) {
        mark_line_kind(s.lex, ch, i);
        if (!s.lex.line.blank_line) {
          while (char_class(line[i + 1]) & kQuietChar)
            ++i;
        }
        collect_text(G, L, first, i);
        s.lex.line.last_significant_char = line[i];
        continue;
      }
      mark_line_kind(s.lex, ch, i);
      collect_text(G, L, i, i);
      i += lexical_step(G, L, i);
      in_text = in_comment_or_literal(s.lex);
      if (is_significant(line[i])) s.lex.line.last_significant_char = line[i];
      continue;
    }
    if (!s.lex.line.code_line || s.lex.line.blank_line) mark_line_kind(s.lex, ch, i);
    if (cls & kWordChar) {
      check_pending_scope(G, L, i);
      if (is_keyword_letter(ch)) handle_keyword_letter(G, L, i);
      // The line end (CR, LF or NUL) belongs to no run, so the run stops there.
      while (char_class(line[i + 1]) & kWordChar)
        ++i;
      s.lex.line.last_significant_char = line[i];
      continue;
    }
    if (cls & kLexicalChar) {
      i += lexical_step(G, L, i);
      in_text = in_comment_or_literal(s.lex);
    } else {
      check_pending_scope(G, L, i);
      i += dispatch_code_char(G, L, i);
    }
    if (is_significant(line[i])) s.lex.line.last_significant_char = line[i];
  }
}

struct WordChars {
  bool of[256] = {};
  constexpr WordChars() {
    for (int c = 0; c < 256; ++c)
      of[c] = kCodeClasses.of[c] == kWord || kCodeClasses.of[c] == kKeywordStart;
  }
};
constexpr WordChars kWordChars;

bool is_word_char(char c) {
  return kWordChars.of[static_cast<unsigned char>(c)];
}

#ifdef __SSE2__
// Bit k set when byte k of `v` is a word character: a letter, digit or '_'.
inline unsigned word_mask(__m128i v) {
  // x in [lo, lo + n) as one signed comparison: shift lo to -128 first.
  auto in_range = [](__m128i x, char lo, int n) {
    __m128i shifted = _mm_sub_epi8(x, _mm_set1_epi8(static_cast<char>(lo + 128)));
    return _mm_cmplt_epi8(shifted, _mm_set1_epi8(static_cast<char>(-128 + n)));
  };
  __m128i letter = in_range(_mm_or_si128(v, _mm_set1_epi8(0x20)), 'a', 26);
  __m128i digit = in_range(v, '0', 10);
  __m128i underscore = _mm_cmpeq_epi8(v, _mm_set1_epi8('_'));
  return static_cast<unsigned>(
      _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(letter, digit), underscore)));
}
#endif

// One past the last character of the word starting at `i`. The line end
// (CR, LF or NUL) is no word character, so the run stops there; sixteen
// characters are looked at a time while they all lie before it.
int word_end(const char* text, int i, int length) {
  ++i;
#ifdef __SSE2__
  for (; i + 16 <= length; i += 16) {
    unsigned others =
        ~word_mask(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i))) & 0xFFFF;
    if (others != 0) return i + __builtin_ctz(others);
  }
#endif
  while (is_word_char(text[i]))
    ++i;
  return i;
}

// Counts the blanks and tabs of text[a, b).
void count_blanks(const char* text, int a, int b, int& spaces, int& tabs) {
  int s = 0, t = 0;
  int p = a;
#ifdef __SSE2__
  // Sixteen characters at a time; the last block is read ending at b (it
  // overlaps what was counted, which is masked off), so nothing is read
  // outside text[0, b).
  if (b - a >= 16 || (b >= 16 && b - a >= 4)) {
    const __m128i blank = _mm_set1_epi8(' ');
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i one = _mm_set1_epi8(1);
    const __m128i zero = _mm_setzero_si128();
    __m128i sum_s = zero, sum_t = zero;
    auto add = [&](__m128i v, __m128i keep) {
      __m128i is_blank = _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi8(v, blank), one), keep);
      __m128i is_tab = _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi8(v, tab), one), keep);
      sum_s = _mm_add_epi64(sum_s, _mm_sad_epu8(is_blank, zero));
      sum_t = _mm_add_epi64(sum_t, _mm_sad_epu8(is_tab, zero));
    };
    const __m128i all = _mm_set1_epi8(-1);
    for (; p + 16 <= b; p += 16)
      add(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + p)), all);
    if (p < b) {
      // Keep the last b - p bytes of the block that ends at b.
      alignas(16) static const char kTailMask[32] = {0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
                                                     0,  0,  0,  0,  0,  -1, -1, -1, -1, -1, -1,
                                                     -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
      __m128i keep = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kTailMask + (b - p)));
      add(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + b - 16)), keep);
      p = b;
    }
    s = _mm_cvtsi128_si32(sum_s) + _mm_extract_epi16(sum_s, 4);
    t = _mm_cvtsi128_si32(sum_t) + _mm_extract_epi16(sum_t, 4);
  }
#endif
  for (; p < b; ++p) {
    s += text[p] == ' ';
    t += text[p] == '\t';
  }
  spaces = s;
  tabs = t;
}

// Comment text needs no character-by-character work: only its blanks and
// tabs are counted, and in a // comment a '*' marks the statement while no
// block comment has touched the line. Takes a // comment to the line end, a
// block comment up to and including the '*' of the "*/" that closes it;
// returns where the scan goes on.
int scan_comment(GlobalData& G, const ScanLine& L, int i) {
  ScanState& s = G.scan;
  const char* text = L.text;
  int end = L.length;
  if (s.lex.c_comment_flag) {
    const char* p = text + i;
    const char* stop = text + L.length;
    while ((p = static_cast<const char*>(memchr(p, '*', stop - p))) != nullptr && p[1] != '/')
      ++p;
    if (p != nullptr) end = static_cast<int>(p - text);
  } else if (!s.lex.line.comment_line && memchr(text + i, '*', L.length - i) != nullptr) {
    s.cls.star_flag = 1;
  }
  int spaces, tabs;
  count_blanks(text, i, end, spaces, tabs);
  count_white_space(G, L, spaces, tabs);
  if (end == L.length) return end;
  s.lex.c_comment_flag = 0;
  s.lex.line.comment_line = 1;
  return end + 1;
}

// The text of a string or character literal up to and including its closing
// quote (one not escaped by an odd number of backslashes), or to the line
// end: its blanks and tabs are counted and a '*' in it marks the statement
// while no block comment has touched the line; returns where the scan goes on.
int scan_literal(GlobalData& G, const ScanLine& L, int i) {
  ScanState& s = G.scan;
  const char* text = L.text;
  bool string = s.lex.string_flag != 0;
  char quote = string ? '"' : '\'';
  int end = L.length;
  for (const char* p = text + i;
       (p = static_cast<const char*>(memchr(p, quote, text + L.length - p))) != nullptr; ++p) {
    if (backslashes_before(text, static_cast<int>(p - text)) % 2 == 0) {
      end = static_cast<int>(p - text);
      break;
    }
  }
  int spaces, tabs;
  count_blanks(text, i, end, spaces, tabs);
  count_white_space(G, L, spaces, tabs);
  if (!s.lex.line.comment_line && memchr(text + i, '*', end - i) != nullptr) s.cls.star_flag = 1;
  if (end == L.length) return end;
  if (string) {
    s.lex.string_flag = 0;
    G.file.literal_strings++;
  } else {
    s.lex.char_flag = 0;
  }
  return end + 1;
}

// Code up to the character that opens a comment or a literal (included), or
// to the line end; returns where the scan goes on. Blanks and words come in
// runs: no keyword starts inside a word.
int scan_code(GlobalData& G, const ScanLine& L, int i) {
  ScanState& s = G.scan;
  const char* text = L.text;
  for (; i < L.length; ++i) {
    uint8_t cls = code_class(text[i]);
    switch (cls) {
      case kBlank: {
        char next = text[i + 1];
        if (next != ' ' && next != '\t') {
          // A lone blank, as between most words.
          if (text[i] == ' ') {
            G.file.file_whitespace_chars++;
          } else {
            count_white_space(G, L, 0, 1);
          }
          break;
        }
        int spaces = 0, tabs = 0;
        for (; i < L.length; ++i) {
          if (text[i] == ' ') {
            ++spaces;
          } else if (text[i] == '\t') {
            ++tabs;
          } else {
            break;
          }
        }
        --i;
        count_white_space(G, L, spaces, tabs);
        break;
      }
      case kWord:
        check_pending_scope(G, L, i);
        i = word_end(text, i, L.length) - 1;
        break;
      case kKeywordStart: {
        check_pending_scope(G, L, i);
        int end = word_end(text, i, L.length);
        if (may_be_keyword(text[i], end - i)) handle_keyword(G, L, i, end);
        i = end - 1;
        break;
      }
      case kDoubleQuote:
        if (toggle_string(G, L, i)) return i + 1;
        break;
      case kApostrophe:
        if (toggle_char(G, L, i)) return i + 1;
        break;
      case kSlash:
        if (text[i + 1] == '*') {
          s.lex.c_comment_flag = 1;
          s.lex.line.comment_line = 1;
          return i + 1;
        }
        if (text[i + 1] == '/') {
          s.lex.cpp_comment_flag = 1;
          return i + 1;
        }
        break;
      case kStar:
        if (!s.lex.line.comment_line) s.cls.star_flag = 1;
        break;
      case kPlain:
        check_pending_scope(G, L, i);
        break;
      default:
        check_pending_scope(G, L, i);
        i += handled_char_step(G, L, i, cls);
        break;
    }
  }
  return i;
}

// Whether text[a, b) holds a character other than '/': outside comments,
// any character from the first one above blank on makes the line code.
bool holds_code(const char* text, int a, int b) {
  for (int p = a; p < b; ++p) {
    if (text[p] != '/') return true;
  }
  return false;
}

// The first character of text[0, length) above blank (bytes from 0x80 count
// as below it), or `length`. Most lines are indented by a few tabs: one look
// at their first sixteen characters finds it.
int first_above_blank(const char* text, int length) {
  int i = 0;
#ifdef __SSE2__
  if (length >= 16) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
    unsigned above =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpgt_epi8(v, _mm_set1_epi8(' '))));
    if (above != 0) return __builtin_ctz(above);
    i = 16;
  }
#endif
  while (i < length && static_cast<signed char>(text[i]) <= ' ')
    ++i;
  return i;
}

// Scans the characters of one line: code, comment text and literal text in
// turn, each taken as a whole segment.
void scan_characters(GlobalData& G, const ScanLine& L) {
  if (G.opt.extract_strings || G.opt.extract_comments) {
    G.scan.extract.string_text.clear();
    G.scan.extract.comment_text.clear();
    scan_collecting_runs(G, L);
    return;
  }
  LexerState& x = G.scan.lex;
  const char* text = L.text;
  int first = first_above_blank(text, L.length);
  x.line.blank_line = first == L.length;
  x.line.first_nonblank = x.line.blank_line ? 0 : first;
  int i = 0;
  while (i < L.length) {
    if (comment_open(x)) {
      i = scan_comment(G, L, i);
      continue;
    }
    int start = i;
    i = literal_open(x) ? scan_literal(G, L, i) : scan_code(G, L, i);
    if (!x.line.code_line && i > first)
      x.line.code_line = holds_code(text, std::max(start, first), i);
  }
  int last = L.length - 1;
  while (last >= 0 && !is_significant(text[last]))
    --last;
  x.line.last_significant_char = last >= 0 ? text[last] : ' ';
}

void end_line(GlobalData& G, const ScanLine& L, size_t size) {
  ScanState& s = G.scan;
  if (s.lex.line.blank_line && s.lex.line.comment_line) s.lex.line.comment_line = 0;
  classify_line(G, L);
  if (G.opt.extract_comments && (s.lex.line.comment_line || s.lex.cpp_comment_flag)) {
    emit_extracted_comment(G, L.number);
  }
  if (s.lex.line.code_line) {
    size_t n = size < kLineCapacity - 1 ? size : kLineCapacity - 1;
    memcpy(s.lex.last_code_line.data(), L.text, n);
    s.lex.last_code_line[n] = '\0';
  }
  if (s.lex.line.last_significant_char != '\\') {
    if (s.lex.preproc_flag) function_directive_end(G);
    end_macro_definition(G, L);
    s.lex.preproc_flag = 0;
    s.lex.typedef_flag = 0;
    s.lex.define_flag = 0;
    s.lex.cpp_comment_flag = 0;
  }
}

}  // namespace

void analyse_line(const char* line, int line_number, GlobalData& G) {
  analyse_line(line, strlen(line), line_number, G);
}

void analyse_line(const char* line, size_t size, int line_number, GlobalData& G) {
  ScanState& s = G.scan;
  int length = static_cast<int>(size);
  if (length > 0 && (line[length - 1] == '\r' || line[length - 1] == '\n')) --length;
  if (length > 0 && (line[length - 1] == '\r' || line[length - 1] == '\n')) --length;
  ScanLine L{line, length, line_number};

  if (G.cfg.key_string_check && !s.lex.key_string_found &&
      line_contains(line, G.cfg.key_string.c_str())) {
    s.lex.key_string_found = 1;
  }
  if (s.lex.local_brace < 0) s.lex.local_brace = 0;
  G.file.file_char_count += length;
  s.lex.line = LineValues{};
  s.lex.line.comment_line = s.lex.c_comment_flag ? 1 : 0;
  if (length > G.cfg.max_line_length && !notice_only_counted(G, NoticeId::k1)) {
    raise_notice(G, NoticeId::k1, line_number, line_number, length, G.cfg.max_line_length);
  }
  if (s.cls.class_name_pending) class_name_entry(G, L);
  if (s.fn.param_next_line_flag) function_line_entry(G, L);
  if (s.cls.tmpl.template_beg_flag || s.cls.current.base_list_flag) class_line_entry(G, L);

  scan_characters(G, L);
  end_line(G, L, size);
}

void check_file_end(GlobalData& G) {
  if (G.opt.totals_only) return;
  const FileMetrics& f = G.file;
  bool html = G.opt.html != 0;
  if (f.openbrace_count != f.closebrace_count) {
    print_notice_word(G);
    print(G,
          html ? ": The end of the source file has been reached where the\n"
                 "            <B>open brace count { %d != %d } close brace count</B> \n"
               : ": The end of the source file has been reached where the\n"
                 "            open brace count { %d != %d } close brace count \n",
          f.openbrace_count, f.closebrace_count);
    print(G,
          "            This is an indication of non-compilable code within the source\n"
          "            file.  KDL processes all source code including code wrapped\n"
          "            with preprocessor directives.  Accurate metrics requires that\n"
          "            all code present in this file must be compilable.\n");
  }
  if (G.scan.lex.local_brace > 0 && G.scan.fn.funcname_flag) {
    print_notice_word(G);
    print(G,
          html ? ": The end of the source file has been reached where the\n"
                 "            <B>local function scope remains open</B>.  The last known function\n"
               : ": The end of the source file has been reached where the\n"
                 "            local function scope remains open.  The last known function\n");
    print(G,
          "            will be emitted but metrics cannot be generated in this\n"
          "            condition.\n");
    print_function_name_line(G);
  }
}

void reset_file_state(GlobalData& G) {
  G.scan = ScanState{};
  G.file = FileMetrics{};
  G.funcs = FunctionSummary{};
}

}  // namespace kdl
