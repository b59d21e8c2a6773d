// A compact set of names: the macro list, which grows with every #define of
// every file in the run, so each name costs little more than its characters.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace kdl {

class NameSet {
 public:
  /// Adds `name` with `value`; a name already present keeps its first value.
  void add(std::string_view name, uint32_t value = 0);
  bool contains(std::string_view name) const;
  /// Whether `name` is present; when it is, `value` receives its value.
  bool find(std::string_view name, uint32_t& value) const;
  int32_t count() const { return static_cast<int32_t>(entries_.size()); }
  void clear();

 private:
  struct Entry {
    uint32_t offset;  ///< into chars_
    uint32_t length;
    uint32_t value;
  };

  static uint64_t hash(std::string_view name);
  std::string_view name_of(const Entry& e) const { return {chars_.data() + e.offset, e.length}; }
  // The slot holding `name`, or the empty slot where it would go.
  size_t find_slot(std::string_view name, uint64_t h) const;
  void grow();

  std::vector<char> chars_;  ///< every name, one after another
  std::vector<Entry> entries_;
  /// Per slot: the name's hash (high half) and its entry index + 1 (low
  /// half; 0 when empty), so a probe reads a name only when the hashes match.
  std::vector<uint64_t> slots_;
};

/// Adds a macro name to the macro list (the line is not kept).
inline void add_named_entry(std::string_view text, int32_t, int32_t, NameSet& set, bool) {
  set.add(text);
}

}  // namespace kdl
