/*
 * Runs the work-file writer from creation to completion in a temporary directory and compares the
 * report text and the files left behind. The fixture sets up a -w run, and write_one_file performs
 * the create and write steps, so each message test only picks the output style and then completes
 * the file. The last test calls copy_file directly.
 */
#include "work/work_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "driver/global_data.h"

namespace kdl {
namespace {

// A -w run in a fresh directory (the work-file location), with the report
// kept in memory.
class WorkWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/kdl-writer-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(dir));
    dir_ = dir;
    G_ = std::make_unique<GlobalData>();
    set_defaults(*G_);
    // The stream updates buffer_ and size_ only when it is flushed or closed.
    G_->report = open_memstream(&buffer_, &size_);
    G_->cfg.work_file_location = dir_;
    G_->opt.work_file_mode = 1;
    time_t now = time(nullptr);
    tm date{};
    localtime_r(&now, &date);
    // Built from the local date as create_work_file does, so that tests can expect the exact path.
    name_ = dir_ + "/" + work_file_name_for(date);
  }
  void TearDown() override {
    fclose(G_->report);
    // Freed only after fclose, since the open stream still uses the buffer.
    free(buffer_);
    unlink(name_.c_str());
    unlink((dir_ + "/workfile.dat").c_str());
    // rmdir removes only an empty directory, so both files are unlinked first.
    rmdir(dir_.c_str());
  }

  std::string report() {
    // Without the flush, buffer_ and size_ could lag behind what was printed.
    fflush(G_->report);
    return std::string(buffer_, size_);
  }
  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  void write_one_file() {
    ASSERT_TRUE(create_work_file(*G_));
    WorkEntry e;
    e.name = "my file.c";
    e.mtime = 4102444800LL;
    e.size = 12;
    e.counts = {1, 1, 1, 0, 0, 0, 1};
    write_work_record(e, *G_);
    // A line end in the name makes write_work_record skip this second entry.
    e.name = "split\nname.c";
    write_work_record(e, *G_);
  }

  std::unique_ptr<GlobalData> G_;
  std::string dir_, name_;
  char* buffer_ = nullptr;
  size_t size_ = 0;
};

TEST_F(WorkWriterTest, TextRunInstallsTheWorkFile) {
  write_one_file();
  EXPECT_FALSE(std::ifstream(name_).good());  // not under its name before completion
  complete_work_file(*G_);
  std::string last = dir_ + "/workfile.dat";
  EXPECT_EQ("\n  Creating a Work Analysis File: " + name_ +
                "\n\n\n  Completed Work Analysis File: " + name_ + "\n\n  Copied " + name_ +
                " to " + last + "\n  for last work differentials\n\n",
            report());
  std::string content = read(name_);
  EXPECT_EQ(content, read(last));
  EXPECT_NE(std::string::npos, content.find("\n5.50\n"));
  EXPECT_NE(std::string::npos, content.find("\nmy file.c 4102444800 12 1 1 0 0 1 1 0\n"));
  EXPECT_EQ(std::string::npos, content.find("split"));
  EXPECT_EQ(0, G_->work.not_saved);
}

TEST_F(WorkWriterTest, HtmlMessages) {
  G_->opt.html = 1;
  write_one_file();
  complete_work_file(*G_);
  std::string last = dir_ + "/workfile.dat";
  // Only the creation message has markup in HTML mode; the completion and copy messages equal
  // those of a text run.
  EXPECT_EQ("\n  <B>Creating a Work Analysis File:</B> " + name_ +
                "\n\n\n  Completed Work Analysis File: " + name_ + "\n\n  Copied " + name_ +
                " to " + last + "\n  for last work differentials\n\n",
            report());
}

TEST_F(WorkWriterTest, CsvMessages) {
  G_->opt.csv_output = 1;
  write_one_file();
  complete_work_file(*G_);
  std::string last = dir_ + "/workfile.dat";
  // CSV mode prints no creation message, so the report starts with the completion line.
  EXPECT_EQ("Completed Work Analysis File: " + name_ + "\n\nCopied " + name_ + " to " + last +
                " for last work differentials\n\n",
            report());
}

TEST_F(WorkWriterTest, CopyReplacesWholeOrNotAtAll) {
  std::string source = dir_ + "/workfile.dat";
  // Larger than the 4096-byte block of copy_file, so the copy takes reads of 4096, 4096 and 1808
  // bytes.
  std::ofstream(source, std::ios::binary) << std::string(10000, 'x');
  // Pointing name_ at the copy lets TearDown remove it.
  name_ = dir_ + "/copy.dat";
  EXPECT_EQ(10000, copy_file(name_, source, *G_));
  EXPECT_EQ(std::string(10000, 'x'), read(name_));
  EXPECT_EQ(-1, copy_file(name_, dir_ + "/none.dat", *G_));
  EXPECT_EQ(-1, copy_file(dir_ + "/no/dir.dat", source, *G_));
  EXPECT_EQ(-1, copy_file("", source, *G_));
  // The open error ends without a line end; the line end that starts the next message closes it.
  EXPECT_EQ("\n  Error: Failed to open the file " + dir_ +
                "/none.dat\n  No such file or directory"
                "\n  Error: Failed to create/open the file " +
                dir_ + "/no/dir.dat\n         No such file or directory\n" +
                "\n  Error: Invalid file pointer\n",
            report());
  // The failed copy from a missing source must leave the earlier content whole.
  EXPECT_EQ(std::string(10000, 'x'), read(name_));
}

}  // namespace
}  // namespace kdl
