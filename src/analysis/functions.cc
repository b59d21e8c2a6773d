#include "analysis/functions.h"

#include <algorithm>
#include <cstring>

#include "analysis/classes.h"
#include "analysis/macro_file.h"
#include "analysis/namespaces.h"
#include "analysis/text_tests.h"
#include "driver/global_data.h"
#include "model/file_updates.h"
#include "notices/emission.h"
#include "report/csv.h"
#include "report/file_report.h"
#include "report/framing.h"
#include "report/output.h"
#include "report/results.h"

namespace kdl {

namespace {

// Position of the first character after `p` that is neither blank nor tab,
// skipping block comments (as next_significant_char, but the position).
int next_significant_position(const char* text, int p) {
  int q = p + 1;
  for (;;) {
    if (is_blank_or_tab(text[q])) {
      ++q;
    } else if (text[q] == '/' && text[q + 1] == '*') {
      const char* close = strstr(text + q + 2, "*/");
      if (close == nullptr) return -1;
      q = static_cast<int>(close - text) + 2;
    } else {
      return q;
    }
  }
}

// Collects a template argument list backwards from the '>' at `p` to the
// nearest '<', blanks dropped; leaves `p` before the '<'.
void collect_template_backwards(const char* text, int& p, std::string& reversed) {
  while (p >= 0 && text[p] != '<') {
    if (!is_blank_or_tab(text[p])) reversed += text[p];
    --p;
  }
  if (p >= 0) reversed += text[p--];
}

// The name that ends before position `p`, into `name`: back over blanks,
// tabs and ')', past a block comment standing there, then back to a blank,
// tab, '(' or the start, stopping before a '*' or '&'. A template argument
// list in it ('>' back to '<') is taken without its blanks.
void collect_name_before(const char* text, int p, std::string& name) {
  --p;
  while (p >= 0 && (is_blank_or_tab(text[p]) || text[p] == ')'))
    --p;
  if (p >= 1 && text[p] == '/' && text[p - 1] == '*') {
    p -= 2;
    while (p >= 1 && !(text[p - 1] == '/' && text[p] == '*'))
      --p;
    p -= 2;
    while (p >= 0 && is_blank_or_tab(text[p]))
      --p;
  }
  int last = p;
  while (p >= 0) {
    char c = text[p];
    if (is_blank_or_tab(c) || c == '(' || c == '*' || c == '&' || c == '>') break;
    --p;
  }
  if (p < 0 || text[p] != '>') {
    name.assign(text + p + 1, last - p);
    return;
  }
  // A template argument list: collect backwards, dropping its blanks.
  std::string reversed(text + p + 1, last - p);
  std::reverse(reversed.begin(), reversed.end());
  while (p >= 0) {
    char c = text[p];
    if (is_blank_or_tab(c) || c == '(' || c == '*' || c == '&') break;
    if (c == '>') {
      collect_template_backwards(text, p, reversed);
      continue;
    }
    reversed += c;
    --p;
  }
  name.assign(reversed.rbegin(), reversed.rend());
}

// Keeps only the text after the last '&', '*' or blank outside template
// argument lists, when one stands at position 1 or later.
void strip_declarator(std::string& name) {
  int depth = 0;
  for (int q = static_cast<int>(name.size()) - 1; q >= 0; --q) {
    char c = name[q];
    if (c == '>') {
      ++depth;
    } else if (c == '<') {
      --depth;
    } else if (depth <= 0 && (c == '&' || c == '*' || c == ' ')) {
      if (q >= 1) name.erase(0, q + 1);
      return;
    }
  }
}

// The class qualifier standing before "::operator", copied without blanks.
std::string operator_qualifier(const char* text, int op) {
  int q = op - 1;
  while (q >= 0 && is_blank_or_tab(text[q]))
    --q;
  if (q < 1 || text[q] != ':' || text[q - 1] != ':') return std::string();
  int p = q - 2;
  std::string reversed;
  if (p >= 0 && text[p] == '>') collect_template_backwards(text, p, reversed);
  while (p >= 0 && !is_blank_or_tab(text[p]) && text[p] != '(' && text[p] != '*' &&
         text[p] != '&') {
    reversed += text[p--];
  }
  return std::string(reversed.rbegin(), reversed.rend());
}

// "operator" and the operator's characters up to the parameter list.
std::string operator_name(const char* text, int op) {
  std::string name = "operator";
  int k = op + 8;
  if (is_blank_or_tab(text[k])) {
    name += ' ';
    while (is_blank_or_tab(text[k]))
      ++k;
  }
  if (text[k] == '(' && text[k + 1] == ')') return "operator ()";
  while (!is_line_end(text[k]) && text[k] != '(') {
    if (text[k] == '/' && text[k + 1] == '*') {
      const char* close = strstr(text + k + 2, "*/");
      if (close == nullptr) break;
      k = static_cast<int>(close - text) + 2;
      continue;
    }
    if (!is_blank_or_tab(text[k])) name += text[k];
    ++k;
  }
  return name;
}

// Characters of a plain function name.
struct NameChars {
  bool plain[256] = {};
  constexpr NameChars() {
    for (int c = 0; c < 256; ++c) {
      plain[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 c == '~' || c == '_';
    }
  }
};
constexpr NameChars kNameChars;

void clear_candidate(FunctionState& fn) {
  fn.funcname_flag = 0;
  fn.param_flag = 0;
  fn.func_name.clear();
}

void debug_open_paren(GlobalData& G, const ScanLine& L) {
  const ScanState& s = G.scan;
  print(G,
        "\nLine: %sChar Parse ( \nG->instantiate_colon_flag = %d\nG->local_brace            = %d\n"
        "G->funcname_flag          = %d\nG->preproc_flag           = %d\n"
        "G->assignment_flag        = %d\nG->typedef_flag           = %d\n"
        "G->define_flag            = %d\nG->template_beg_flag      = %d\n\n",
        L.text, s.fn.instantiate_colon_flag, s.lex.local_brace, s.fn.funcname_flag,
        s.lex.preproc_flag, s.fn.assignment_flag, s.lex.typedef_flag, s.lex.define_flag,
        s.cls.tmpl.template_beg_flag);
}

// A `void` ending at `end` is the whole parameter list when the list closes
// (or the line ends) after it; "void *p" is a parameter.
bool void_is_whole_list(const char* text, int end) {
  char next = next_significant_char(text, end - 1);
  return next == ')' || is_line_end(next);
}

enum class FirstWord { kNone, kVoidList, kParameter };

// The first word of a parameter list read from `p`.
FirstWord first_parameter_word(const char* text, int p) {
  std::string_view first = first_identifier_view(text, p);
  if (first.empty()) return FirstWord::kNone;
  if (first == "void" && void_is_whole_list(text, first_word_position(text, p) + 4)) {
    return FirstWord::kVoidList;
  }
  return FirstWord::kParameter;
}

// The end of `text` without its line end: where a name on that line ends.
int end_before_line_end(const char* text) {
  int end = static_cast<int>(strlen(text));
  while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == '\r'))
    --end;
  return end;
}

}  // namespace

std::string name_before_position(const char* text, int p) {
  std::string name;
  collect_name_before(text, p, name);
  strip_declarator(name);
  return name;
}

bool valid_function_name(const GlobalData& G, const std::string& name, bool operator_form) {
  if (name.empty()) return true;
  if (operator_form) return is_ident_start(name[0]) || name[0] == ':';
  bool cpp_or_java = G.scan.lex.lang_cpp || G.scan.lex.lang_java;
  for (char c : name) {
    if (!kNameChars.plain[static_cast<unsigned char>(c)] &&
        !(cpp_or_java && (c == ':' || c == '<' || c == '>'))) {
      return false;
    }
  }
  return true;
}

void get_function_name(GlobalData& G, const char* text, int p) {
  ScanState& s = G.scan;
  s.fn.macro_call_flag = 0;
  if (s.fn.instantiate_colon_flag) return;
  // The name is built in place of the candidate, which stays empty unless a
  // valid name that is no macro is found.
  std::string& name = s.fn.func_name;
  name.clear();
  if (G.debug_trace) print(G, "\nGetFunction: %s\n", text);

  // Only C++ names an operator.
  const char* op = s.lex.lang_cpp ? strstr(text, "operator") : nullptr;
  bool operator_form = op != nullptr;
  if (operator_form) {
    int at = static_cast<int>(op - text);
    std::string qualifier = operator_qualifier(text, at);
    name = operator_name(text, at);
    if (!qualifier.empty()) name = qualifier + "::" + name;
    if (G.debug_trace) print(G, "\n operator G->func_name = %s\n\n", name.c_str());
  } else {
    for (const char* c = strstr(text, "//"); c != nullptr && c - text < p;
         c = strstr(c + 1, "//")) {
      p = static_cast<int>(c - text);
    }
    int star = text[p] == '(' ? next_significant_position(text, p) : -1;
    if (star >= 0 && text[star] == '*') {
      // A pointer declarator: "(*name)(...)" takes the name at the next '('.
      if (strchr(strchr(text, '(') + 1, '(') == nullptr) return;
      p = star + 1;
      while (!is_line_end(text[p]) && text[p] != '(' && text[p + 1] != '*')
        ++p;
    }
    collect_name_before(text, p, name);
    strip_declarator(name);
  }

  bool valid = valid_function_name(G, name, operator_form);
  if (G.debug_trace) print(G, "\nValFunctionName: %d - %s\n\n", valid ? 1 : 0, name.c_str());
  if (!valid) {
    name.clear();
    return;
  }
  qualify_with_namespace(G, name);

  if (is_macro_name(G, name)) {
    // The text in front of a macro name may hold the real name; an empty
    // name (from an empty macro file line) gives nothing earlier to read.
    int earlier = p - static_cast<int>(name.size());
    if (earlier < 1 || name.empty()) {
      clear_candidate(s.fn);
    } else {
      get_function_name(G, text, earlier);
    }
    return;
  }
  s.fn.macro_call_flag = has_no_lowercase(name.c_str()) && name == first_identifier_view(text, 0);
  s.fn.funcname_flag = 1;
  s.fn.param_flag = 1;
  s.fn.func_param_count = 0;
  s.fn.counts.func_return_points = 0;
  s.fn.knr_semicolon_flag = 0;
  s.fn.body_opened = 0;
}

void function_open_paren(GlobalData& G, const ScanLine& L, int i) {
  ScanState& s = G.scan;
  if (s.fn.funcname_flag && s.lex.local_brace <= 0 && s.fn.knr_semicolon_flag) {
    s.fn.funcname_flag = 0;
    s.fn.knr_semicolon_flag = 0;
  }
  if (G.debug_trace) debug_open_paren(G, L);
  if (s.lex.local_brace > 0 || s.fn.funcname_flag || s.lex.preproc_flag || s.fn.assignment_flag ||
      s.lex.typedef_flag || s.lex.define_flag || s.cls.tmpl.template_beg_flag) {
    return;
  }
  bool name_above = i == s.lex.line.first_nonblank && next_significant_char(L.text, i) != '*';
  if (name_above) {
    const char* previous = s.lex.last_code_line.data();
    get_function_name(G, previous, end_before_line_end(previous));
  } else {
    get_function_name(G, L.text, i);
  }
  qualify_with_class(G);
  if (!s.fn.funcname_flag || s.fn.func_param_count != 0) return;
  FirstWord first = first_parameter_word(L.text, i + 1);
  if (first == FirstWord::kNone) {
    s.fn.param_next_line_flag = 1;
  } else if (first == FirstWord::kParameter) {
    s.fn.func_param_count++;
  }
}

void function_close_paren(GlobalData& G, const ScanLine& L, int i) {
  ScanState& s = G.scan;
  if (s.lex.local_brace > 0) return;
  s.fn.assignment_flag = 0;
  if (!s.fn.funcname_flag) return;
  s.fn.param_flag = 0;
  if (next_significant_char(L.text, i) == ';') s.fn.funcname_flag = 0;
}

void function_comma(GlobalData& G) {
  ScanState& s = G.scan;
  if (s.fn.angle_flag) return;
  s.fn.stmt_comma_count++;
  if (s.fn.param_flag) s.fn.func_param_count++;
}

void function_semicolon(GlobalData& G) {
  ScanState& s = G.scan;
  if (s.fn.funcname_flag && s.lex.local_brace <= 0 && !s.fn.knr_semicolon_flag &&
      !s.fn.non_ansi_flag) {
    s.fn.knr_semicolon_flag = 1;
  }
}

void function_colon(GlobalData& G, const ScanLine& L, int i) {
  ScanState& s = G.scan;
  bool single = L.text[i + 1] != ':' && (i == 0 || L.text[i - 1] != ':');
  if (single && s.fn.funcname_flag && s.lex.local_brace <= 0) s.fn.instantiate_colon_flag = 1;
}

void function_void_keyword(GlobalData& G, const ScanLine& L, int end) {
  ScanState& s = G.scan;
  if (s.lex.local_brace <= 0 && s.fn.param_flag && void_is_whole_list(L.text, end)) {
    s.fn.param_flag = 0;
  }
}

void function_directive_end(GlobalData& G) {
  FunctionState& fn = G.scan.fn;
  fn.angle_flag = 0;
  if (fn.assignment_in_directive) fn.assignment_flag = 0;
  fn.assignment_in_directive = 0;
}

void function_line_entry(GlobalData& G, const ScanLine& L) {
  ScanState& s = G.scan;
  if (!s.fn.param_next_line_flag) return;
  if (first_parameter_word(L.text, 0) == FirstWord::kParameter) {
    s.fn.func_param_count++;
    s.fn.param_next_line_flag = 0;
  }
}

bool function_body_open(GlobalData& G, const ScanLine& L) {
  ScanState& s = G.scan;
  if (s.fn.assignment_flag || !s.fn.funcname_flag || s.lex.local_paren > 0 ||
      s.lex.local_brace > 0) {
    return false;
  }
  if (G.debug_trace) print(G, "Enter begin function check\n");
  const Options& o = G.opt;
  if (s.fn.knr_semicolon_flag) s.fn.non_ansi_flag = 1;
  class_method_body(G, L);
  s.fn.param_flag = 0;
  s.fn.param_next_line_flag = 0;
  if (o.rpt_functions || o.rpt_function_names || o.rpt_comment_doc) {
    if (o.rpt_notices && !o.rpt_function_names) {
      print_function_begin(G, L.number);
    } else if (!o.rpt_functions) {
      print_function_name_line(G);
    }
  }
  const FileMetrics& f = G.file;
  G.funcs.function_count++;
  s.fn.body.loc = f.file_loc;
  s.fn.body.comments = f.file_comment_lines - s.lex.pending_comment_lines;
  s.fn.body.blanks = f.file_blank_lines;
  s.fn.body.non_effective = f.file_brace_only_lines + f.file_paren_only_lines;
  s.fn.body.whitespace = f.file_whitespace_chars;
  s.fn.body.chars = f.file_char_count;
  s.fn.body.begin_line = L.number;
  s.lex.pending_comment_lines = 0;
  s.fn.counts = FunctionCounts{};
  s.fn.body_opened = 1;
  s.lex.local_brace = s.lex.local_bracket = s.lex.local_paren = 0;
  s.cls.virtual_stmt_flag = 0;
  return true;
}

int cyclomatic_complexity(const GlobalData& G) {
  const FunctionCounts& c = G.scan.fn.counts;
  int cyclo = 1 + c.func_if_count + c.func_while_count + c.func_case_count + c.func_goto_count +
              c.func_or_count + c.func_and_count;
  if (G.cfg.cyclo_includes_for) cyclo += c.func_for_count;
  return cyclo;
}

namespace {

// The function being closed: its metrics from the body-open snapshot and
// the white space share of its body.
struct ClosedFunction {
  Metrics metrics;
  float whitespace_percent;
};

ClosedFunction measure_function(const GlobalData& G, int end_line) {
  const ScanState& s = G.scan;
  const FileMetrics& f = G.file;
  ClosedFunction closed{};
  Metrics& m = closed.metrics;
  m.loc = f.file_loc - s.fn.body.loc + 1;
  m.eloc = m.loc - (f.file_brace_only_lines + f.file_paren_only_lines - s.fn.body.non_effective);
  m.lloc = s.fn.counts.func_semicolon_count - s.fn.counts.func_for_header_count;
  m.comments = f.file_comment_lines - s.fn.body.comments;
  m.blanks = f.file_blank_lines - s.fn.body.blanks;
  m.lines = end_line - s.fn.body.begin_line + 1;
  int chars = f.file_char_count - s.fn.body.chars;
  closed.whitespace_percent =
      chars != 0
          ? static_cast<float>(f.file_whitespace_chars - s.fn.body.whitespace) / chars * 100.0f
          : 0.0f;
  m.params = s.fn.func_param_count;
  m.returns = s.fn.counts.func_return_points;
  m.cyclo = cyclomatic_complexity(G);
  return closed;
}

// The name measured against the length limit: without its qualifier.
std::string unqualified_name(const GlobalData& G, const std::string& name) {
  size_t cut = std::string::npos;
  if (G.scan.lex.lang_cpp) cut = name.rfind(':');
  if (G.scan.lex.lang_java) cut = name.rfind('.');
  return cut == std::string::npos ? name : name.substr(cut + 1);
}

void raise_function_notices(GlobalData& G, const ClosedFunction& closed, int line) {
  const Metrics& m = closed.metrics;
  const ScanState& s = G.scan;
  const Settings& c = G.cfg;
  std::string bare = unqualified_name(G, s.fn.func_name);
  if (static_cast<int>(bare.size()) > c.max_function_name_length) {
    std::string wrapped = wrap_name(bare, 62, 12, G);
    raise_notice(G, NoticeId::k2, line, wrapped.c_str(), static_cast<int>(bare.size()),
                 c.max_function_name_length);
  }
  if (s.fn.non_ansi_flag) raise_notice(G, NoticeId::k10, line);
  if (s.lex.local_bracket != 0) raise_notice(G, NoticeId::k11, line);
  if (s.lex.local_paren != 0) raise_notice(G, NoticeId::k12, line);
  if (s.fn.counts.func_default_count < s.fn.counts.func_switch_count)
    raise_notice(G, NoticeId::k13, line);
  if (s.fn.counts.func_return_points + s.fn.counts.func_break_count + s.fn.func_fallthrough_count <
      s.fn.counts.func_case_count + s.fn.counts.func_default_count) {
    raise_notice(G, NoticeId::k14, line);
  }
  int commented = m.loc + m.comments;
  if (commented > 0) {
    float percent = static_cast<float>(m.comments) / commented * 100.0f;
    if (percent < c.min_comment_percent) {
      raise_notice(G, NoticeId::k17, line, static_cast<double>(percent),
                   static_cast<int>(c.min_comment_percent));
    }
  }
  if (closed.whitespace_percent < c.min_whitespace_percent) {
    raise_notice(G, NoticeId::k16, line, static_cast<double>(closed.whitespace_percent),
                 static_cast<int>(c.min_whitespace_percent));
  }
  if (m.eloc > c.max_function_loc) raise_notice(G, NoticeId::k18, line, c.max_function_loc);
}

void store_function_record(GlobalData& G, const Metrics& m, int end_line) {
  auto record = std::make_unique<FunctionRecord>();
  record->name = G.scan.fn.func_name;
  record->file_name = G.current_file_name;
  record->line = end_line;
  record->metrics = m;
  add_function_record(G, std::move(record));
}

void add_values_to_classes(GlobalData& G, const Metrics& values) {
  const ScanState& s = G.scan;
  ClassUpdate u;
  u.kind = ClassUpdate::Kind::kFunction;
  u.name = s.fn.func_name;
  u.flag = s.lex.lang_java;
  u.nested = s.cls.nindex;
  u.line = G.file.line_number;
  u.metrics = values;
  update_classes(G, std::move(u));
}

// A member function adds its values to its class: all of them when defined
// outside the class, only its complexity when inside (the class counts its
// own lines when it closes).
void add_to_classes(GlobalData& G, const Metrics& m) {
  const ScanState& s = G.scan;
  bool qualified = s.fn.func_name.find("::") != std::string::npos;
  bool dotted = s.fn.func_name.find('.') != std::string::npos;
  if (qualified && !s.cls.class_flag) {
    add_values_to_classes(G, m);
  } else if (s.cls.class_flag && (qualified || dotted)) {
    Metrics complexity;
    complexity.cyclo = m.cyclo;
    complexity.params = m.params;
    complexity.returns = m.returns;
    add_values_to_classes(G, complexity);
  }
}

void reset_after_function(ScanState& s) {
  s.lex.struct_flag = 0;
  s.lex.typedef_flag = 0;
  s.lex.preproc_flag = 0;
  s.fn.knr_semicolon_flag = 0;
  s.fn.non_ansi_flag = 0;
  s.lex.local_brace = 0;
  s.fn.funcname_flag = 0;
  s.fn.body_opened = 0;
  s.fn.assignment_flag = 0;
  s.scope = {};
  s.fn.instantiate_colon_flag = 0;
  s.fn.func_fallthrough_count = 0;
  s.lex.pending_comment_lines = 0;
  s.cls.member = {};
}

}  // namespace

void function_close(GlobalData& G, const ScanLine& L) {
  ScanState& s = G.scan;
  const Options& o = G.opt;
  if (s.lex.local_brace > 0 || s.lex.local_paren > 0 || !s.fn.funcname_flag) return;
  if (!s.fn.body_opened) {
    // A header whose body never opened (a call in an initialiser, say) is no
    // function: the block around it ends it without a record.
    if (!s.fn.assignment_flag) reset_after_function(s);
    return;
  }
  // An assignment left open in the body (as in a for header's third part)
  // does not keep it from closing.
  if (!o.rpt_functions && !o.rpt_function_names) {
    // Without function reports the function yields nothing, but its end
    // still ends it: a header left open would hide every later class and
    // function of the file.
    reset_after_function(s);
    return;
  }
  if (G.debug_trace) print(G, "Closing Function: %s at }\n", s.fn.func_name.c_str());

  if (s.fn.counts.func_return_points == 0) s.fn.counts.func_return_points = 1;
  ClosedFunction closed = measure_function(G, L.number);
  const Metrics& m = closed.metrics;
  raise_function_notices(G, closed, L.number);
  const Settings& c = G.cfg;
  if (m.returns > c.max_returns) raise_notice(G, NoticeId::k27, L.number, m.returns, c.max_returns);
  if (m.params > c.max_interface)
    raise_notice(G, NoticeId::k29, L.number, m.params, c.max_interface);
  if (m.cyclo > c.max_cyclomatic)
    raise_notice(G, NoticeId::k28, L.number, m.cyclo, c.max_cyclomatic);
  G.funcs.add(m);

  if (o.csv_function_rows) {
    print_csv_function_row(G, s.fn.func_name, m);
  } else if (!o.rpt_function_names) {
    if (o.rpt_notices) {
      print_function_repeat(G);
    } else {
      print_function_name_line(G);
    }
    print_function_end(G, m, L.number);
  }
  add_to_classes(G, m);
  store_function_record(G, m, L.number);
  note_function_result(G, m, s.fn.body.begin_line, L.number);
  G.file.func_count++;
  reset_after_function(s);
}

}  // namespace kdl
