#include "analysis/macro_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "config/support_paths.h"
#include "driver/global_data.h"
#include "driver/line_reader.h"
#include "model/macro_index.h"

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

bool is_macro_name(const GlobalData& G, std::string_view name) {
  if (G.macro_list.contains(name)) return true;
  const ParallelContext& p = G.parallel;
  uint32_t first_define = 0;
  return p.macro_index != nullptr && p.macro_index->names.find(name, first_define) &&
         first_define < p.macros_before;
}

void define_macro_name(GlobalData& G, std::string_view name) {
  ParallelContext& p = G.parallel;
  if (p.listed_defines_end != 0) {
    // A worker: the line must be the one listed next for this file, or the
    // names the later files were told of may be wrong.
    if (p.macros_before >= p.listed_defines_end || !p.macro_index->defines(p.macros_before, name)) {
      p.rerun = 1;
    }
    ++p.macros_before;
    return;
  }
  uint32_t first_define = 0;
  if (p.macro_index != nullptr && p.macro_index->names.find(name, first_define) &&
      first_define < p.macros_before) {
    return;  // an earlier file's name
  }
  G.macro_list.add(name);
}

}  // namespace kdl
