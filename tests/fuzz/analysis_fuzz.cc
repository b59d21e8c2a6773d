// The per-file analysis and the project reports: the input is one source
// file. Its first byte chooses the file's extension (low two bits) and the
// option set (the other bits); the rest is the file.
#include <string>
#include <vector>

#include "fuzz_support.h"

namespace {

const char* const kExtensions[] = {".c", ".cpp", ".h", ".java"};

const std::vector<std::vector<std::string>> kOptionSets = {
    {},
    {"-f", "-c", "-n"},
    {"-f", "-c", "-o", "-n", "-v", "-a", "-e", "-m", "-l"},
    {"-H", "-f", "-c", "-o", "-n", "-d"},
    {"-i", "-n", "-k3"},
    {"-Ta"},
    {"-Nv", "-Tq"},
    {"-Ns", "-Tn", "-f", "-k5"},
    {"-A"},
    {"-A", "-f", "-s", "-H"},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return -1;
  std::string_view source(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (kdl::fuzz::may_nest_classes_too_deep(source)) return -1;
  std::string name = kdl::fuzz::scratch(std::string("input") + kExtensions[data[0] & 3]);
  kdl::fuzz::write_file(name, source);
  std::vector<std::string> words = kOptionSets[(data[0] >> 2) % kOptionSets.size()];
  words.push_back(name);
  auto G = kdl::fuzz::fresh_record();
  kdl::fuzz::run_with(*G, words);
  return 0;
}
