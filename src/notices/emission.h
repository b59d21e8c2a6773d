// Raising a quality notice: counting, printing in the selected style and
// recording it for the project listings.
#pragma once

#include <string>

#include "driver/global_data.h"
#include "notices/catalogue.h"

namespace kdl {

struct NamedEntry;

/// Counts, prints or records notice `id` for `line`; the values after `line`
/// fill its explanatory message.
void raise_notice(GlobalData& G, NoticeId id, int line, ...);

/// Like raise_notice for a notice found after the files were read (the
/// inheritance tree): `file_name` is the file the notice is recorded with.
void raise_notice_in(GlobalData& G, const std::string* file_name, NoticeId id, int line, ...);

/// Raises notice `id` `times` times for the same line.
void raise_notice_times(GlobalData& G, NoticeId id, int line, int times);

/// Counts notice `id` (one of #1 to #44) `times` times when the run neither
/// prints nor records it, and says whether it did; else it must be raised.
/// Such notices come for nearly every line of some files (tabs, long lines).
inline bool notice_only_counted(GlobalData& G, NoticeId id, int times = 1) {
  int number = static_cast<int>(id);
  if (!G.opt.notices_only_counted() || !G.notice_enabled[number] || G.results.active) return false;
  G.file.notice_count += times;
  G.notice_counts[number] += times;
  return true;
}

/// Raises notice `id` `times` times for the same line (a run of tabs, #30).
inline void raise_notice_repeated(GlobalData& G, NoticeId id, int line, int times) {
  if (!notice_only_counted(G, id, times)) raise_notice_times(G, id, line, times);
}

/// Like raise_notice for #22, which is printed only outside function-like
/// macro definitions; reports the pending scope keyword.
void raise_scope_notice(GlobalData& G);

/// The start of a notice message: "\n    NOTICE", coloured in HTML. The
/// unnumbered notices continue it with their own text.
void print_notice_word(const GlobalData& G);

/// The text of notice `number` in its single-line forms: its description,
/// or for #22 the scope keyword (`keyword`) and what it lacks.
std::string notice_line_text(const GlobalData& G, int number, int keyword);

/// The single-line output (with -Tn) and the recording of one notice.
void emit_notice(GlobalData& G, const std::string& file_name, int line, int number);

/// One entry of the project notice listing.
void print_notice_entry(const GlobalData& G, const NamedEntry& entry);

}  // namespace kdl
