/*
 * Runs build_file_list over a real temporary tree and compares the resulting list, the report text
 * and the current directory with what is expected. The fixture builds the tree and a default
 * GlobalData whose report goes to memory. walk and read_list then set the options and arguments of
 * the -r and -F modes and return the file list. Tests change settings on G_ or the current
 * directory before calling either helper.
 */
#include "driver/file_sets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "driver/global_data.h"

namespace kdl {
namespace {

namespace fs = std::filesystem;

// A temporary tree of sources, and a fresh record to walk it with. The
// current directory is put back afterwards, as a walk moves it.
class FileSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    start_dir_ = fs::current_path();
    char pattern[] = "/tmp/kdl-file-sets-XXXXXX";
    // mkdtemp writes the chosen name into its argument, hence the writable array.
    ASSERT_NE(nullptr, mkdtemp(pattern));
    // The walk names files from the current directory it has entered, so the root must have its
    // links resolved or the expected paths would differ where /tmp is a link.
    root_ = fs::canonical(pattern).string();
    for (const char* name : {"b.c", "a.h", "A.CPP", "notes.txt", "Makefile", "sub/m.c",
                             "sub/deep/n.H", "sub/deep/k.h", "with space/s.c"}) {
      make_file(name);
    }
    fs::create_symlink("..", root_ + "/sub/loop");  // a directory link is never followed
    fs::create_symlink("b.c", root_ + "/link.c");   // a file link counts as the file
    G_.reset(new GlobalData);
    set_defaults(*G_);
    G_->report = open_memstream(&output_, &output_size_);
  }

  void TearDown() override {
    // Closing comes before free, since the stream uses the buffer until then, and the walked
    // directory is left before it is removed.
    fclose(G_->report);
    free(output_);
    fs::current_path(start_dir_);
    fs::remove_all(root_);
  }

  void make_file(const std::string& name) {
    fs::path path = root_ + "/" + name;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "int x;\n";
  }

  // Runs the -r mode on `directory` with the extension list `extensions`.
  std::vector<std::string> walk(const std::string& extensions, const std::string& directory) {
    // argv_ points into the strings of words_, so both are members that outlive the call. Call
    // this once per test, as argv_ is only appended to.
    words_ = {"kdl", "-r", extensions, directory};
    for (std::string& word : words_)
      argv_.push_back(word.data());
    G_->arg_count = static_cast<int>(words_.size());
    G_->arg_vector = argv_.data();
    G_->opt.recurse_dirs = 1;
    G_->file_set_arg = extensions;
    build_file_list(3, *G_);
    return G_->file_list;
  }

  // Runs the -F mode on a list file holding `lines`.
  std::vector<std::string> read_list(const std::string& lines) {
    std::string list = root_ + "/files.lst";
    std::ofstream(list) << lines;
    G_->opt.file_list_mode = 1;
    G_->file_set_arg = list;
    // build_file_list reads this stream and closes it. The lst extension is neither dsw nor dsp,
    // so the list is read as it stands.
    G_->file_list_stream = fopen(list.c_str(), "rb");
    build_file_list(0, *G_);
    return G_->file_list;
  }

  std::string output() {
    // The buffer and size of a memory stream are up to date only after a flush.
    fflush(G_->report);
    return std::string(output_, output_size_);
  }

  std::string in_root(const std::string& name) const { return root_ + "/" + name; }

  std::unique_ptr<GlobalData> G_;
  std::string root_;
  fs::path start_dir_;
  std::vector<std::string> words_;
  std::vector<char*> argv_;
  char* output_ = nullptr;
  size_t output_size_ = 0;
};

TEST_F(FileSetTest, WalkFindsTheWholeTreeByAbsolutePathHeadersFirst) {
  std::vector<std::string> expected = {
      in_root("a.h"),    in_root("sub/deep/k.h"), in_root("b.c"),
      in_root("link.c"), in_root("sub/m.c"),      in_root("with space/s.c"),
  };
  // Headers come first, each group by name. n.H is missing because the case must match, and
  // Makefile because it has no dot.
  EXPECT_EQ(expected, walk("c,h", root_));
  EXPECT_EQ(root_, fs::current_path().string());
  EXPECT_EQ("", output());
}

TEST_F(FileSetTest, RelativeStartDirectoryAndExtensionListWithDotsAndStars) {
  fs::current_path(root_);
  std::vector<std::string> expected = {in_root("sub/deep/k.h"), in_root("sub/m.c")};
  // Blanks, dots and stars all separate here, so the list reduces to c and h.
  EXPECT_EQ(expected, walk("*.c *.h", "sub"));
  EXPECT_EQ(in_root("sub"), fs::current_path().string());
}

TEST_F(FileSetTest, NoDescentWalksTheStartDirectoryOnly) {
  G_->opt.no_descent = 1;
  std::vector<std::string> expected = {in_root("a.h"), in_root("b.c"), in_root("link.c")};
  EXPECT_EQ(expected, walk("c,h", root_));
}

TEST_F(FileSetTest, WalkMatchesLetterCaseExactlyUnderTheDefaultSwitch) {
  std::vector<std::string> expected = {in_root("sub/deep/n.H")};
  // A.CPP does not match cpp, nor a.h match H, which leaves n.H alone.
  EXPECT_EQ(expected, walk("cpp,H", root_));
}

TEST_F(FileSetTest, WalkIgnoresLetterCaseWhenTheSwitchIsClear) {
  G_->cfg.case_sensitive_names = 0;
  std::vector<std::string> expected = {in_root("a.h"), in_root("sub/deep/k.h"),
                                       in_root("sub/deep/n.H"), in_root("A.CPP")};
  EXPECT_EQ(expected, walk("cpp,H", root_));
}

TEST_F(FileSetTest, MissingStartDirectoryAddsNothingAndStaysPut) {
  fs::current_path(root_);
  // The walk ends at the failed chdir, whose message goes to stderr, so the report stays empty.
  EXPECT_TRUE(walk("c,h", "absent").empty());
  EXPECT_EQ(root_, fs::current_path().string());
  EXPECT_EQ("", output());
}

TEST_F(FileSetTest, UnreadableDirectoryIsReportedAndTheWalkGoesOn) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  make_file("locked/hidden.c");
  // Search permission alone lets the walk enter the directory but not list it, which is the case
  // that prints the error; without it the directory would be passed over silently.
  fs::permissions(root_ + "/locked", fs::perms::owner_exec);
  std::vector<std::string> found = walk("c", root_);
  // Restored before the checks so that TearDown can delete the tree.
  fs::permissions(root_ + "/locked", fs::perms::owner_all);
  EXPECT_EQ(4u, found.size());
  EXPECT_EQ("  Open Dir Error: Permission denied : locked\n", output());
}

// Each directory line starts from where the one before left off, and the
// names of the list stay as written.
TEST_F(FileSetTest, ListDirectoryLinesResolveFromThePreviousWalk) {
  fs::current_path(root_);
  std::vector<std::string> expected = {in_root("sub/deep/k.h"), in_root("sub/m.c"), "m.c"};
  // The first line enters sub and adds m.c without descending; deep is then found from sub and
  // adds k.h. The last line has no dash, so it is kept as a plain name.
  EXPECT_EQ(expected, read_list("-n c sub\n  -r h deep\nm.c\n"));
  EXPECT_EQ(in_root("sub/deep"), fs::current_path().string());
  EXPECT_EQ(0, G_->opt.no_descent);
}

TEST_F(FileSetTest, ListDirectoryLineKeepsBlanksInTheDirectory) {
  fs::current_path(root_);
  std::vector<std::string> expected = {in_root("with space/s.c")};
  // Trimming removes the tab, the last blank and the line end; the rest after the extension list
  // is the directory. A mode other than -r or -R walks one directory only.
  EXPECT_EQ(expected, read_list("\t-x c,h with space \r\n"));
  EXPECT_EQ(1, G_->opt.no_descent);
}

}  // namespace
}  // namespace kdl
