#include "report/report_stream.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "driver/global_data.h"
#include "report/output.h"

namespace kdl {
namespace {

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class ReportStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kdl-report-XXXXXX";
    int fd = mkstemp(pattern);
    ASSERT_GE(fd, 0);
    close(fd);
    path_ = pattern;
    G_.reset(new GlobalData);
    set_defaults(*G_);
    open_report_stream(*G_);
  }
  void TearDown() override { unlink(path_.c_str()); }

  std::unique_ptr<GlobalData> G_;
  std::string path_;
};

// What is printed while the report file waits comes first in the file, in
// order, followed by what is printed after it was opened.
TEST_F(ReportStreamTest, HeldBytesComeFirstWhenTheFileOpens) {
  GlobalData& G = *G_;
  hold_report(G);
  EXPECT_TRUE(report_held(G));
  EXPECT_FALSE(report_to_stdout(G));
  print(G, "header %d\n", 1);
  release_report(G, open(path_.c_str(), O_WRONLY | O_TRUNC));
  print(G, "body\n");
  EXPECT_EQ(3, finish_report(G, 3));
  EXPECT_EQ("header 1\nbody\n", read_file(path_));
}

TEST_F(ReportStreamTest, DiscardedBytesAreNeverWritten) {
  GlobalData& G = *G_;
  hold_report(G);
  print(G, "header\n");
  discard_report(G);
  EXPECT_TRUE(report_to_stdout(G));
  EXPECT_FALSE(report_failed(G));
}

// A device that takes no bytes: the failure is kept and the run ends 255.
TEST_F(ReportStreamTest, FailedWriteEndsWith255) {
  GlobalData& G = *G_;
  hold_report(G);
  print(G, "header\n");
  int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  release_report(G, full);
  EXPECT_TRUE(report_failed(G));
  print(G, "more\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(255, finish_report(G, 0));
  EXPECT_EQ("kdl: cannot write the report: No space left on device\n",
            testing::internal::GetCapturedStderr());
}

TEST_F(ReportStreamTest, StatusIsKeptInEightBits) {
  EXPECT_EQ(255, finish_report(*G_, -1));
}

}  // namespace
}  // namespace kdl
