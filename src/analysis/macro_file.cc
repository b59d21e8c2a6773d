#include "analysis/macro_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "config/support_paths.h"
#include "driver/global_data.h"
#include "driver/line_reader.h"
#include "model/file_updates.h"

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
  uint32_t first_file = 0;
  return p.macro_index != nullptr && p.macro_index->find(name, first_file) &&
         first_file < p.macros_before;
}

void define_macro_name(GlobalData& G, std::string_view name) {
  const ParallelContext& p = G.parallel;
  uint32_t first_file = 0;
  bool listed = p.macro_index != nullptr && p.macro_index->find(name, first_file);
  if (listed && first_file < p.macros_before) return;  // an earlier file's name
  if (p.deferred != nullptr && !G.macro_list.contains(name)) {
    p.deferred->macro_names.emplace_back(name);
    if (listed && first_file == p.macros_before) p.deferred->listed_macro_names++;
  }
  G.macro_list.add(name);
}

}  // namespace kdl
