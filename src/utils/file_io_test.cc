/*
 * Checks path identities and the opening of sources against real files in a temporary directory
 * made afresh for each test and removed after it. The identity test reaches one file by several
 * names and compares the results. The opening test builds one entry of each kind, then runs a
 * table of names with the reason or errno expected for each.
 */
#include "utils/file_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kdl {
namespace {

namespace fs = std::filesystem;

class FileIoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to a
    // literal.
    char pattern[] = "/tmp/kdl-file-io-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    root_ = pattern;
  }
  void TearDown() override { fs::remove_all(root_); }

  std::string at(const std::string& name) const { return root_ + "/" + name; }
  void make(const std::string& name, const std::string& text) {
    std::ofstream(at(name), std::ios::binary) << text;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(at(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string root_;
};

TEST_F(FileIoTest, IdentityFollowsTheFileNotTheName) {
  make("a.c", "x");
  fs::create_hard_link(at("a.c"), at("b.c"));
  fs::create_directory(at("sub"));
  FileIdentity a, b, via_sub, fresh, fresh_again, missing_dir;
  ASSERT_TRUE(identify_path(AT_FDCWD, at("a.c"), a));
  ASSERT_TRUE(identify_path(AT_FDCWD, at("b.c"), b));
  // The detour through sub changes the spelling of the path but ends at the same inode.
  ASSERT_TRUE(identify_path(AT_FDCWD, at("sub/../a.c"), via_sub));
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, via_sub);
  EXPECT_TRUE(a.new_name.empty());

  // A file still to be created is known by its directory and its name.
  ASSERT_TRUE(identify_path(AT_FDCWD, at("new.c"), fresh));
  ASSERT_TRUE(identify_path(AT_FDCWD, at("sub/../new.c"), fresh_again));
  EXPECT_EQ("new.c", fresh.new_name);
  EXPECT_EQ(fresh, fresh_again);
  EXPECT_FALSE(fresh == a);
  // Here the directory is missing as well, so there is nothing to tie the new name to.
  EXPECT_FALSE(identify_path(AT_FDCWD, at("nowhere/new.c"), missing_dir));

  int fd = open(at("a.c").c_str(), O_RDONLY);
  EXPECT_EQ(a, identify_open_file(fd));
  close(fd);
}

TEST_F(FileIoTest, OnlyRegularFilesAreOpened) {
  make("a.c", "int x;\n");
  fs::create_directory(at("dir.c"));
  ASSERT_EQ(0, mkfifo(at("pipe.c").c_str(), 0644));
  // stat follows the link, so the row sees a character device without the test having to create
  // one, which would need privileges.
  fs::create_symlink("/dev/zero", at("zero.c"));
  int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string sock_path = at("sock.c");
  ASSERT_LT(sock_path.size(), sizeof address.sun_path);
  strcpy(address.sun_path, sock_path.c_str());
  // Binding is what creates the socket's entry in the file system; the descriptor stays open until
  // the rows are done.
  ASSERT_EQ(0, bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address));

  struct Row {
    const char* name;
    const char* reason;  // null: refused by errno, or opened when `error` is 0
    int error;
  };
  const Row rows[] = {
      {"a.c", nullptr, 0},
      {"dir.c", nullptr, EISDIR},
      {"missing.c", nullptr, ENOENT},
      {"pipe.c", "Not a regular file (a named pipe)", 0},
      {"zero.c", "Not a regular file (a device)", 0},
      {"sock.c", "Not a regular file (a socket)", 0},
  };
  for (const Row& row : rows) {
    struct stat info;
    // A value that is not null, so that the rows expecting null prove the function clears it.
    const char* reason = "unset";
    errno = 0;
    int fd = open_regular_file(at(row.name).c_str(), info, reason);
    if (row.reason == nullptr && row.error == 0) {
      EXPECT_GE(fd, 0) << row.name;
      // "int x;\n" is 7 bytes, which shows that info describes the opened file.
      EXPECT_EQ(7, info.st_size) << row.name;
      close(fd);
      continue;
    }
    EXPECT_EQ(-1, fd) << row.name;
    if (row.reason != nullptr) {
      EXPECT_STREQ(row.reason, reason) << row.name;
    } else {
      EXPECT_EQ(nullptr, reason) << row.name;
      EXPECT_EQ(row.error, errno) << row.name;
    }
  }
  close(sock);
}

}  // namespace
}  // namespace kdl
