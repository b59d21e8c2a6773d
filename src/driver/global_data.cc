/*
 * Puts the run record into its starting state and fills in the program's directory and what the
 * environment asks for. set_defaults leaves program_dir and home_dir untouched. derive_program_dir
 * fills either one only when it is empty, while read_environment replaces home_dir whenever
 * ZUZIDOD is set, so the value from ZUZIDOD stands whichever of the two runs first.
 */
#include "driver/global_data.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "report/output.h"

namespace kdl {

size_t last_separator(const std::string& text) {
  return text.find_last_of("/\\");
}

void set_defaults(GlobalData& G) {
  G.report = stdout;
  G.opt = Options{};
  G.cfg = Settings{};
  G.scan = ScanState{};
  G.file = FileMetrics{};
  G.project = FileMetrics{};
  G.funcs = FunctionSummary{};
  G.totals = RunTotals{};
  G.csv = CsvTallies{};
  G.work.work_file_stream.abandon();
  G.work.work_file_name.clear();
  G.work.not_saved = 0;
  char buffer[kLineCapacity] = {};
  if (getcwd(buffer, sizeof buffer - 1) == nullptr) buffer[0] = '\0';
  G.cwd = buffer;
  G.notice_enabled.fill(1);
  G.notice_enabled[0] = 0;
  G.notice_enabled[21] = 0;
  G.notice_counts.fill(0);
}

std::string running_program_path(const std::string& typed) {
  std::string path(4096, '\0');
  ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  // readlink writes no terminator and cuts a long path silently, so a length equal to the
  // 4096-byte buffer may mean a cut path and counts as a failure.
  if (length <= 0 || static_cast<size_t>(length) >= path.size()) return typed;
  path.resize(static_cast<size_t>(length));
  return path;
}

void derive_program_dir(const std::string& program_path, GlobalData& G) {
  if (G.program_dir.empty()) {
    size_t cut = last_separator(program_path);
    // cut + 1 keeps the separator: "/opt/kdl/kdl" gives "/opt/kdl/".
    G.program_dir = cut == std::string::npos ? std::string() : program_path.substr(0, cut + 1);
  }
  if (G.home_dir.empty()) G.home_dir = G.program_dir;
}

void read_environment(GlobalData& G) {
  if (const char* home = std::getenv("ZUZIDOD")) {
    G.home_dir.assign(home, strnlen(home, kLineCapacity));
    if (G.home_dir.empty() || (G.home_dir.back() != '/' && G.home_dir.back() != '\\')) {
      G.home_dir += '/';
    }
  }
  G.path_env = std::getenv("PATH");
  if (std::getenv("KDLDEBUG") != nullptr) {
    G.debug_trace = 1;
    print(G, "  Global Data Size = %d\n", static_cast<int>(sizeof(GlobalData)));
  }
  if (std::getenv("KDLCLASSMF") != nullptr) {
    G.show_class_methods = 1;
    print(G, "\n  Showing Class Methods and Functions\n");
  }
}

}  // namespace kdl
