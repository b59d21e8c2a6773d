/*
 * Checks the notice reports against literal text. The fixture sends the report to a memory stream,
 * and its helper raises notices through the real counting and recording path, so the output
 * depends on the option flags a test has set by then. The profile test fills the counters by hand
 * instead.
 */
#include "notices/summaries.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "driver/global_data.h"
#include "notices/emission.h"

namespace kdl {
namespace {

class NoticeReports : public ::testing::Test {
 protected:
  NoticeReports() : G_(new GlobalData) {
    set_defaults(*G_);
    G_->report = open_memstream(&output_, &size_);
  }
  ~NoticeReports() override {
    // Closing comes before freeing: fclose may still flush into the buffer, which open_memstream
    // leaves to the caller to free.
    fclose(G_->report);
    free(output_);
  }
  std::string output() {
    // output_ and size_ are only sure to be current after a flush or close.
    fflush(G_->report);
    return std::string(output_, size_);
  }
  // Raises notice `id` at `line` of `file` with the listing on (-Tq).
  void raise_in(const std::string& file, NoticeId id, int line) {
    files_.push_back(std::make_unique<std::string>(file));
    G_->current_file_name = files_.back().get();
    raise_notice(*G_, id, line, line);
  }

  std::unique_ptr<GlobalData> G_;
  // Owns the names that current_file_name points to; each string has its own allocation, so
  // growing the vector does not move it.
  std::vector<std::unique_ptr<std::string>> files_;
  char* output_ = nullptr;
  size_t size_ = 0;
};

TEST_F(NoticeReports, SummaryListsFilesByNameAndNoticesInTheOrderRaised) {
  G_->opt.notice_listing = 1;
  raise_in("b.c", NoticeId::k9, 4);
  raise_in("a.c", NoticeId::k43, 17);
  raise_in("a.c", NoticeId::k9, 2);
  print_notice_summary(*G_);
  std::string rule(72, '-');
  EXPECT_EQ("\n  " + rule + "\n\n" + std::string(24, ' ') + "~~ Quality Notice Summary ~~\n" +
                "\n  Total Quality Notices: 3\n" +
                "  a.c - Notice #43: Line 17, Keyword 'continue' has been identified\n"
                "  a.c - Notice # 9: Line 2, 'goto' keyword identified\n"
                "  b.c - Notice # 9: Line 4, 'goto' keyword identified\n",
            output());
}

// The summary lists recorded notices only; the profile needs a notice total.
TEST_F(NoticeReports, NothingWithoutRecordedNoticesOrATotal) {
  raise_in("a.c", NoticeId::k9, 4);  // counted, not recorded
  EXPECT_EQ(0, G_->notice_list.count());
  print_notice_summary(*G_);
  // The raise above did count one notice, so the total is cleared to keep the profile silent.
  G_->file.notice_count = 0;
  print_quality_profile(*G_);
  EXPECT_EQ("", output());
}

TEST_F(NoticeReports, ProfileSharesAndDensity) {
  G_->notice_counts[9] = 3;
  G_->notice_counts[30] = 1;
  // Set by hand because no notice is raised here; at 0 the profile would print nothing.
  G_->file.notice_count = 4;
  G_->file.file_loc = 2000;
  // Leaves 1600 eLOC, so 4 notices give 4 / 1600 * 1000 = 2.5 per K.
  G_->file.file_brace_only_lines = 400;
  print_quality_profile(*G_);
  std::string out = output();
  std::string underscores(72, '_');
  EXPECT_NE(std::string::npos,
            out.find("  Type  Count Percent  Quality Notice\n  " + underscores +
                     "\n\n  9         3   75.00  'goto' keyword identified\n"
                     "  30        1   25.00  TAB character has been identified\n"));
  EXPECT_NE(std::string::npos, out.find("            4  100.00  Total Quality Notices\n\n"));
  EXPECT_NE(std::string::npos, out.find("  Basis: 1000 (K)\n\n"
                                        "  Quality Notices/K LOC   =        2.0 (  0.20%)\n"
                                        "  Quality Notices/K eLOC  =        2.5 (  0.25%)\n"));
  EXPECT_EQ(std::string::npos, out.find("K lLOC")) << "no statements, no lLOC row";
}

// With -Tn every notice is printed at once as a single line, in the form the
// style asks for; #22 names its keyword instead of its description.
TEST_F(NoticeReports, SingleLinesAtOnce) {
  G_->opt.notice_listing = 1;
  G_->opt.notice_listing_by_file = 1;
  raise_in("a.c", NoticeId::k43, 17);
  G_->opt.html = 1;
  raise_in("a.c", NoticeId::k9, 3);
  // HTML is still on, yet the plain file(line) form is expected because this style is tested
  // first.
  G_->opt.notice_style_vs = 1;
  G_->scan.scope.scope_keyword = 4;  // if
  G_->scan.scope.scope_keyword_line = 12;
  raise_scope_notice(*G_);
  EXPECT_EQ(
      "\n  Notice #43: Line 17, Keyword 'continue' has been identified\n"
      "\n  <FONT COLOR=RED>Notice</FONT> <B># 9</B>: Line <B>3</B>, 'goto' keyword identified\n"
      "\na.c(12) : Notice #22 - 'if' is not bound with scope braces {}\n",
      output());
  EXPECT_EQ(3, G_->notice_list.count());
}

}  // namespace
}  // namespace kdl
