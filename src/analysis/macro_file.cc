#include "analysis/macro_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <string_view>

#include "driver/global_data.h"
#include "driver/line_reader.h"

namespace kdl {

void load_macro_file(GlobalData& G) {
  int fd = open(G.macro_path.c_str(), O_RDONLY);
  if (fd < 0) {
    // The new file takes effect from the next run.
    fd = open(G.macro_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      static const char kDefault[] = "__declspec\n";
      ssize_t written = write(fd, kDefault, sizeof kDefault - 1);
      (void)written;
      close(fd);
    }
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
