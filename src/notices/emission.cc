/*
 * Turns a detected notice into counts, text and a record. The raising functions share one path:
 * count_notice decides whether the notice goes ahead, then output_notice chooses between the long
 * explanatory message and emit_notice, which handles the single-line form and the record. Totals,
 * options and scan state live in GlobalData, so the scope keyword and its line must be in place
 * before #22 is raised.
 */
#include "notices/emission.h"

#include <cstdarg>

#include "driver/global_data.h"
#include "model/file_updates.h"
#include "report/csv.h"
#include "report/framing.h"
#include "report/output.h"
#include "report/results.h"

namespace kdl {

namespace {

constexpr const char* kScopeText = "is not bound with scope braces {}";

// Returns a reference, so the fallback for a null file name is a static empty string that outlives
// the call.
const std::string& current_name(GlobalData& G) {
  static const std::string kNone;
  return G.current_file_name != nullptr ? *G.current_file_name : kNone;
}

// Prints the explanatory message of `id` with the values in `args`.
void print_message(const GlobalData& G, NoticeId id, va_list args) {
  const NoticeMessage& message = notice_message(id);
  if (G.opt.html) {
    print_notice_word(G);
    vprint(G, message.html_tail, args);
  } else {
    vprint(G, message.plain, args);
  }
}

// Steps shared by every notice once it has been counted: print or record.
void output_notice(GlobalData& G, const std::string& file_name, NoticeId id, int line,
                   bool printable, va_list args) {
  // The enum value is not always the notice number: k6Macro follows k44 and so has the value 45.
  // The table supplies the number to count and report.
  int number = notice_message(id).number;
  if (printable && G.opt.rpt_notices && !G.opt.totals_only) {
    if (G.opt.notice_style_single || G.opt.notice_style_vs) {
      emit_notice(G, file_name, line, number);
    } else {
      print_message(G, id, args);
    }
  } else if (G.opt.notice_listing) {
    // Reached when nothing may be printed above; a #22 from inside a macro definition is still
    // recorded here if the listing is on.
    emit_notice(G, file_name, line, number);
  }
}

// Counts the notice; false when it is switched off. A run that writes result
// documents also keeps the notice for them.
bool count_notice(GlobalData& G, const std::string* file, int line, int number, int times = 1) {
  // A disabled notice leaves both totals untouched, and the false result makes the callers skip
  // all output.
  if (!G.notice_enabled[number]) return false;
  G.file.notice_count += times;
  G.notice_counts[number] += times;
  if (G.results.active) note_notice_result(G, file, line, number, times);
  return true;
}

// Builds the va_list that raise_scope_notice, having no ellipsis, cannot make itself. `printable`
// is int rather than bool because va_start needs a last named parameter that default promotion
// leaves unchanged.
void output_scope_notice(GlobalData& G, int line, int printable, ...) {
  va_list args;
  va_start(args, printable);
  output_notice(G, current_name(G), NoticeId::k22, line, printable, args);
  va_end(args);
}

}  // namespace

void print_notice_word(const GlobalData& G) {
  if (G.opt.html) {
    print(G, "\n    <FONT COLOR=%s>NOTICE</FONT>", G.cfg.html_notice_color.c_str());
  } else {
    print(G, "\n    NOTICE");
  }
}

void raise_notice(GlobalData& G, NoticeId id, int line, ...) {
  if (!count_notice(G, G.current_file_name, line, notice_message(id).number)) return;
  va_list args;
  va_start(args, line);
  output_notice(G, current_name(G), id, line, true, args);
  va_end(args);
}

void raise_notice_in(GlobalData& G, const std::string* file_name, NoticeId id, int line, ...) {
  if (!count_notice(G, file_name, line, notice_message(id).number)) return;
  static const std::string kNone;
  va_list args;
  va_start(args, line);
  output_notice(G, file_name != nullptr ? *file_name : kNone, id, line, true, args);
  va_end(args);
}

// Silent notices are only counted (and kept for the result documents).
void raise_notice_times(GlobalData& G, NoticeId id, int line, int times) {
  int number = notice_message(id).number;
  if (G.opt.notices_only_counted()) {
    count_notice(G, G.current_file_name, line, number, times);
    return;
  }
  // Each occurrence is printed or recorded separately. The second `line` is the value for the
  // message format, so this suits only notices whose message needs just the line number.
  for (int n = 0; n < times; ++n)
    raise_notice(G, id, line, line);
}

void raise_scope_notice(GlobalData& G) {
  const ScanState& s = G.scan;
  if (!count_notice(G, G.current_file_name, s.scope.scope_keyword_line, 22)) return;
  const char* keyword = scope_keyword_text(s.scope.scope_keyword);
  output_scope_notice(G, s.scope.scope_keyword_line, !s.lex.macro_flag, s.scope.scope_keyword_line,
                      keyword, keyword);
}

std::string notice_line_text(const GlobalData& G, int number, int keyword) {
  if (number != 22) return notice_description(number, G);
  return std::string("'") + scope_keyword_text(keyword) + "' " + kScopeText;
}

void emit_notice(GlobalData& G, const std::string& file_name, int line, int number) {
  if (G.opt.notice_listing && G.opt.notice_listing_by_file) {
    char text[kLineCapacity * 2];
    std::string line_text = notice_line_text(G, number, G.scan.scope.scope_keyword);
    // Tested before HTML, so the plain file(line) form wins when both options are set.
    if (G.opt.notice_style_vs) {
      snprintf(text, sizeof text, "%s(%d) : Notice #%2d - %s\n", report_text(file_name, G).c_str(),
               line, number, line_text.c_str());
    } else if (G.opt.html) {
      snprintf(text, sizeof text,
               "  <FONT COLOR=RED>Notice</FONT> <B>#%2d</B>: Line <B>%d</B>, %s\n", number, line,
               line_text.c_str());
    } else {
      snprintf(text, sizeof text, "  Notice #%2d: Line %d, %s\n", number, line, line_text.c_str());
    }
    // Goes through %s so that a percent sign in a name or description is not read as a format.
    print(G, "\n%s", text);
  }
  add_notice_record(G, file_name, line, number);
}

void print_notice_entry(const GlobalData& G, const NamedEntry& entry) {
  // The record was made without the scope keyword, so #22 gets its general description here.
  const std::string& description = notice_description(entry.second, G);
  const char* name = entry.name.c_str();
  if (G.opt.notice_style_vs) {
    print(G, "%s(%d) : Notice #%2d - %s\n", report_text(name, G).c_str(), entry.first, entry.second,
          description.c_str());
  } else if (G.opt.csv_output) {
    CsvRow(", ")
        .text(entry.name)
        .integer(entry.second, 2)
        .integer(entry.first)
        .text(description)
        .print(G);
  } else if (G.opt.html) {
    std::string path = entry.name;
    std::string link = html_file_link(path, G);
    size_t cut = last_separator(entry.name);
    // The link covers the full path, while the visible text starts at the last separator, or is
    // the whole name when there is none.
    std::string shown = html_escape(cut == std::string::npos ? name : name + cut);
    print(G,
          "  <a href=\"%s\">%s</a> - <FONT COLOR=RED>Notice</FONT> <B>#%2d</B>: Line <B>%d</B>, "
          "%s\n",
          link.c_str(), shown.c_str(), entry.second, entry.first, description.c_str());
  } else {
    print(G, "  %s - Notice #%2d: Line %d, %s\n", name, entry.second, entry.first,
          description.c_str());
  }
}

}  // namespace kdl
