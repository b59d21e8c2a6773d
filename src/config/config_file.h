// Reading kdl.cfg: lines of "key : value" that set notices, thresholds,
// listing layout, colours and switches.
#pragma once

#include <string_view>

namespace kdl {

struct GlobalData;

/// Reads `config_path`, creating it from the template when missing.
/// Returns 1 when a file was read, 0 when none could be opened or created.
int read_configuration(GlobalData& G);

/// Applies one configuration line; lines without ':' or a known key are skipped.
void apply_config_line(std::string_view line, GlobalData& G);

}  // namespace kdl
