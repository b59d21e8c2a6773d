// State of the line scanner and the recognisers, one record per owner. The
// end of every file clears all of it; each owner clears its own record whole.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/scan_line.h"

namespace kdl {

/// Values of the line being scanned, set afresh at each line's entry.
struct LineValues {
  int32_t blank_line = 1;  ///< no character above blank seen yet
  int32_t first_nonblank = 0, comment_line = 0, code_line = 0, non_effective_line = 0;
  char last_significant_char = ' ';
  int32_t sole_char =
      -1;  ///< the line's character if only blanks, tabs and ';' follow it; -1 unknown
  int32_t operator_at = -2;  ///< position of the line's first "operator", -1 none; -2 unknown
};

/// The lexer: language, the comment, literal and preprocessor states that
/// survive line ends, the depths, and the statement state of the keyword and
/// operator handlers.
struct LexerState {
  int32_t lang_c = 0, lang_cpp = 0, lang_java = 0;

  int32_t c_comment_flag = 0, cpp_comment_flag = 0, string_flag = 0, char_flag = 0;
  int32_t preproc_flag = 0, define_flag = 0, typedef_flag = 0, macro_flag = 0;

  int32_t local_brace = 0, local_paren = 0, local_bracket = 0;
  int32_t key_string_found = 0;
  std::array<char, kLineCapacity> last_code_line{};
  LineValues line;

  int32_t pending_comment_lines = 0;  ///< comment lines directly above what comes next
  int32_t catch_flag = 0;
  int32_t struct_flag = 0;  ///< 1: a struct or enum keyword waits for its brace; 2: its body
  int32_t struct_is_enum = 0;
  int32_t if_cond_flag = 0, while_cond_flag = 0, switch_flag = 0, switch_brace = 0;
  int32_t for_header_paren = 0;  ///< depth inside a `for` header not yet seen to hold a ';'
};

/// A `do`, `else`, `for`, `if` or `while` waiting for its brace (notice #22).
struct PendingScope {
  int32_t scope_keyword = 0;  ///< 0 none, 1 do, 2 else, 3 for, 4 if, 5 while
  int32_t scope_keyword_line = 0, scope_keyword_paren = 0;
  int32_t scope_check_line = 0;  ///< line where the statement went on without a brace
};

/// Counters of the function body being read; zeroed when a body opens.
struct FunctionCounts {
  int32_t func_if_count = 0, func_while_count = 0, func_for_count = 0;
  int32_t func_switch_count = 0, func_case_count = 0, func_default_count = 0;
  int32_t func_break_count = 0, func_goto_count = 0, func_and_count = 0;
  int32_t func_or_count = 0, func_logical_count = 0, func_compare_count = 0;
  int32_t func_semicolon_count = 0, func_return_points = 0;
  int32_t func_for_header_count = 0;  ///< `for` headers holding semicolons
};

/// File counters taken when a function body opens; its metrics are the differences.
struct FunctionSnapshot {
  int32_t loc = 0, comments = 0, blanks = 0, non_effective = 0;
  int32_t whitespace = 0, chars = 0, begin_line = 0;
};

/// The function recogniser: the candidate or current function and the
/// statement state its header needs.
struct FunctionState {
  std::string func_name;  ///< candidate or current function, qualified
  int32_t funcname_flag = 0, param_flag = 0, param_next_line_flag = 0, func_param_count = 0;
  int32_t assignment_flag = 0, instantiate_colon_flag = 0;
  int32_t assignment_in_directive = 0;  ///< assignment_flag was set by a preprocessor line
  int32_t knr_semicolon_flag = 0, non_ansi_flag = 0, macro_call_flag = 0;
  int32_t angle_flag = 0, stmt_comma_count = 0;
  int32_t func_fallthrough_count = 0;  ///< zeroed when a function closes
  int32_t body_opened = 0;             ///< the accepted header's body has opened
  FunctionCounts counts;
  FunctionSnapshot body;  ///< counters when the current body opened
};

/// File counters taken when a class keyword is read (white space and
/// characters when its name is complete).
struct ClassSnapshot {
  int32_t begin_line = 0, loc = 0, lloc = 0, comments = 0, blanks = 0, non_effective = 0;
  int32_t whitespace = 0, chars = 0;
};

/// The state of one class being recognised; outer classes are saved whole.
struct ClassContext {
  std::string name;  ///< qualified; interfaces carry the prefix "Interface-"
  std::string template_text, base_list_text;
  int32_t class_scope = 0, local_brace = 0;
  ClassSnapshot snap;
  int32_t methods_public = 0, methods_protected = 0, methods_private = 0;
  int32_t data_public = 0, data_protected = 0, data_private = 0;
  int32_t vis_public = 0, vis_protected = 0, vis_private = 0;
  int32_t class_virtual_flag = 0, virtual_dtor_flag = 0;
  int32_t base_list_flag = 0, base_list_open = 0;
};

/// What the member being declared in a class body has shown itself to be.
struct MemberMarks {
  int32_t class_method_flag = 0, class_method_done = 0, class_data_flag = 0;
};

/// A template header: collected until its own '>', printed with the next name.
struct TemplateHeader {
  std::string template_text;
  int32_t template_flag = 0;         ///< waits to be printed
  int32_t template_beg_flag = 0;     ///< still being collected
  int32_t template_angle_depth = 0;  ///< '<' still open in it
};

/// The class recogniser: the current class, the saved outer ones, and the
/// marks of the statement being read in a class body.
struct ClassState {
  int32_t class_flag = 0, class_header_flag = 0, interface_flag = 0, class_name_pending = 0;
  ClassContext current;
  MemberMarks member;
  int32_t star_flag = 0, friend_flag = 0, virtual_stmt_flag = 0;
  TemplateHeader tmpl;
  int32_t paren_skip_flag = 0, paren_skip_depth = 0;
  int32_t nindex = -1;                      ///< innermost saved outer class, -1 none
  std::vector<ClassContext> outer_classes;  ///< indexed by nindex, at most 32
};

/// The open namespace (C++) or package (Java), and `using` statements.
struct NamespaceState {
  int32_t namespace_flag = 0, namespacebeg_flag = 0, namespace_scope = 0;
  std::string namespace_name;
  int32_t using_flag = 0;
};

/// The text the extraction modes collect from the current line: the string
/// read so far and the line's comments, each in its own buffer.
struct ExtractState {
  std::string string_text;
  std::string comment_text;
};

/// Lexical and recogniser state of the line scanner; cleared after every file.
struct ScanState {
  LexerState lex;
  PendingScope scope;
  FunctionState fn;
  ClassState cls;
  NamespaceState ns;
  ExtractState extract;
};

}  // namespace kdl
