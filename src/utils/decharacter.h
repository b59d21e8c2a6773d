// The -D modes: tabs replaced and line ends converted in the source files
// themselves, through a temporary file renamed over the source.
#pragma once

#include <string>
#include <string_view>

namespace kdl {

struct GlobalData;
struct Options;

/// What the conversion of one file has seen so far.
struct DecharacterState {
  bool in_string = false;  ///< inside a double-quoted string; survives line ends
  int lines = 0;
  int tabs_replaced = 0;
};

/// Converts one line (with its line feed; the last line of a file may have
/// none) as the -Dt, -Du and -Dd letters of `o` ask, into `out`.
void convert_line(std::string_view line, const Options& o, int tab_width, DecharacterState& state,
                  std::string& out);

/// Rewrites the open source file `fd` named `name` with its header,
/// progress and result lines; 1 on success, 0 when the source was left as
/// it was.
int decharacter_file(int fd, std::string& name, GlobalData& G);

}  // namespace kdl
