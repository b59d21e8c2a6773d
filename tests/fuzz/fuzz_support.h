// Shared by the fuzz targets: a scratch directory for the files a run reads,
// fresh records, and a run of the program with given options that reports
// to /dev/null. Every target is a libFuzzer entry point over one of the
// program's readers; see tests/fuzz/README.md.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "driver/global_data.h"
#include "driver/options.h"
#include "driver/run.h"

namespace kdl::fuzz {

/// The process's scratch directory, made once in $TMPDIR (or /tmp) and
/// removed by nobody: it holds a few small files, and run.sh points TMPDIR
/// at its own run directory, which it removes.
inline const std::string& scratch_dir() {
  static const std::string dir = [] {
    const char* tmp = getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/kdl-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) abort();
    return pattern;
  }();
  return dir;
}

/// `name` inside the scratch directory.
inline std::string scratch(const std::string& name) {
  return scratch_dir() + "/" + name;
}

inline void write_file(const std::string& path, std::string_view data) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) abort();
  while (!data.empty()) {
    ssize_t written = write(fd, data.data(), data.size());
    if (written <= 0) abort();
    data.remove_prefix(static_cast<size_t>(written));
  }
  close(fd);
}

/// Reports go here: they are formatted in full but kept nowhere.
inline FILE* null_report() {
  static FILE* stream = fopen("/dev/null", "w");
  return stream;
}

/// A record holding the defaults, reporting to /dev/null; work files go to
/// the scratch directory.
inline std::unique_ptr<GlobalData> fresh_record() {
  auto G = std::make_unique<GlobalData>();
  set_defaults(*G);
  G->report = null_report();
  G->program_path = "kdl";
  G->cfg.work_file_location = scratch_dir();
  return G;
}

/// A command line "kdl <words>" whose vector stays valid while it lives.
class CommandLine {
 public:
  explicit CommandLine(std::vector<std::string> words) : words_(std::move(words)) {
    words_.insert(words_.begin(), "kdl");
    for (std::string& word : words_)
      argv_.push_back(word.data());
    argv_.push_back(nullptr);
  }
  int argc() const { return static_cast<int>(words_.size()); }
  char** argv() { return argv_.data(); }

 private:
  std::vector<std::string> words_;
  std::vector<char*> argv_;
};

/// Runs the program on `G` (settings already read) with the command line
/// `words`, as far as its exit status.
inline int run_with(GlobalData& G, std::vector<std::string> words) {
  CommandLine line(std::move(words));
  G.arg_count = line.argc();
  G.arg_vector = line.argv();
  parse_options(line.argc(), line.argv(), G);
  return run_after_options(G);
}

/// Classes nested 32 deep end the run on purpose (exit status 255), which
/// libFuzzer would take for a finding: inputs that could nest that deep are
/// left out. The limit itself has a test of its own.
inline bool may_nest_classes_too_deep(std::string_view data) {
  int keywords = 0;
  for (const char* word : {"class", "struct", "interface"}) {
    for (size_t at = data.find(word); at != std::string_view::npos; at = data.find(word, at + 1))
      ++keywords;
  }
  return keywords >= 32;
}

/// A C++ source that reaches every setting: tabs, long lines, functions
/// with decisions and returns, classes with members and bases, comments.
inline constexpr std::string_view kSampleSource =
    "/* sample */\n"
    "#include <stdio.h>\n"
    "#define MAX(a, b) ((a) > (b) ? (a) : (b))\n"
    "namespace outer {\n"
    "class Base {\n"
    " public:\n"
    "\tvirtual ~Base();\n"
    "\tvirtual int value() const = 0;\n"
    " protected:\n"
    "\tint* data;\n"
    "};\n"
    "class Derived : public Base {\n"
    " public:\n"
    "\tint value() const { return 1; }\n"
    "};\n"
    "}  // namespace outer\n"
    "\n"
    "int function_with_a_rather_long_name_for_the_limit(int a, int b, int c, int d, int e, int f, "
    "int g) {\n"
    "\tint total = 0;\t\t// tabs\n"
    "\tfor (int i = 0; i < a; ++i) {\n"
    "\t\tif (i == b && c || d) total += MAX(e, f);\n"
    "\t\telse if (total = g) goto done;\n"
    "\t\twhile (--total > 0) continue;\n"
    "\t}\n"
    "\tswitch (a) {\n"
    "\tcase 1: return 1;\n"
    "\tcase 2: break;\n"
    "\t}\n"
    "done:\n"
    "\treturn total;\n"
    "}\n";

/// The sample source as a file in the scratch directory.
inline const std::string& sample_source_file() {
  static const std::string path = [] {
    std::string file = scratch("sample.cpp");
    write_file(file, kSampleSource);
    return file;
  }();
  return path;
}

}  // namespace kdl::fuzz
