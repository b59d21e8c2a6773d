// The -F readers: the input is a file list, a workspace or a project file
// (chosen by its first byte), read into the file list of a run in a small
// tree. Inputs that could name a path outside that tree ('/' or "..") are
// left out, so that a directory line never walks the whole machine.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "driver/file_sets.h"
#include "fuzz_support.h"

namespace {

// The tree the lists are read in: a few sources in nested directories, and a
// project file that workspaces can name.
const std::string& tree() {
  static const std::string root = [] {
    std::string dir = kdl::fuzz::scratch("tree");
    for (const char* sub : {"", "/src", "/src/sub"}) {
      if (mkdir((dir + sub).c_str(), 0755) != 0) abort();
    }
    kdl::fuzz::write_file(dir + "/src/a.c", "int a;\n");
    kdl::fuzz::write_file(dir + "/src/b.h", "int b;\n");
    kdl::fuzz::write_file(dir + "/src/sub/c.cpp", "int c;\n");
    kdl::fuzz::write_file(dir + "/src/sub/D.Java", "class D {}\n");
    kdl::fuzz::write_file(dir + "/p.dsp",
                          "# Begin Source File\r\nSOURCE=.\\src\\a.c\r\n# End Source File\r\n"
                          "# Begin Source File\r\nSOURCE=..\\x\\b.h\r\n# End Source File\r\n");
    return dir;
  }();
  return root;
}

const char* const kListNames[] = {"list.lst", "in.dsw", "in.dsp"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return -1;
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (text.find('/') != std::string_view::npos || text.find("..") != std::string_view::npos) {
    return -1;
  }
  // The lists are read in the tree (a walk moves on from there); the fuzzer's
  // own directory is put back afterwards.
  static const int start_dir = open(".", O_RDONLY | O_DIRECTORY);
  if (chdir(tree().c_str()) != 0) abort();
  std::string name = kListNames[data[0] % 3];
  kdl::fuzz::write_file(name, text);

  auto G = kdl::fuzz::fresh_record();
  kdl::fuzz::CommandLine line({"-F", name});
  G->arg_count = line.argc();
  G->arg_vector = line.argv();
  kdl::parse_options(line.argc(), line.argv(), *G);
  G->file_list_stream = kdl::open_list_file(G->file_set_arg, *G);
  if (G->file_list_stream == nullptr) abort();
  kdl::build_file_list(G->arg_count, *G);
  if (fchdir(start_dir) != 0) abort();
  return 0;
}
