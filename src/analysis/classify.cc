// Line classification: blank, code, non-effective code and comment lines, and
// the -d display of each line's types.
#include <cstring>

#include "analysis/handlers.h"
#include "analysis/text_tests.h"
#include "driver/global_data.h"
#include "report/framing.h"
#include "report/output.h"

namespace kdl {

namespace {

// "fall through", "drop through", "fall thru" or "drop thru", in one pass.
bool mentions_fall_through(const char* line) {
  for (const char* p = strstr(line, " thr"); p != nullptr; p = strstr(p + 1, " thr")) {
    if (p - line < 4) continue;
    if (strncmp(p - 4, "fall", 4) != 0 && strncmp(p - 4, "drop", 4) != 0) continue;
    if (strncmp(p + 4, "ough", 4) == 0 || p[4] == 'u') return true;
  }
  return false;
}

void print_determination(GlobalData& G, const ScanLine& L) {
  const ScanState& s = G.scan;
  if (G.opt.html) {
    const char* text = L.text;
    while (is_blank_or_tab(*text))
      ++text;
    print(G, "\n  <B>Line</B> %d: <FONT COLOR=%s>%s</FONT>  <B>LOC Type(s)</B>:", L.number,
          G.cfg.html_teal_color.c_str(), html_escape(text).c_str());
  } else {
    print(G, "\n  Line %d: %s  LOC Type(s):", L.number, L.text);
  }
  if (s.lex.line.blank_line) print(G, " Blank");
  if (s.lex.line.code_line) print(G, s.lex.line.non_effective_line ? " Non-Effective LOC" : " LOC");
  if (s.lex.line.comment_line) print(G, " C Comment");
  if (s.lex.cpp_comment_flag) print(G, " C++/Java Comment");
  print(G, "\n");
}

}  // namespace

void classify_line(GlobalData& G, const ScanLine& L) {
  ScanState& s = G.scan;
  FileMetrics& f = G.file;
  if (s.lex.line.blank_line) {
    f.file_blank_lines++;
    s.lex.pending_comment_lines = 0;
  }
  if (s.lex.line.code_line) f.file_loc++;
  if (!s.lex.line.blank_line && (s.lex.line.comment_line || s.lex.cpp_comment_flag)) {
    f.file_comment_lines++;
    s.lex.pending_comment_lines++;
    // The count serves only the function notices.
    if ((G.opt.rpt_functions || G.opt.rpt_function_names) && mentions_fall_through(L.text))
      s.fn.func_fallthrough_count++;
  }
  if (G.opt.rpt_determine) print_determination(G, L);
}

}  // namespace kdl
