// Every #define name of a run, listed before its files are analysed in
// parallel, so that a worker can tell which names earlier files define.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "model/name_set.h"
#include "utils/large_memory.h"

namespace kdl {

/// The run's #define lines numbered in file order from 1, and their names.
struct MacroIndex {
  /// Each name, valued with the number of the #define line that first gives
  /// it (0 for the names of the macro file).
  NameSet names;
  /// Per #define line, numbered from 1, where `names` keeps its name.
  BlockList<uint32_t> records;
  /// Per file of the list, the number of its first #define line; one more
  /// entry follows the last file.
  std::vector<uint32_t> first_define;

  /// Whether #define line `number` gives `name`.
  bool defines(uint32_t number, std::string_view name) const {
    return number >= 1 && number <= records.size() && names.name_of(records[number - 1]) == name;
  }
};

}  // namespace kdl
