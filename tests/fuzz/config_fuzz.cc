// The configuration reader: the input is kdl.cfg. The settings read are then
// written back as the template and used to analyse a sample source with
// every report that reads them, so that a value that breaks the arithmetic
// of a report is found.
#include <string>

#include "config/config_export.h"
#include "config/config_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& sample = kdl::fuzz::sample_source_file();
  auto G = kdl::fuzz::fresh_record();
  G->config_path = kdl::fuzz::scratch("kdl.cfg");
  kdl::fuzz::write_file(G->config_path,
                        std::string_view(reinterpret_cast<const char*>(data), size));
  kdl::read_configuration(*G);
  kdl::write_config_template(kdl::fuzz::null_report(), *G);
  kdl::fuzz::run_with(*G, {"-f", "-c", "-o", "-i", "-n", "-v", "-e", sample});
  return 0;
}
