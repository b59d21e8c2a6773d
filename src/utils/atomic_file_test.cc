/*
 * Exercises AtomicFile against real files in a fresh directory that each test enters, so that
 * relative names resolve there. The tests look at both the text under the final name and the
 * directory listing, since a leftover temporary file shows only in the listing. They cover commit,
 * destruction without commit, a directory change between open and commit, and names that open()
 * must refuse.
 */
#include "utils/atomic_file.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kdl {
namespace {

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/kdl-atomic-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(dir));
    dir_ = dir;
    // With a null buffer getcwd allocates the result itself, so it has to be freed here.
    char* here = getcwd(nullptr, 0);
    start_ = here;
    free(here);
    ASSERT_EQ(0, chdir(dir_.c_str()));
  }
  void TearDown() override {
    // The original directory comes back first, so the process is not left standing in a removed
    // one.
    ASSERT_EQ(0, chdir(start_.c_str()));
    for (const std::string& name : entries())
      unlink((dir_ + "/" + name).c_str());
    // Fails harmlessly in tests that never made `sub`; entries() leaves that name out because
    // unlink cannot remove a directory.
    rmdir((dir_ + "/sub").c_str());
    rmdir(dir_.c_str());
  }

  std::vector<std::string> entries() {
    std::vector<std::string> names;
    DIR* d = opendir(dir_.c_str());
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (name != "." && name != ".." && name != "sub") names.push_back(name);
    }
    closedir(d);
    return names;
  }

  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string dir_, start_;
};

TEST_F(AtomicFileTest, TheFinalNameAppearsOnlyWhenCommitted) {
  std::ofstream("snap.dat") << "old";
  AtomicFile file;
  ASSERT_TRUE(file.open("snap.dat"));
  file.write("new ");
  file.write("content");
  EXPECT_EQ("old", read("snap.dat"));
  EXPECT_EQ(2u, entries().size());  // the old file and the temporary one
  ASSERT_TRUE(file.commit());
  EXPECT_EQ("new content", read("snap.dat"));
  EXPECT_EQ(std::vector<std::string>{"snap.dat"}, entries());
  struct stat info;
  ASSERT_EQ(0, stat("snap.dat", &info));
  // The mask can be read only by setting it, so it is put back at once.
  mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(0666 & ~mask, info.st_mode & 0777);
}

TEST_F(AtomicFileTest, AbandonedFilesLeaveNothing) {
  std::ofstream("snap.dat") << "old";
  {
    AtomicFile file;
    ASSERT_TRUE(file.open("snap.dat"));
    file.write("half");
  }  // dropped without commit
  EXPECT_EQ("old", read("snap.dat"));
  EXPECT_EQ(std::vector<std::string>{"snap.dat"}, entries());
}

TEST_F(AtomicFileTest, RelativeNamesHoldAcrossADirectoryChange) {
  ASSERT_EQ(0, mkdir("sub", 0755));
  AtomicFile file;
  ASSERT_TRUE(file.open("snap.dat"));
  EXPECT_EQ(dir_ + "/snap.dat", file.final_path());
  ASSERT_EQ(0, chdir("sub"));
  file.write("here");
  ASSERT_TRUE(file.commit());
  EXPECT_EQ("here", read(dir_ + "/snap.dat"));
}

TEST_F(AtomicFileTest, AMissingDirectoryFailsAtOpen) {
  AtomicFile file;
  EXPECT_FALSE(file.open("none/snap.dat"));
  EXPECT_EQ(ENOENT, errno);
  // A failed open leaves no stream, which commit() turns into false.
  EXPECT_FALSE(file.commit());
}

TEST_F(AtomicFileTest, ADirectoryFailsAtOpenAndGetsNothing) {
  ASSERT_EQ(0, mkdir("sub", 0755));
  // `none/` does not exist, so its trailing slash alone must give EISDIR.
  for (const char* name : {"sub", "sub/", "none/"}) {
    AtomicFile file;
    errno = 0;
    EXPECT_FALSE(file.open(name)) << name;
    EXPECT_EQ(EISDIR, errno) << name;
  }
  EXPECT_EQ(nullptr, opendir("none"));
  DIR* sub = opendir("sub");
  ASSERT_NE(nullptr, sub);
  int entries = 0;
  while (readdir(sub) != nullptr)
    ++entries;
  closedir(sub);
  EXPECT_EQ(2, entries);  // "." and ".." alone
}

}  // namespace
}  // namespace kdl
