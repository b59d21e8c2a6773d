/*
 * Writes two project reports from what was gathered while notices were raised. The summary lists
 * the entries of the notice list, whereas the profile works from the counts per number, so either
 * can appear without the other. The profile also relates its total to the line counts in
 * GlobalData.
 */
#include "notices/summaries.h"

#include <string>

#include "driver/global_data.h"
#include "notices/catalogue.h"
#include "notices/emission.h"
#include "report/framing.h"
#include "report/output.h"

namespace kdl {

namespace {

// Both formats take the rate per 1000 lines and then the percentage: 4 notices in 2000 lines give
// 2.0 and 0.20. A basis of zero drops the row, which also avoids dividing by zero.
void print_density_row(const GlobalData& G, const char* plain, const char* html, int total,
                       int basis) {
  if (basis <= 0) return;
  double per_line = static_cast<double>(total) / basis;
  print(G, G.opt.html ? html : plain, per_line * 1000.0, per_line * 100.0);
}

}  // namespace

void print_notice_summary(GlobalData& G) {
  if (G.notice_list.empty()) return;
  bool csv = G.opt.csv_output != 0;
  if (!csv) {
    print(G, "\n  %s%s\n\n", kHyphens36, kHyphens36);
    print_banner_title(G, "~~ Quality Notice Summary ~~");
    print(G, "\n");
    print(G, "  ");
  }
  if (csv) {
    print(G, "Total Quality Notices. %d\n\n", G.notice_list.count());
    print(G, "Filename, Notice, Line, Description\n");
  } else {
    print(G, "Total Quality Notices: %d\n", G.notice_list.count());
  }
  // Sorts the shared list in place, which is why G is not const; entries of one file stay in the
  // order they were raised.
  G.notice_list.resort(SortKey::kName);
  for (const auto& entry : G.notice_list.records())
    print_notice_entry(G, *entry);
}

void print_quality_profile(const GlobalData& G) {
  // The gate is the running total, while the figures below are summed from the per-number counts;
  // count_notice raises both by the same amount.
  if (G.file.notice_count == 0 || G.opt.csv_output) return;
  const Settings& c = G.cfg;
  bool html = G.opt.html != 0;
  print(G, "\n  %s%s\n\n", kHyphens36, kHyphens36);
  print_banner_title(G, "~~ Project Quality Profile ~~");
  print(G, "\n");
  print(G, html ? "  <B>Type  Count Percent  Quality Notice</B>\n"
                : "  Type  Count Percent  Quality Notice\n");
  print(G, "  %s%s\n\n", kUnderscores36, kUnderscores36);

  // Every share below needs the total, so it is summed first.
  int total = 0;
  for (int n = 1; n <= kMaxNotice; ++n)
    total += G.notice_counts[n];
  for (int n = 1; n <= kMaxNotice; ++n) {
    int count = G.notice_counts[n];
    // Skipping unused numbers also protects the division: when all counts are 0, no row gets that
    // far.
    if (count <= 0) continue;
    double share = static_cast<double>(count) / total * 100.0;
    const char* description = notice_description(n, G).c_str();
    if (html) {
      print(G,
            "  <FONT COLOR=%s><B>%-2d</B></FONT>  <FONT COLOR=%s><B>%7d</B></FONT>  "
            "<FONT COLOR=%s><B>%6.2f</B></FONT>  <B>%s</B>\n",
            c.html_notice_color.c_str(), n, c.html_function_color.c_str(), count,
            c.html_class_color.c_str(), share, description);
    } else {
      print(G, "  %-2d  %7d  %6.2f  %s\n", n, count, share, description);
    }
  }
  print(G, "  %s%s\n\n", kUnderscores36, kUnderscores36);
  // The closing row prints a fixed 100.0, not the sum of the rounded shares.
  if (html) {
    print(G,
          "      <FONT COLOR=%s><B>%7d</B></FONT>  <FONT COLOR=%s><B>%6.2f</B></FONT>  "
          "<B>%s</B>\n\n",
          c.html_function_color.c_str(), total, c.html_class_color.c_str(), 100.0,
          "<B>Total Quality Notices</B>");
  } else {
    print(G, "      %7d  %6.2f  %s\n\n", total, 100.0, "Total Quality Notices");
  }

  print_banner_title(G, "~~ Quality Notice Density ~~");
  print(G, "\n");
  print(G, "  Basis: 1000 (K)\n\n");
  const FileMetrics& f = G.file;
  print_density_row(G, "  Quality Notices/K LOC   = %10.1f (%6.2f%%)\n",
                    "  <B>Quality Notices/K LOC   =</B> %10.1f (%6.2f%%)\n", total, f.file_loc);
  print_density_row(G, "  Quality Notices/K eLOC  = %10.1f (%6.2f%%)\n",
                    "  <B>Quality Notices/K eLOC  =</B> %10.1f (%6.2f%%)\n", total, f.eloc());
  print_density_row(G, "  Quality Notices/K lLOC  = %10.1f (%6.2f%%)\n",
                    "  <B>Quality Notices/K lLOC  =</B> %10.1f (%6.2f%%)\n", total, f.lloc());
}

}  // namespace kdl
