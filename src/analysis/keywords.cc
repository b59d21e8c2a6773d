// Keyword recognition: a keyword is read only at its first letter, at a word
// start, and only when one of its terminators follows it. One table holds
// every keyword with its terminators and effects; only keywords whose effect
// is more than a count or a notice have a handler.
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "analysis/classes.h"
#include "analysis/functions.h"
#include "analysis/handlers.h"
#include "analysis/namespaces.h"
#include "analysis/text_tests.h"
#include "driver/global_data.h"
#include "notices/emission.h"

namespace kdl {

namespace {

// Looks a word up by first character and length, checks what stands before and after it, then
// applies the matching table row. Control runs from handle_keyword_letter, which finds the word's
// end, through handle_keyword, which does the lookup and the boundary test, to apply_keyword,
// which tests terminator and language, raises counters and notices and calls the row's handler
// last. Handlers mostly leave flags and a pending scope in G.scan for later characters and lines.
// The index, length masks and terminator sets are computed from the table, so a new keyword needs
// a row, plus its first letter in kKeywordLetters if that is new.
enum ScopeKeyword { kScopeDo = 1, kScopeElse, kScopeFor, kScopeIf, kScopeWhile };

// Whether `before` may stand before a keyword starting with `letter`.
bool in_boundary_set(char letter, char before) {
  if (before == ' ' || before == '\t' || before == ';') return true;
  // Beyond blank, tab and ';' the accepted set depends on the keyword's first letter. So "{return"
  // passes through the default case, while "{break" does not, and ")malloc" passes, as after a
  // cast.
  switch (letter) {
    case '_':
    case 'b':
      return false;
    case 'm':
      return before == ')';
    case 'o':
      return before == ')' || before == '=' || before == '(';
    default:
      return before == ')' || before == '=' || before == '{';
  }
}

// Digits and '_' count, so "do2" is taken as one word of three characters and never matches "do".
// Bytes above 127 end a word.
bool is_word_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

/// A keyword's effect beyond its counts; `start` and `end` bound the word.
using KeywordHandler = void (*)(GlobalData& G, const ScanLine& L, int start, int end);

/// The files in which a keyword has its effect.
enum class Files : uint8_t { kAll, kC, kCpp, kJava };

// The value-initialised id marks a row without a notice, so it must stay distinct from every id
// used in the table.
constexpr NoticeId kNoNotice = NoticeId{};

/// One keyword: how it must end, where it acts, and what it does.
struct KeywordRow {
  // Must come from a string literal: apply_keyword passes word.data() on as a C string, which
  // relies on the terminating zero.
  std::string_view word;
  const char* direct;  ///< characters that may follow the word directly; nullptr: the handler tests
  char after_blanks;   ///< or, after blanks and tabs, this character or a line end (0: not so)
  bool cpp_word;       ///< in a C file only notice #24 (and the effect of a C-only keyword)
  Files files;
  // Pointers to members, so that one code path can raise whichever counter a row names; nullptr
  // means no counter. They go up before the handler runs, and a handler must not raise the same
  // counter again.
  int32_t FileMetrics::*file_count;
  int32_t FunctionCounts::*func_count;
  NoticeId notice;
  KeywordHandler handler;
};

// Terminators shared by most keywords.
constexpr const char* kBlankEnd = " \n\t\r";

bool ends_after_blanks(const char* text, int end, char c) {
  int unused = 0;
  return word_followed_by(text, end, unused, c, c);
}

// The test for '\0' is needed because strchr also finds the terminating zero of `terminators`,
// which would make the end of the text count as a match.
bool followed_by(const char* text, int end, const char* terminators) {
  char c = text[end];
  return c != '\0' && strchr(terminators, c) != nullptr;
}

// Overwrites whatever scope is pending: in "else if (" the `if` replaces the `else` recorded just
// before it.
void set_scope(GlobalData& G, const ScanLine& L, int keyword) {
  PendingScope& p = G.scan.scope;
  p.scope_keyword = keyword;
  p.scope_keyword_line = L.number;
  p.scope_keyword_paren = G.scan.lex.local_paren;
  // Clears a line number left by an earlier `do`; only do_word sets it again here.
  p.scope_check_line = 0;
}

// Decides from the first of ; ) , = { or line end after the word. "struct A *p;" stops at ';' and
// is a mere use, "struct A {" is a definition and is counted, and "struct A" alone on its line
// stays open. In "struct A f(struct B b) {" the ')' comes before the '{', so nothing is counted.
void struct_or_enum(GlobalData& G, const ScanLine& L, int end, bool is_enum) {
  LexerState& x = G.scan.lex;
  const char* rest = L.text + end;
  char c = rest[strcspn(rest, ";),={\n\r")];
  if (c == ';' || c == ')' || c == ',' || c == '=') {
    x.struct_flag = 0;
    return;
  }
  if (c == '{') {
    if (is_enum) {
      G.file.enum_count++;
    } else {
      G.file.struct_count++;
    }
    x.struct_flag = 2;
    return;
  }
  // Line end or end of text came first, so the brace may still follow on a later line. Nothing is
  // counted yet; struct_is_enum keeps which of the two counters the definition would belong to.
  x.struct_flag = 1;
  x.struct_is_enum = is_enum ? 1 : 0;
}

// The handlers, in the order of the table.

void and_word(GlobalData& G, const ScanLine&, int, int) {
  G.scan.fn.counts.func_logical_count++;
  G.scan.fn.counts.func_and_count++;
}

void or_word(GlobalData& G, const ScanLine&, int, int) {
  G.scan.fn.counts.func_logical_count++;
  G.scan.fn.counts.func_or_count++;
}

// The row has already counted the break for file and function; only the notice depends on the
// switch flag.
void break_word(GlobalData& G, const ScanLine& L, int, int) {
  if (!G.scan.lex.switch_flag) raise_notice(G, NoticeId::k44, L.number, L.number);
}

void catch_word(GlobalData& G, const ScanLine&, int, int) {
  G.scan.lex.catch_flag = 1;
}

void class_word(GlobalData& G, const ScanLine& L, int, int end) {
  class_keyword(G, L, end, false);
}

// Unlike the other scope keywords, `do` has no condition in parentheses before its body, so the
// next significant character can settle the matter at once. A '{' drops the pending scope, a line
// end leaves it pending with this line noted, and anything else raises the notice now.
void do_word(GlobalData& G, const ScanLine& L, int, int end) {
  // Must come before the look at the next character, since raise_unbraced_scope reports the
  // pending scope and then clears it.
  set_scope(G, L, kScopeDo);
  char next = next_significant_char(L.text, end - 1);
  if (next == '{') {
    G.scan.scope = {};
  } else if (is_line_end(next)) {
    G.scan.scope.scope_check_line = L.number;
  } else {
    raise_unbraced_scope(G);
  }
}

// The count is made here and not in the table because it must be skipped while preproc_flag is
// set. "# else" can get this far, as the blank before the word passes the boundary test.
void else_word(GlobalData& G, const ScanLine& L, int, int) {
  if (G.scan.lex.preproc_flag) return;
  G.file.else_count++;
  set_scope(G, L, kScopeElse);
}

void enum_word(GlobalData& G, const ScanLine& L, int, int end) {
  struct_or_enum(G, L, end, true);
}

void extends_word(GlobalData& G, const ScanLine& L, int start, int) {
  class_extends(G, L, start);
}

void for_word(GlobalData& G, const ScanLine& L, int, int) {
  set_scope(G, L, kScopeFor);
  // The keyword is handled at its first letter, before its '(' is reached, so the header's depth
  // is one more than the current one: 1 for a `for` outside any parentheses.
  G.scan.lex.for_header_paren = G.scan.lex.local_paren + 1;
}

void friend_word(GlobalData& G, const ScanLine&, int, int) {
  G.scan.cls.friend_flag = 1;
}

// Adds a return point on top of the goto counts and notice from the row, and only when the
// configuration asks for it.
void goto_word(GlobalData& G, const ScanLine&, int, int) {
  if (G.cfg.goto_is_return) G.scan.fn.counts.func_return_points++;
}

// The function's counter is raised here, after the preproc_flag test, while the file's counter
// belongs to the row and has already gone up.
void if_word(GlobalData& G, const ScanLine& L, int, int) {
  if (G.scan.lex.preproc_flag) return;
  G.scan.lex.if_cond_flag = 1;
  G.scan.fn.counts.func_if_count++;
  set_scope(G, L, kScopeIf);
}

// Shares class_keyword with `class`; the last argument is what tells the two apart.
void interface_word(GlobalData& G, const ScanLine& L, int, int end) {
  class_keyword(G, L, end, true);
}

void namespace_word(GlobalData& G, const ScanLine& L, int, int end) {
  namespace_keyword(G, L, end);
}

void package_word(GlobalData& G, const ScanLine& L, int, int end) {
  package_keyword(G, L, end);
}

void private_word(GlobalData& G, const ScanLine&, int, int) {
  class_visibility(G, Visibility::kPrivate);
}

void protected_word(GlobalData& G, const ScanLine&, int, int) {
  class_visibility(G, Visibility::kProtected);
}

void public_word(GlobalData& G, const ScanLine&, int, int) {
  class_visibility(G, Visibility::kPublic);
}

void struct_word(GlobalData& G, const ScanLine& L, int, int end) {
  struct_or_enum(G, L, end, false);
}

void switch_word(GlobalData& G, const ScanLine&, int, int) {
  G.scan.lex.switch_flag = 1;
  // Taken at the keyword, so this is the brace depth outside the switch body, before its own '{'.
  G.scan.lex.switch_brace = G.scan.lex.local_brace;
}

// In a C file "template" ends at a blank, line end or '<' and raises #24;
// elsewhere it must be followed (after blanks) by '<' or a line end.
void template_word(GlobalData& G, const ScanLine& L, int start, int end) {
  // The row has no direct terminators, so apply_keyword calls this before any of its own checks.
  // Terminator test, C notice and file count therefore all have to be done here.
  if (G.scan.lex.lang_c) {
    if (followed_by(L.text, end, " \n\r<"))
      raise_notice(G, NoticeId::k24, L.number, L.number, "template");
  } else if (ends_after_blanks(L.text, end, '<')) {
    G.file.template_count++;
    template_keyword(G, L, start);
  }
}

void typedef_word(GlobalData& G, const ScanLine&, int, int) {
  G.scan.lex.typedef_flag = 1;
}

void using_word(GlobalData& G, const ScanLine&, int, int) {
  G.scan.ns.using_flag = 1;
}

void virtual_word(GlobalData& G, const ScanLine&, int, int) {
  class_virtual(G);
}

// Runs after the row's terminator test, so "void *p" reaches the test for '*' and raises the
// notice, while "void f(" does not.
void void_word(GlobalData& G, const ScanLine& L, int, int end) {
  function_void_keyword(G, L, end);
  if (next_significant_char(L.text, end - 1) == '*') {
    raise_notice(G, NoticeId::k26, L.number, L.number);
  }
}

void while_word(GlobalData& G, const ScanLine& L, int, int) {
  G.scan.lex.while_cond_flag = 1;
  set_scope(G, L, kScopeWhile);
}

using F = FileMetrics;
using C = FunctionCounts;
constexpr Files kAll = Files::kAll;

// Every keyword, grouped by first letter. Columns: word; terminators directly
// after it; or after blanks; C++ word (#24 in C); files; file counter;
// function counter; notice; handler.
constexpr KeywordRow kKeywords[] = {
    {"_exit", "", '(', false, kAll, &F::underscore_exit_count, &C::func_return_points, kNoNotice,
     nullptr},
    {"abort", "", '(', false, kAll, &F::abort_count, &C::func_return_points, kNoNotice, nullptr},
    {"alloc", "", '(', false, kAll, &F::alloc_count, nullptr, kNoNotice, nullptr},
    {"and", " (\n\t\r", 0, false, kAll, nullptr, nullptr, kNoNotice, and_word},
    {"asm", " \n\t{\r", 0, true, kAll, nullptr, nullptr, kNoNotice, nullptr},
    {"bool", kBlankEnd, 0, true, kAll, nullptr, nullptr, kNoNotice, nullptr},
    {"break", " \t", ';', false, kAll, &F::break_count, &C::func_break_count, kNoNotice,
     break_word},
    {"case", " \n\t\r(", 0, false, kAll, &F::case_count, &C::func_case_count, kNoNotice, nullptr},
    {"calloc", "", '(', false, kAll, &F::alloc_count, nullptr, kNoNotice, nullptr},
    {"catch", " (\n\t\r", 0, true, kAll, nullptr, nullptr, kNoNotice, catch_word},
    {"class", kBlankEnd, 0, true, kAll, nullptr, nullptr, kNoNotice, class_word},
    {"const", " \n\t(\r", 0, false, kAll, &F::const_count, nullptr, kNoNotice, nullptr},
    {"const_cast", " <\n\t\r", 0, true, kAll, nullptr, nullptr, kNoNotice, nullptr},
    {"continue", " ;\t", 0, false, kAll, nullptr, nullptr, NoticeId::k43, nullptr},
    {"default", " \t", ':', false, kAll, &F::default_count, &C::func_default_count, kNoNotice,
     nullptr},
    {"delete", " ([\n\t\r", 0, true, kAll, &F::delete_count, nullptr, kNoNotice, nullptr},
    {"do", kBlankEnd, 0, false, kAll, &F::do_count, nullptr, kNoNotice, do_word},
    {"dynamic_cast", " \n\t<\r", 0, true, kAll, nullptr, nullptr, kNoNotice, nullptr},
    {"else", kBlankEnd, 0, false, kAll, nullptr, nullptr, kNoNotice, else_word},
    {"enum", " \t\n{\r", 0, false, kAll, nullptr, nullptr, kNoNotice, enum_word},
    {"exit", "", '(', false, kAll, &F::exit_count, &C::func_return_points, kNoNotice, nullptr},
    {"extends", " (\n", 0, false, Files::kJava, nullptr, nullptr, kNoNotice, extends_word},
    {"false", " (\n\t;)\r", 0, true, kAll, nullptr, nullptr, kNoNotice, nullptr},
    {"for", "", '(', false, kAll, &F::for_count, &C::func_for_count, kNoNotice, for_word},
    {"free", "", '(', false, kAll, &F::free_count, nullptr, kNoNotice, nullptr},
    {"friend", " \t\n\r", 0, true, kAll, &F::friend_count, nullptr, kNoNotice, friend_word},
    {"goto", kBlankEnd, 0, false, kAll, &F::goto_count, &C::func_goto_count, NoticeId::k9,
     goto_word},
    {"if", "", '(', false, kAll, &F::if_count, nullptr, kNoNotice, if_word},
    {"import", kBlankEnd, 0, false, Files::kJava, &F::import_count, nullptr, kNoNotice, nullptr},
    {"inline", " ([\n\t;)\r", 0, false, kAll, &F::inline_count, nullptr, kNoNotice, nullptr},
    {"interface", kBlankEnd, 0, false, Files::kJava, nullptr, nullptr, kNoNotice, interface_word},
    {"malloc", "", '(', false, kAll, &F::alloc_count, nullptr, kNoNotice, nullptr},
    {"mutable", kBlankEnd, 0, true, kAll, nullptr, nullptr, kNoNotice, nullptr},
    {"namespace", kBlankEnd, 0, true, Files::kCpp, nullptr, nullptr, kNoNotice, namespace_word},
    {"new", " (\n\t\r", 0, true, kAll, &F::new_count, nullptr, kNoNotice, nullptr},
    {"operator", kBlankEnd, 0, true, kAll, nullptr, nullptr, kNoNotice, nullptr},
    {"or", " (\n\t\r", 0, false, kAll, nullptr, nullptr, kNoNotice, or_word},
    {"overload", " (\n\t\r", 0, true, kAll, nullptr, nullptr, kNoNotice, nullptr},
    {"package", " ", 0, false, Files::kJava, nullptr, nullptr, kNoNotice, package_word},
    {"private", " :\n\t\r", 0, true, kAll, nullptr, nullptr, kNoNotice, private_word},
    {"protected", " :\n\t\r", 0, true, kAll, nullptr, nullptr, kNoNotice, protected_word},
    {"public", " :\n\t\r", 0, true, kAll, nullptr, nullptr, kNoNotice, public_word},
    {"realloc", "( \t", 0, false, kAll, nullptr, nullptr, NoticeId::k8, nullptr},
    {"reinterpret_cast", " <\n\t\r", 0, true, kAll, nullptr, nullptr, kNoNotice, nullptr},
    {"return", " \t;", '(', false, kAll, &F::return_count, &C::func_return_points, kNoNotice,
     nullptr},
    {"static_cast", " <\n\t\r", 0, true, kAll, nullptr, nullptr, kNoNotice, nullptr},
    {"struct", " \t\n{\r", 0, false, kAll, nullptr, nullptr, kNoNotice, struct_word},
    {"switch", " \t\n\r", '(', false, kAll, &F::switch_count, &C::func_switch_count, kNoNotice,
     switch_word},
    {"template", nullptr, 0, true, kAll, nullptr, nullptr, kNoNotice, template_word},
    {"this", " \r;\n\t)", 0, true, kAll, nullptr, nullptr, kNoNotice, nullptr},
    {"throw", " \n\t", 0, true, Files::kC, nullptr, &C::func_return_points, kNoNotice, nullptr},
    {"true", " ;\n\t\r", 0, true, kAll, nullptr, nullptr, kNoNotice, nullptr},
    {"try", " {\n\t\r", 0, true, kAll, nullptr, nullptr, NoticeId::k38, nullptr},
    {"typedef", kBlankEnd, 0, false, kAll, &F::typedef_count, nullptr, kNoNotice, typedef_word},
    {"typeid", " (\n\t", 0, true, kAll, nullptr, nullptr, kNoNotice, nullptr},
    {"union", "", '{', false, kAll, &F::union_count, nullptr, kNoNotice, nullptr},
    {"using", " \n\t", 0, true, Files::kCpp, &F::using_count, nullptr, kNoNotice, using_word},
    {"virtual", " (\n\t", 0, true, kAll, nullptr, nullptr, kNoNotice, virtual_word},
    {"void", " (\n\t;)", 0, false, kAll, nullptr, nullptr, kNoNotice, void_word},
    {"while", "", '(', false, kAll, &F::while_count, &C::func_while_count, kNoNotice, while_word},
    {"wchar_t", " (\n\t", 0, true, kAll, nullptr, nullptr, kNoNotice, nullptr},
};
constexpr int kKeywordCount = static_cast<int>(sizeof kKeywords / sizeof kKeywords[0]);

// The length of "reinterpret_cast". It sizes the index, find_keyword rejects longer words by it,
// and the static_assert below checks the table against it. It must stay below 32, as lengths are
// also bit numbers in a uint32_t.
constexpr int kLongestKeyword = 16;

// For every character and word length, the rows of that first character and
// length: rows[begin, end) of the index, in table order. Built as a counting
// sort so that compilers with a small constant-evaluation budget accept it.
struct KeywordIndex {
  // `end` serves three purposes in turn: count per bucket, write cursor, and finally the bucket's
  // end. The uint8_t entries limit the table to 255 rows.
  uint8_t begin[128][kLongestKeyword + 1] = {}, end[128][kLongestKeyword + 1] = {};
  uint8_t rows[kKeywordCount] = {};
  constexpr KeywordIndex() {
    for (int r = 0; r < kKeywordCount; ++r)
      ++end[first_char(r)][word_length(r)];
    // Turns counts into start positions. "_exit" takes position 0; the three-letter words in 'a'
    // ("and", "asm") get begin 1, and the five-letter ones ("abort", "alloc") get begin 3.
    int n = 0;
    for (int c = 0; c < 128; ++c) {
      for (int length = 1; length <= kLongestKeyword; ++length) {
        begin[c][length] = static_cast<uint8_t>(n);
        n += end[c][length];
        // Resets the count to the bucket's start, so the last loop can use it as a cursor.
        end[c][length] = begin[c][length];
      }
    }
    // Placing rows in ascending order keeps table order within a bucket. Each cursor stops one
    // past its last row: for "and" and "asm", rows 3 and 4 go to positions 1 and 2, and `end`
    // finishes at 3.
    for (int r = 0; r < kKeywordCount; ++r)
      rows[end[first_char(r)][word_length(r)]++] = static_cast<uint8_t>(r);
  }
  static constexpr int first_char(int r) { return kKeywords[r].word[0]; }
  static constexpr int word_length(int r) { return static_cast<int>(kKeywords[r].word.size()); }
};
constexpr KeywordIndex kIndex;

// Sets one bit per word length. For 'd' the words "do", "delete", "default" and "dynamic_cast" set
// bits 2, 6, 7 and 12, giving 0x10C4.
constexpr std::array<uint32_t, 128> keyword_lengths() {
  std::array<uint32_t, 128> lengths{};
  for (const KeywordRow& row : kKeywords)
    lengths[static_cast<int>(row.word[0])] |= uint32_t{1} << row.word.size();
  return lengths;
}

constexpr bool is_letter_of_some_keyword(char c) {
  for (const KeywordRow& row : kKeywords) {
    if (row.word[0] == c) return true;
  }
  return false;
}

// kKeywordLetters names exactly the first letters of the table's words.
constexpr bool keyword_letters_match() {
  // Checks one direction, every word's first letter is listed; the loop after it checks the other,
  // no listed letter lacks a word. Either mismatch stops the build.
  for (const KeywordRow& row : kKeywords) {
    if (row.word.size() > kLongestKeyword ||
        kKeywordLetters.find(row.word[0]) == kKeywordLetters.npos)
      return false;
  }
  for (char c : kKeywordLetters) {
    if (!is_letter_of_some_keyword(c)) return false;
  }
  return true;
}
static_assert(keyword_letters_match(), "kKeywordLetters must list the keywords' first letters");

// Per row, the characters that may follow the word directly, as a bit set.
struct TerminatorSets {
  // Two 64-bit words cover the 128 ASCII codes: code >> 6 picks the word and code & 63 the bit. A
  // blank (32) is bit 32 of word 0, '{' (123) is bit 59 of word 1. A row with "" or nullptr keeps
  // an empty set.
  uint64_t bits[kKeywordCount][2] = {};
  constexpr TerminatorSets() {
    for (int r = 0; r < kKeywordCount; ++r) {
      const char* t = kKeywords[r].direct;
      for (; t != nullptr && *t != '\0'; ++t)
        bits[r][*t >> 6] |= uint64_t{1} << (*t & 63);
    }
  }
};
constexpr TerminatorSets kTerminators;

// Returns nullptr when no row matches in full. The bound checks come first because character and
// length index the arrays directly.
const KeywordRow* find_keyword(const char* word, int length) {
  int c = static_cast<unsigned char>(word[0]);
  if (c >= 128 || length > kLongestKeyword) return nullptr;
  for (int k = kIndex.begin[c][length]; k < kIndex.end[c][length]; ++k) {
    const KeywordRow& row = kKeywords[kIndex.rows[k]];
    // The bucket already guarantees the first character and the length, so comparison starts at
    // the second character and reaching `length` means a full match.
    int q = 1;
    while (q < length && row.word[q] == word[q])
      ++q;
    if (q == length) return &row;
  }
  return nullptr;
}

// The end of the text never matches, because '\0' is in no row's set.
bool directly_followed(const KeywordRow& row, char c) {
  int code = static_cast<unsigned char>(c);
  if (code >= 128) return false;
  // The row number comes from the address, so `row` must be an element of kKeywords itself and not
  // a copy.
  int r = static_cast<int>(&row - kKeywords);
  return (kTerminators.bits[r][code >> 6] >> (code & 63)) & 1;
}

// Either form is enough. "return" accepts ';' directly or '(' after blanks, whereas "if" has an
// empty direct set and depends wholly on the second test.
bool ends_keyword(const KeywordRow& row, const char* text, int end) {
  return directly_followed(row, text[end]) ||
         (row.after_blanks != 0 && ends_after_blanks(text, end, row.after_blanks));
}

bool acts_in(Files files, const LexerState& x) {
  switch (files) {
    case Files::kC:
      return x.lang_c;
    case Files::kCpp:
      return x.lang_cpp;
    case Files::kJava:
      return x.lang_java;
    default:
      return true;
  }
}

// Kept out of line: most words are no keyword and need none of this.
__attribute__((noinline)) void apply_keyword(GlobalData& G, const ScanLine& L,
                                             const KeywordRow& row, int start) {
  int end = start + static_cast<int>(row.word.size());
  // Only "template" has no direct terminators; its handler does the whole job, so nothing below
  // applies to it.
  if (row.direct == nullptr) {
    row.handler(G, L, start, end);
    return;
  }
  if (!ends_keyword(row, L.text, end)) return;
  const LexerState& x = G.scan.lex;
  if (row.cpp_word && x.lang_c) {
    raise_notice(G, NoticeId::k24, L.number, L.number, row.word.data());
    // In a C file a C++ word stops at the notice, without counts or handler. The exception is a
    // C-only row such as "throw", which goes on to count a return point there and does nothing in
    // other languages.
    if (row.files != Files::kC) return;
  }
  if (!acts_in(row.files, x)) return;
  // Counters and notice come before the handler, so a handler sees totals that already include
  // this keyword.
  if (row.file_count != nullptr) ++(G.file.*row.file_count);
  if (row.func_count != nullptr) ++(G.scan.fn.counts.*row.func_count);
  if (row.notice != kNoNotice) raise_notice(G, row.notice, L.number, L.number);
  if (row.handler != nullptr) row.handler(G, L, start, end);
}

}  // namespace

// The extern declaration in the header gives this const external linkage. may_be_keyword reads it
// to turn away most words before any lookup.
const std::array<uint32_t, 128> kKeywordLengths = keyword_lengths();

bool is_keyword_letter(char c) {
  return c != '\0' && kKeywordLetters.find(c) != kKeywordLetters.npos;
}

void raise_unbraced_scope(GlobalData& G) {
  // The notice has to be raised first: it is given only G, and the next line wipes the pending
  // scope.
  raise_scope_notice(G);
  G.scan.scope = {};
}

// Searches only forward from i. If i lies inside a word, as at the 'd' of "undo", handle_keyword
// rejects it because the letter before it is in no boundary set.
void handle_keyword_letter(GlobalData& G, const ScanLine& L, int i) {
  int end = i;
  while (is_word_char(L.text[end]))
    ++end;
  handle_keyword(G, L, i, end);
}

void handle_keyword(GlobalData& G, const ScanLine& L, int start, int end) {
  const char* text = L.text;
  const KeywordRow* row = find_keyword(text + start, end - start);
  // A word at the start of the line has no character before it and passes; testing start > 0 first
  // also keeps text[start - 1] from reading ahead of the line.
  if (row == nullptr || (start > 0 && !in_boundary_set(text[start], text[start - 1]))) return;
  apply_keyword(G, L, *row, start);
}

}  // namespace kdl
