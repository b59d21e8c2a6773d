#include "driver/file_sets.h"

#include <cctype>
#include <cstring>

#include "driver/global_data.h"
#include "driver/options.h"
#include "report/framing.h"
#include "report/output.h"
#include "utils/benchmark.h"

namespace kdl {

namespace {

bool same_text(const std::string& a, const std::string& b, bool ignore_case) {
  if (a.size() != b.size()) return false;
  if (!ignore_case) return a == b;
  for (size_t i = 0; i < a.size(); ++i) {
    if (tolower(static_cast<unsigned char>(a[i])) != tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

void report_invalid_type(const std::string& name, GlobalData& G) {
  print(G, "\n  Error: %s - Not a valid file type for KDL\n         Valid types: %s\n",
        name.c_str(), G.cfg.source_extensions.c_str());
}

void add_to_group(const std::string& name, const std::string& extension, GlobalData& G) {
  bool header = !extension.empty() && (extension[0] == 'h' || extension[0] == 'H');
  add_named_entry(name, 0, 0, header ? G.header_file_list : G.source_file_list, false);
}

void add_command_line_names(int first_file, GlobalData& G) {
  for (int i = first_file; i < G.arg_count; ++i) {
    std::string name = G.arg_vector[i];
    size_t dot = name.rfind('.');
    if (dot == std::string::npos) continue;
    std::string extension = name.substr(dot + 1);
    if (allowed_extension(extension, G.cfg.source_extensions, G.cfg.case_sensitive_names != 0)) {
      add_to_group(name, extension, G);
    } else if (name != G.output_file_name) {
      report_invalid_type(name, G);
    }
  }
}

void list_files_and_exit(GlobalData& G, ProcessTimer& timer) {
  print(G, G.opt.no_name_sort ? "\n  Not Sorted\n" : "\n  Sorted By File Name and Type\n");
  print(G, "  Files To Process: %d\n\n", static_cast<int>(G.file_list.size()));
  for (const std::string& name : G.file_list)
    print(G, "%s\n", name.c_str());
  print(G, "\n");
  print_benchmark(G, timer, 0, 0);
  print(G, "  %s%s\n\n", kUnderscores36, kUnderscores36);
  end_program(G, 0);
}

}  // namespace

bool allowed_extension(const std::string& extension, const std::string& list, bool ignore_case) {
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find_first_of(" \t,", start);
    if (end == std::string::npos) end = list.size();
    if (end > start && same_text(extension, list.substr(start, end - start), ignore_case)) {
      return true;
    }
    start = end + 1;
  }
  return false;
}

int build_file_list(int first_file, GlobalData& G) {
  ProcessTimer timer;
  if (G.opt.benchmark) timer.start();
  if (G.opt.recurse_dirs) unavailable_option(G, "-r");
  if (G.opt.file_list_mode) unavailable_option(G, "-F");
  add_command_line_names(first_file, G);
  if (!G.opt.no_name_sort) {
    G.header_file_list.resort(SortKey::kName);
    G.source_file_list.resort(SortKey::kName);
  }
  G.file_list.clear();
  for (NamedList* group : {&G.header_file_list, &G.source_file_list}) {
    for (const auto& entry : group->records())
      G.file_list.push_back(entry->name);
  }
  if (G.opt.list_files_only) list_files_and_exit(G, timer);
  return static_cast<int>(G.file_list.size());
}

}  // namespace kdl
