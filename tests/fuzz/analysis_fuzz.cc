// The per-file analysis and the project reports: the input is one source
// file. Its first byte chooses the file's extension (low two bits) and the
// option set (the other bits); the rest is the file.
#include <algorithm>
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
    // Work files: a new one with its copy over workfile.dat, and the
    // differentials against a fixed ancestor in text, HTML and CSV.
    {"-w", "-f", "-c"},
    {"-W", "-H", "-o"},
    {"-A", "-W", "-f"},
    // The inheritance tree in CSV, a listing and de-charactering.
    {"-A", "-i", "-n"},
    {"-p", "-H", "-L40", "-P12", "-M3", "-B2"},
    {"-Dt", "-Du"},
    // The JSON document and the SARIF log ('%' stands for the scratch
    // directory).
    {"-f", "-c", "-o", "-n", "--json=%/out.json", "--sarif=%/out.sarif"},
};

// The ancestor of the -W sets: the input file of every extension (its counts
// made up, so that each is compared) and a file the run no longer has.
void write_work_ancestor() {
  std::string text =
      "Kodalin Work File\nDO NOT EDIT - This is a Generated File\n5.50\n1598356800\n";
  for (const char* extension : kExtensions) {
    text += kdl::fuzz::scratch(std::string("input") + extension) +
            " 1598000000 2000 120 100 30 20 170 80 15\n";
  }
  text += "gone.c 1598000000 400 20 16 4 3 27 10 2\n";
  kdl::fuzz::write_file(kdl::fuzz::scratch("workfile.dat"), text);
}

// An option set's words with '%' replaced by the scratch directory.
std::vector<std::string> in_scratch(std::vector<std::string> words) {
  for (std::string& word : words) {
    size_t at = word.find('%');
    if (at != std::string::npos) word.replace(at, 1, kdl::fuzz::scratch_dir());
  }
  return words;
}

bool has_word(const std::vector<std::string>& words, const char* word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return -1;
  std::string_view source(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (kdl::fuzz::may_nest_classes_too_deep(source)) return -1;
  std::string name = kdl::fuzz::scratch(std::string("input") + kExtensions[data[0] & 3]);
  kdl::fuzz::write_file(name, source);
  std::vector<std::string> words = in_scratch(kOptionSets[(data[0] >> 2) % kOptionSets.size()]);
  if (has_word(words, "-W")) write_work_ancestor();
  words.push_back(name);
  auto G = kdl::fuzz::fresh_record();
  kdl::fuzz::run_with(*G, words);
  return 0;
}
