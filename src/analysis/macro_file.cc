#include "analysis/macro_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "config/support_paths.h"
#include "driver/global_data.h"
#include "driver/line_reader.h"

namespace kdl {

void load_macro_file(GlobalData& G) {
  int fd = open_support_file(G.macro_path);
  if (fd < 0) {
    // A new file takes effect from the next run.
    if (errno == ENOENT) create_support_file(G.macro_path, "__declspec\n");
    return;
  }
  LineReader reader(fd);
  while (!reader.at_eof()) {
    const char* line = reader.next();
    if (line == nullptr) break;
    if (line[0] == ' ') continue;
    std::string_view name(line);
    while (!name.empty() && strchr(" \t\r\n", name.back()) != nullptr)
      name.remove_suffix(1);
    add_named_entry(name, 0, 0, G.macro_list, false);
  }
  close(fd);
}

}  // namespace kdl
