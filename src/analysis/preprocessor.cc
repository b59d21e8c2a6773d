// Preprocessor lines: directive counts and #define macro definitions.
#include <cstring>

#include "analysis/handlers.h"
#include "analysis/macro_file.h"
#include "analysis/text_tests.h"
#include "driver/global_data.h"
#include "report/file_report.h"

namespace kdl {

namespace {

// The word must be followed by a blank, tab or line end, so include_next is not taken for include.
bool directive_is(const char* text, std::string_view word) {
  if (!starts_with(text, word)) return false;
  char after = text[word.size()];
  return after == ' ' || after == '\n' || after == '\t' || after == '\r';
}

void read_macro_definition(GlobalData& G, const ScanLine& L, int q) {
  ScanState& s = G.scan;
  G.file.define_count++;
  s.lex.define_flag = 1;
  while (is_blank_or_tab(L.text[q]))
    ++q;
  int end = macro_name_end(L.text, q, L.length);
  std::string_view name(L.text + q, static_cast<size_t>(end - q));
  // Only a '(' touching the name makes the macro function-like: "SQ(x)" does, "N (3)" does not.
  if (L.text[end] == '(') s.lex.macro_flag = 1;
  // The name is kept only while the end of a function-like macro may print it.
  if (s.lex.macro_flag) G.macro_name.assign(name);
  if (L.text[end] == '(') {
    if (G.opt.rpt_macros) print_macro_begin(G, G.macro_name, L.number);
    G.file.macro_count++;
  }
  define_macro_name(G, name);
}

}  // namespace

void handle_preprocessor(GlobalData& G, const ScanLine& L, int i) {
  // Set before the position test, so a '#' inside a token also marks the line, though only one at
  // the line start or after a blank or tab is counted.
  G.scan.lex.preproc_flag = 1;
  if (i > 0 && !is_blank_or_tab(L.text[i - 1])) return;
  int q = i + 1;
  while (is_blank_or_tab(L.text[q]))
    ++q;
  G.file.preproc_count++;
  if (directive_is(L.text + q, "define")) {
    read_macro_definition(G, L, q + 6);
  } else if (directive_is(L.text + q, "include")) {
    G.file.include_count++;
  }
}

// end_line calls this only when the line's last significant character is not a backslash, so a
// continued macro ends on its last line.
void end_macro_definition(GlobalData& G, const ScanLine& L) {
  if (!G.scan.lex.macro_flag) return;
  G.scan.lex.macro_flag = 0;
  if (G.opt.rpt_macros && G.opt.rpt_notices) print_macro_end(G, G.macro_name, L.number);
}

}  // namespace kdl
