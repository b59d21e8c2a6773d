// The work-file reader: the input is the latest work file of a differential
// against a fixed ancestor (text, HTML or CSV, alone as with -x or after a
// run as with -W, chosen by the first byte). Every source-file line the line
// parser reads must also read back the same from the line written for it.
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "work/differential.h"
#include "work/work_file.h"

namespace {

void check_line_round_trip(std::string_view text) {
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    kdl::ParsedWorkLine first = kdl::parse_work_line(line);
    if (first.error != nullptr) continue;
    kdl::ParsedWorkLine again = kdl::parse_work_line(kdl::format_work_line(first.entry));
    if (again.error != nullptr || again.entry.name != first.entry.name ||
        again.entry.mtime != first.entry.mtime || again.entry.size != first.entry.size ||
        !(again.entry.counts == first.entry.counts)) {
      abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string ancestor = [] {
    std::string path = kdl::fuzz::scratch("ancestor.dat");
    kdl::fuzz::write_file(path,
                          "Kodalin Work File\nDO NOT EDIT - This is a Generated File\n5.50\n"
                          "1598356800\n"
                          "src/main.c 1598000000 2000 120 100 30 20 170 80 15\n"
                          "src/list.c 1598000000 1000 50 40 10 10 70 30 5\n"
                          "old code.c 1598000000 400 20 16 4 3 27 10 2\n");
    return path;
  }();
  if (size == 0) return -1;
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  check_line_round_trip(text);
  std::string latest = kdl::fuzz::scratch("latest.dat");
  kdl::fuzz::write_file(latest, text);
  auto G = kdl::fuzz::fresh_record();
  int style = data[0] % 3;
  G->opt.html = style == 1;
  G->opt.csv_output = style == 2;
  kdl::print_work_differential(ancestor, latest, *G, (data[0] / 3) % 2 != 0);
  return 0;
}
