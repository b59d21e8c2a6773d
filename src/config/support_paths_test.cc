/*
 * Runs the directory search against real files in temporary trees and compares the directory it
 * returns with the expected one. A table drives the search order, the splitting of PATH and the
 * fallbacks; each row gets its own tree, with '@' in its texts replaced by that tree's root. Two
 * further tests cover joining a directory with a file name, and the macro file following the
 * configuration file's directory.
 */
#include "config/support_paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "driver/global_data.h"

namespace kdl {
namespace {

// A fresh temporary directory that is also the current directory while the
// object lives (relative candidates such as "./kdl.cfg" are looked up there).
class WorkDir {
 public:
  WorkDir() {
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/kdl-support-XXXXXX";
    const char* made = mkdtemp(pattern);
    root_ = made != nullptr ? made : "";
    char here[4096];
    if (getcwd(here, sizeof here) != nullptr) previous_ = here;
    // An empty root marks a failed setup, including a failed mkdtemp, since chdir to an empty path
    // fails too. The table test asserts on it before creating any files.
    if (chdir(root_.c_str()) != 0) root_.clear();
  }
  ~WorkDir() {
    // Goes back first, so that the process is not left in a directory that is about to be removed.
    if (!previous_.empty() && chdir(previous_.c_str()) != 0) {
      // nothing more to do
    }
    // The error_code overload reports a failed removal here instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  // Replaces every '@' of `text` by the root directory.
  std::string at(const std::string& text) const {
    // With root "/tmp/x", "@/p0:@/p1" becomes "/tmp/x/p0:/tmp/x/p1".
    std::string out;
    for (char c : text)
      out += c == '@' ? root_ : std::string(1, c);
    return out;
  }
  // Puts a kdl.cfg into the directory `relative` ("." for the root).
  void config_in(const std::string& relative) const {
    std::filesystem::create_directories(root_ + "/" + relative);
    std::ofstream(root_ + "/" + relative + "/kdl.cfg") << "Maximum Line Length : 80\n";
  }
  const std::string& root() const { return root_; }

 private:
  std::string root_;
  std::string previous_;
};

struct SearchCase {
  const char* what;
  std::vector<std::string> config_dirs;  // directories under the root holding kdl.cfg
  std::string program_dir, home_dir;     // '@' stands for the root
  const char* path;                      // the PATH value; null when unset
  std::string want;                      // the support directory
};

// Rows that expect a relative result, such as "./" or "p1/", depend on the current directory being
// the root. In the row with "@/sp ace", the search tries "@/sp/kdl.cfg" and "ace/kdl.cfg"; neither
// exists, so it falls back to the program directory although "sp ace" holds a configuration.
const SearchCase kSearchCases[] = {
    {"program directory before ZUZIDOD",
     {"prog", "home", "p1"},
     "@/prog/",
     "@/home/",
     "@/p1",
     "@/prog/"},
    {"ZUZIDOD before PATH", {"home", "p1"}, "@/prog/", "@/home/", "@/p1", "@/home/"},
    {"a ZUZIDOD text is cut at its last separator",
     {"home"},
     "@/prog/",
     "@/home/extra",
     nullptr,
     "@/home/"},
    {"PATH entries in order", {"p1", "p2"}, "@/prog/", "@/prog/", "@/p0:@/p2:@/p1", "@/p2/"},
    {"PATH split at a space", {"p1"}, "@/prog/", "@/prog/", "@/p0 @/p1", "@/p1/"},
    {"PATH split at a tab", {"p1"}, "@/prog/", "@/prog/", "@/p0\t@/p1", "@/p1/"},
    {"PATH split at line ends", {"p1"}, "@/prog/", "@/prog/", "@/p0\r\n@/p1", "@/p1/"},
    {"empty PATH entries skipped", {"p1"}, "@/prog/", "@/prog/", "::@/p0:: \t:@/p1:", "@/p1/"},
    {"a relative PATH entry", {"p1"}, "@/prog/", "@/prog/", "p0:p1", "p1/"},
    {"a PATH entry with a space is two entries",
     {"sp ace"},
     "@/prog/",
     "@/prog/",
     "@/sp ace",
     "@/prog/"},
    {"nothing found: the program directory", {}, "@/prog/", "@/home/", "@/p0:@/p1", "@/prog/"},
    {"nothing found, no program directory", {}, "", "", "@/p0", "./"},
    {"nothing found, no PATH", {}, "@/prog/", "@/prog/", nullptr, "@/prog/"},
    {"bare program name: current directory first", {".", "home"}, "", "@/home/", nullptr, "./"},
    {"bare program name: then ZUZIDOD", {"home", "p1"}, "", "@/home/", "@/p1", "@/home/"},
    {"bare program name: then PATH", {"p1"}, "", "", "@/p1", "@/p1/"},
};

TEST(SupportDirectory, SearchOrderAndFallback) {
  for (const SearchCase& c : kSearchCases) {
    // A new tree for each row, so that a configuration written for one row cannot satisfy the
    // search of the next.
    WorkDir dir;
    ASSERT_FALSE(dir.root().empty());
    for (const std::string& d : c.config_dirs)
      dir.config_in(d);
    std::filesystem::create_directories(dir.root() + "/prog");
    // Exists without a configuration unless the row asks for one, so the search has to pass over a
    // real directory, not just a missing one.
    std::filesystem::create_directories(dir.root() + "/p0");
    auto G = std::make_unique<GlobalData>();
    set_defaults(*G);
    G->program_dir = dir.at(c.program_dir);
    G->home_dir = dir.at(c.home_dir);
    // path_env only points into this string, so it must stay alive and unchanged until the search
    // has returned.
    std::string path = c.path != nullptr ? dir.at(c.path) : "";
    G->path_env = c.path != nullptr ? path.c_str() : nullptr;
    EXPECT_EQ(dir.at(c.want), locate_support_directory(*G)) << c.what;
  }
}

TEST(SupportDirectory, PathsOfBothSupportFiles) {
  struct Row {
    std::string directory;
    const char* name;
    std::string want;
  };
  // The last row has no separator in its directory, which selects the "./" prefix; the others are
  // plain concatenation.
  const Row rows[] = {
      {"/opt/kdl/", "kdl.cfg", "/opt/kdl/kdl.cfg"},
      {"/opt/kdl/", "kdl_macro.cfg", "/opt/kdl/kdl_macro.cfg"},
      {"./", "kdl_macro.cfg", "./kdl_macro.cfg"},
      {"p1/", "kdl.cfg", "p1/kdl.cfg"},
      {"", "kdl.cfg", "./kdl.cfg"},
  };
  for (const Row& r : rows)
    EXPECT_EQ(r.want, support_path(r.directory, r.name)) << r.directory;
}

TEST(SupportDirectory, MacroFileComesFromTheDirectoryOfTheConfiguration) {
  WorkDir dir;
  dir.config_in("prog");
  dir.config_in("home");
  // Only the home directory gets a macro file, yet the program directory must still win, because
  // the search looks for kdl.cfg alone.
  std::ofstream(dir.root() + "/home/kdl_macro.cfg") << "MACRO\n";
  auto G = std::make_unique<GlobalData>();
  set_defaults(*G);
  G->program_dir = dir.root() + "/prog/";
  G->home_dir = dir.root() + "/home/";
  std::string support = locate_support_directory(*G);
  EXPECT_EQ(dir.root() + "/prog/kdl.cfg", support_path(support, "kdl.cfg"));
  // No such file exists there: support_path joins text without looking at the disk.
  EXPECT_EQ(dir.root() + "/prog/kdl_macro.cfg", support_path(support, "kdl_macro.cfg"));
}

}  // namespace
}  // namespace kdl
