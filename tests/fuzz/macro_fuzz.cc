// The macro file reader: the input is kdl_macro.cfg. The names read then
// steer the recognisers over a sample source.
#include <string>

#include "analysis/macro_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& sample = kdl::fuzz::sample_source_file();
  auto G = kdl::fuzz::fresh_record();
  G->macro_path = kdl::fuzz::scratch("kdl_macro.cfg");
  kdl::fuzz::write_file(G->macro_path, std::string_view(reinterpret_cast<const char*>(data), size));
  kdl::load_macro_file(*G);
  kdl::fuzz::run_with(*G, {"-f", "-o", "-m", "-n", sample});
  return 0;
}
