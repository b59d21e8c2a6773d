// Reading kdl.cfg: lines of "key : value" that set notices, thresholds,
// listing layout, colours and switches.
#pragma once

#include <cstdint>
#include <string_view>

namespace kdl {

struct GlobalData;

/// The values a number setting may take. A value outside its range is
/// ignored like any other invalid value (the previous value stays), so that
/// no arithmetic on a setting can overflow.
struct NumberRange {
  int32_t low, high;
};
constexpr NumberRange kLimitRange{0, 1000000};  ///< notice thresholds
constexpr NumberRange kTabWidthRange{1, 16};
/// A listing row holds a 7-character line-number prefix and at least one
/// character of source.
constexpr NumberRange kPrintLineLengthRange{8, 1023};
constexpr NumberRange kPrintPageLengthRange{1, 1000000};
constexpr NumberRange kPrintMarginRange{0, 255};
constexpr float kPercentHigh = 100.0f;  ///< percentages run from 0

/// Reads `config_path`, creating it from the template when missing.
/// Returns 1 when a file was read, 0 when none could be opened or created.
int read_configuration(GlobalData& G);

/// Applies one configuration line; lines without ':' or a known key are skipped.
void apply_config_line(std::string_view line, GlobalData& G);

}  // namespace kdl
