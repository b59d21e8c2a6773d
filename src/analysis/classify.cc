// Line classification: blank, code, non-effective code and comment lines, and
// the -d display of each line's types.
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <cstring>

#include "analysis/handlers.h"
#include "analysis/text_tests.h"
#include "driver/global_data.h"
#include "report/framing.h"
#include "report/output.h"

namespace kdl {

namespace {

// Whether the " t" at `p` starts the " thr" of "fall through", "drop
// through", "fall thru" or "drop thru". The line is NUL-terminated past `p + 1`.
bool fall_through_at(const char* line, const char* p) {
  if (p[2] != 'h' || p[3] != 'r' || p - line < 4) return false;
  if (strncmp(p - 4, "fall", 4) != 0 && strncmp(p - 4, "drop", 4) != 0) return false;
  return strncmp(p + 4, "ough", 4) == 0 || p[4] == 'u';
}

// Whether line[0, length) mentions a fall through. Comment lines are
// searched for a blank followed by 't' sixteen places at a time, the words
// checked only where one stands.
bool mentions_fall_through(const char* line, int length) {
  int p = 0;
#ifdef __SSE2__
  const __m128i blank = _mm_set1_epi8(' ');
  const __m128i t = _mm_set1_epi8('t');
  for (; p + 17 <= length; p += 16) {
    __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + p));
    __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + p + 1));
    __m128i pairs = _mm_and_si128(_mm_cmpeq_epi8(here, blank), _mm_cmpeq_epi8(next, t));
    for (unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(pairs)); mask != 0;
         mask &= mask - 1) {
      const char* at = line + p + __builtin_ctz(mask);
      if (fall_through_at(line, at)) return true;
    }
  }
#endif
  for (; p + 1 < length; ++p) {
    const char* at = line + p;
    if (at[0] == ' ' && at[1] == 't' && fall_through_at(line, at)) return true;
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
    if ((G.opt.rpt_functions || G.opt.rpt_function_names) &&
        mentions_fall_through(L.text, L.length))
      s.fn.func_fallthrough_count++;
  }
  if (G.opt.rpt_determine) print_determination(G, L);
}

}  // namespace kdl
