// Test helper: runs the real kdl program in a directory, as a user would,
// and keeps what it prints on standard output.
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kdl {

/// How the program is started: a file size limit (a write past it fails
/// rather than killing the program) and, for root, an unprivileged user.
struct ProgramLimits {
  rlim_t file_size = RLIM_INFINITY;
  bool unprivileged = false;
};

/// Runs kdl with `args` in `dir`; returns its exit status (-1 when it did
/// not exit) and puts its standard output in `output`.
inline int run_program(const std::string& dir, std::vector<std::string> args, std::string& output,
                       const ProgramLimits& limits = {}) {
  std::string out_file = "/tmp/kdl-program-out-" + std::to_string(getpid());
  pid_t child = fork();
  if (child == 0) {
    if (chdir(dir.c_str()) != 0) _exit(120);
    if (limits.unprivileged && getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
      _exit(121);
    }
    if (limits.file_size != RLIM_INFINITY) {
      signal(SIGXFSZ, SIG_IGN);
      struct rlimit limit = {limits.file_size, limits.file_size};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (freopen(out_file.c_str(), "w", stdout) == nullptr) _exit(122);
    if (freopen("/dev/null", "r", stdin) == nullptr) _exit(122);
    std::string program = KDL_BINARY;
    std::vector<char*> argv = {program.data()};
    for (std::string& a : args)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(123);
  }
  int status = 0;
  waitpid(child, &status, 0);
  std::ifstream in(out_file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  output = text.str();
  unlink(out_file.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace kdl
