// Keyword recognition: a keyword is read only at its first letter, at a word
// start, and only when one of its terminators follows it.
#include <cstring>

#include "analysis/classes.h"
#include "analysis/functions.h"
#include "analysis/handlers.h"
#include "analysis/namespaces.h"
#include "analysis/text_tests.h"
#include "driver/global_data.h"
#include "notices/emission.h"

namespace kdl {

namespace {

enum ScopeKeyword { kScopeDo = 1, kScopeElse, kScopeFor, kScopeIf, kScopeWhile };

// Whether `before` may stand before a keyword starting with `letter`.
bool in_boundary_set(char letter, char before) {
  if (before == ' ' || before == '\t' || before == ';') return true;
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

bool at_word_start(const ScanLine& L, int i) {
  return i == 0 || in_boundary_set(L.text[i], L.text[i - 1]);
}

bool is_word_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Matching of one keyword at a position: the word, then a terminator.
class Keyword {
 public:
  Keyword(const ScanLine& L, int i) : L_(L), i_(i) {
    int end = i;
    while (is_word_char(L.text[end]))
      ++end;
    length_ = end - i;
  }

  /// The word stands at the position; `end()` is then the position after it.
  /// A keyword is always followed by a character that cannot continue a word,
  /// so only a word of the keyword's own length can match.
  template <size_t N>
  bool is(const char (&word)[N]) {
    constexpr int kLength = static_cast<int>(N - 1);
    if (length_ != kLength || memcmp(L_.text + i_, word, kLength) != 0) return false;
    end_ = i_ + kLength;
    return true;
  }
  /// The character directly after the word is one of `terminators`.
  bool followed_by(const char* terminators) const {
    char c = L_.text[end_];
    return c != '\0' && strchr(terminators, c) != nullptr;
  }
  /// After blanks and tabs, the character is `c` or a line end (CR, LF).
  bool after_blanks(char c) const {
    int dummy = 0;
    return word_followed_by(L_.text, end_, dummy, c, c);
  }
  int end() const { return end_; }

 private:
  const ScanLine& L_;
  int i_;
  int length_ = 0;
  int end_ = 0;
};

// In a C file a C++ keyword raises #24 and does nothing else.
bool cpp_keyword_in_c(GlobalData& G, const ScanLine& L, const char* word) {
  if (!G.scan.lang_c) return false;
  raise_notice(G, NoticeId::k24, L.number, L.number, word);
  return true;
}

// Terminators shared by most keywords.
constexpr const char* kBlankEnd = " \n\t\r";

void struct_or_enum(GlobalData& G, const ScanLine& L, int end, bool is_enum) {
  ScanState& s = G.scan;
  for (int q = end; !is_line_end(L.text[q]); ++q) {
    char c = L.text[q];
    if (c == ';' || c == ')' || c == ',' || c == '=') {
      s.struct_flag = 0;
      return;
    }
    if (c == '{') {
      if (is_enum) {
        G.file.enum_count++;
      } else {
        G.file.struct_count++;
      }
      s.struct_flag = 2;
      return;
    }
  }
  s.struct_flag = 1;
  s.struct_is_enum = is_enum ? 1 : 0;
}

void do_keyword(GlobalData& G, const ScanLine& L, int end) {
  G.file.do_count++;
  set_scope_keyword(G, L, kScopeDo);
  char next = next_significant_char(L.text, end - 1);
  if (next == '{') {
    G.scan.scope_keyword = 0;
  } else if (is_line_end(next)) {
    G.scan.scope_check_line = L.number;
  } else {
    raise_scope_notice(G);
  }
}

void keywords_a_to_c(GlobalData& G, const ScanLine& L, int i) {
  ScanState& s = G.scan;
  FileMetrics& f = G.file;
  Keyword k(L, i);
  if (k.is("_exit")) {
    if (k.after_blanks('(')) {
      f.underscore_exit_count++;
      s.func_return_points++;
    }
  } else if (k.is("abort")) {
    if (k.after_blanks('(')) {
      f.abort_count++;
      s.func_return_points++;
    }
  } else if (k.is("alloc")) {
    if (k.after_blanks('(')) f.alloc_count++;
  } else if (k.is("and")) {
    if (k.followed_by(" (\n\t\r")) {
      s.func_logical_count++;
      s.func_and_count++;
    }
  } else if (k.is("asm")) {
    if (k.followed_by(" \n\t{\r")) cpp_keyword_in_c(G, L, "asm");
  } else if (k.is("bool")) {
    if (k.followed_by(kBlankEnd)) cpp_keyword_in_c(G, L, "bool");
  } else if (k.is("break")) {
    if (k.followed_by(" \t") || k.after_blanks(';')) {
      f.break_count++;
      s.func_break_count++;
      if (!s.switch_flag) raise_notice(G, NoticeId::k44, L.number, L.number);
    }
  } else if (k.is("case")) {
    if (k.followed_by(" \n\t\r(")) {
      f.case_count++;
      s.func_case_count++;
    }
  } else if (k.is("calloc")) {
    if (k.after_blanks('(')) f.alloc_count++;
  } else if (k.is("catch")) {
    if (k.followed_by(" (\n\t\r") && !cpp_keyword_in_c(G, L, "catch")) s.catch_flag = 1;
  } else if (k.is("class")) {
    if (k.followed_by(kBlankEnd) && !cpp_keyword_in_c(G, L, "class")) {
      class_keyword(G, L, k.end(), false);
    }
  } else if (k.is("const_cast")) {
    if (k.followed_by(" <\n\t\r")) cpp_keyword_in_c(G, L, "const_cast");
  } else if (k.is("const")) {
    if (k.followed_by(" \n\t(\r")) f.const_count++;
  } else if (k.is("continue")) {
    if (k.followed_by(" ;\t")) raise_notice(G, NoticeId::k43, L.number, L.number);
  }
}

void keywords_d_to_i(GlobalData& G, const ScanLine& L, int i) {
  ScanState& s = G.scan;
  FileMetrics& f = G.file;
  Keyword k(L, i);
  if (k.is("default")) {
    if (k.followed_by(" \t") || k.after_blanks(':')) {
      f.default_count++;
      s.func_default_count++;
    }
  } else if (k.is("delete")) {
    if (k.followed_by(" ([\n\t\r") && !cpp_keyword_in_c(G, L, "delete")) f.delete_count++;
  } else if (k.is("do")) {
    if (k.followed_by(kBlankEnd)) do_keyword(G, L, k.end());
  } else if (k.is("dynamic_cast")) {
    if (k.followed_by(" \n\t<\r")) cpp_keyword_in_c(G, L, "dynamic_cast");
  } else if (k.is("else")) {
    if (k.followed_by(kBlankEnd) && !s.preproc_flag) {
      f.else_count++;
      set_scope_keyword(G, L, kScopeElse);
    }
  } else if (k.is("enum")) {
    if (k.followed_by(" \t\n{\r")) struct_or_enum(G, L, k.end(), true);
  } else if (k.is("exit")) {
    if (k.after_blanks('(')) {
      f.exit_count++;
      s.func_return_points++;
    }
  } else if (k.is("false")) {
    if (k.followed_by(" (\n\t;)\r")) cpp_keyword_in_c(G, L, "false");
  } else if (k.is("for")) {
    if (k.after_blanks('(')) {
      f.for_count++;
      s.func_for_count++;
      set_scope_keyword(G, L, kScopeFor);
    }
  } else if (k.is("free")) {
    if (k.after_blanks('(')) f.free_count++;
  } else if (k.is("friend")) {
    if (k.followed_by(" \t\n\r") && !cpp_keyword_in_c(G, L, "friend")) {
      f.friend_count++;
      s.friend_flag = 1;
    }
  } else if (k.is("goto")) {
    if (k.followed_by(kBlankEnd)) {
      raise_notice(G, NoticeId::k9, L.number, L.number);
      f.goto_count++;
      s.func_goto_count++;
      if (G.cfg.goto_is_return) s.func_return_points++;
    }
  } else if (k.is("if")) {
    if (k.after_blanks('(')) {
      f.if_count++;
      if (!s.preproc_flag) {
        s.if_cond_flag = 1;
        s.func_if_count++;
        set_scope_keyword(G, L, kScopeIf);
      }
    }
  } else if (k.is("import")) {
    if (k.followed_by(kBlankEnd) && s.lang_java) f.import_count++;
  } else if (k.is("inline")) {
    if (k.followed_by(" ([\n\t;)\r")) f.inline_count++;
  } else if (k.is("interface")) {
    if (k.followed_by(kBlankEnd) && s.lang_java) class_keyword(G, L, k.end(), true);
  } else if (k.is("extends")) {
    if (k.followed_by(" (\n") && s.lang_java) class_extends(G, L, i);
  }
}

void keywords_m_to_r(GlobalData& G, const ScanLine& L, int i) {
  ScanState& s = G.scan;
  FileMetrics& f = G.file;
  Keyword k(L, i);
  if (k.is("malloc")) {
    if (k.after_blanks('(')) f.alloc_count++;
  } else if (k.is("mutable")) {
    if (k.followed_by(kBlankEnd)) cpp_keyword_in_c(G, L, "mutable");
  } else if (k.is("namespace")) {
    if (k.followed_by(kBlankEnd) && !cpp_keyword_in_c(G, L, "namespace") && s.lang_cpp) {
      namespace_keyword(G, L, k.end());
    }
  } else if (k.is("new")) {
    if (k.followed_by(" (\n\t\r") && !cpp_keyword_in_c(G, L, "new")) f.new_count++;
  } else if (k.is("operator")) {
    if (k.followed_by(kBlankEnd)) cpp_keyword_in_c(G, L, "operator");
  } else if (k.is("or")) {
    if (k.followed_by(" (\n\t\r")) {
      s.func_logical_count++;
      s.func_or_count++;
    }
  } else if (k.is("overload")) {
    if (k.followed_by(" (\n\t\r")) cpp_keyword_in_c(G, L, "overload");
  } else if (k.is("package")) {
    if (k.followed_by(" ") && s.lang_java) package_keyword(G, L, k.end());
  } else if (k.is("private") || k.is("protected") || k.is("public")) {
    if (k.followed_by(" :\n\t\r")) {
      std::string word(L.text + i, k.end() - i);
      if (!cpp_keyword_in_c(G, L, word.c_str())) {
        class_visibility(G, word[2] == 'b'   ? Visibility::kPublic
                            : word[2] == 'o' ? Visibility::kProtected
                                             : Visibility::kPrivate);
      }
    }
  } else if (k.is("realloc")) {
    if (k.followed_by("( \t")) raise_notice(G, NoticeId::k8, L.number, L.number);
  } else if (k.is("reinterpret_cast")) {
    if (k.followed_by(" <\n\t\r")) cpp_keyword_in_c(G, L, "reinterpret_cast");
  } else if (k.is("return")) {
    if (k.followed_by(" \t;") || k.after_blanks('(')) {
      f.return_count++;
      s.func_return_points++;
    }
  }
}

void keywords_s_to_w(GlobalData& G, const ScanLine& L, int i) {
  ScanState& s = G.scan;
  FileMetrics& f = G.file;
  Keyword k(L, i);
  if (k.is("static_cast")) {
    if (k.followed_by(" <\n\t\r")) cpp_keyword_in_c(G, L, "static_cast");
  } else if (k.is("struct")) {
    if (k.followed_by(" \t\n{\r")) struct_or_enum(G, L, k.end(), false);
  } else if (k.is("switch")) {
    if (k.followed_by(" \t\n\r") || k.after_blanks('(')) {
      f.switch_count++;
      s.func_switch_count++;
      s.switch_flag = 1;
      s.switch_brace = s.local_brace;
    }
  } else if (k.is("template")) {
    if (s.lang_c) {
      if (k.followed_by(" \n\r<")) cpp_keyword_in_c(G, L, "template");
    } else if (k.after_blanks('<')) {
      f.template_count++;
      template_keyword(G, L, i);
    }
  } else if (k.is("this")) {
    if (k.followed_by(" \r;\n\t)")) cpp_keyword_in_c(G, L, "this");
  } else if (k.is("throw")) {
    if (k.followed_by(" \n\t") && s.lang_c) {
      s.func_return_points++;
      cpp_keyword_in_c(G, L, "throw");
    }
  } else if (k.is("true")) {
    if (k.followed_by(" ;\n\t\r")) cpp_keyword_in_c(G, L, "true");
  } else if (k.is("try")) {
    if (k.followed_by(" {\n\t\r") && !cpp_keyword_in_c(G, L, "try")) {
      raise_notice(G, NoticeId::k38, L.number, L.number);
    }
  } else if (k.is("typedef")) {
    if (k.followed_by(kBlankEnd)) {
      f.typedef_count++;
      s.typedef_flag = 1;
    }
  } else if (k.is("typeid")) {
    if (k.followed_by(" (\n\t")) cpp_keyword_in_c(G, L, "typeid");
  } else if (k.is("union")) {
    if (k.after_blanks('{')) f.union_count++;
  } else if (k.is("using")) {
    if (k.followed_by(" \n\t") && !cpp_keyword_in_c(G, L, "using") && s.lang_cpp) {
      s.using_flag = 1;
      f.using_count++;
    }
  } else if (k.is("virtual")) {
    if (k.followed_by(" (\n\t") && !cpp_keyword_in_c(G, L, "virtual")) class_virtual(G);
  } else if (k.is("void")) {
    if (k.followed_by(" (\n\t;)")) {
      function_void_keyword(G);
      if (next_significant_char(L.text, k.end() - 1) == '*') {
        raise_notice(G, NoticeId::k26, L.number, L.number);
      }
    }
  } else if (k.is("while")) {
    if (k.after_blanks('(')) {
      f.while_count++;
      s.while_cond_flag = 1;
      s.func_while_count++;
      set_scope_keyword(G, L, kScopeWhile);
    }
  } else if (k.is("wchar_t")) {
    if (k.followed_by(" (\n\t")) cpp_keyword_in_c(G, L, "wchar_t");
  }
}

}  // namespace

void set_scope_keyword(GlobalData& G, const ScanLine& L, int keyword) {
  ScanState& s = G.scan;
  s.scope_keyword = keyword;
  s.scope_keyword_line = L.number;
  s.scope_keyword_paren = s.local_paren;
  s.scope_check_line = 0;
}

void handle_keyword_letter(GlobalData& G, const ScanLine& L, int i) {
  if (!at_word_start(L, i)) return;
  char c = L.text[i];
  if (c <= 'c') {
    keywords_a_to_c(G, L, i);  // '_' sorts before 'a'
  } else if (c <= 'i') {
    keywords_d_to_i(G, L, i);
  } else if (c <= 'r') {
    keywords_m_to_r(G, L, i);
  } else {
    keywords_s_to_w(G, L, i);
  }
}

}  // namespace kdl
