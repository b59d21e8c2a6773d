// A compact set of names: the macro list, which grows with every #define of
// every file in the run (millions of names on a whole kernel tree), so adding
// and finding a name must cost about one cache miss and each name little
// more than its characters.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/name_list.h"
#include "utils/large_memory.h"

namespace kdl {

class NameSet {
 public:
  NameSet() = default;
  NameSet(NameSet&&) = default;
  NameSet& operator=(NameSet&&) = default;

  /// Adds `name` with `value`; a name already present keeps its first value.
  void add(std::string_view name, uint32_t value = 0);
  bool contains(std::string_view name) const;
  /// Whether `name` is present; when it is, `value` receives its value.
  bool find(std::string_view name, uint32_t& value) const;
  int32_t count() const;
  void clear();

  /// Adds every name of `names` in order, the k-th with `first_value + k`,
  /// and appends to `records` where each name is kept (for `name_of`).
  void add_all(const NameList& names, uint32_t first_value, BlockList<uint32_t>& records);
  /// The name kept at `record`, as `add_all` gave it.
  std::string_view name_of(uint32_t record) const { return record_name(record_at(record)); }

  /// The hash the set files a name under.
  static uint64_t hash(std::string_view name);

 private:
  struct FreeMemory {
    void operator()(void* p) const;
  };
  template <typename T>
  using Block = std::unique_ptr<T[], FreeMemory>;

  static constexpr uint32_t kNoRecord = UINT32_MAX;
  /// Names whose home slots are fetched ahead of their filing.
  static constexpr size_t kPending = 16;

  // Each name is kept once in the arena as a record: its value (4 bytes), its
  // length (2 bytes), its characters, padded to a multiple of 4 bytes.
  // Arena positions are counted in 4-byte units, so 32 bits reach 16 GiB.
  static constexpr int kChunkBits = 22;  // 16 MiB chunks: a record never straddles two
  static constexpr size_t kChunkUnits = size_t{1} << kChunkBits;
  static constexpr size_t kMaxChunks = (size_t{1} << (32 - kChunkBits)) - 1;

  const char* record_at(uint32_t unit) const {
    return chunks_[unit >> kChunkBits].get() + (size_t{unit} & (kChunkUnits - 1)) * 4;
  }
  static std::string_view record_name(const char* record);
  uint32_t store(std::string_view name, uint32_t value);
  void reserve_units(size_t units);
  /// An open-addressing table of records. Per slot, 0 when empty, else the
  /// name's hash (high 32 bits; its top bits are the slot's home, so growing
  /// never reads a name) and the record's arena position + 1 (low 32 bits).
  struct Table {
    Block<uint64_t> slots;
    /// When kept, a byte per slot: 0 when empty, else eight bits of the
    /// name's hash (never 0). A search reads them instead of the slots, so a
    /// miss reads an eighth of the memory.
    Block<uint8_t> marks;
    bool keeps_marks = false;
    size_t slot_count = 0;
    int shift = 64;    ///< 64 - log2(slots)
    size_t count = 0;  ///< names in the table
  };
  static uint8_t mark_of(uint64_t h) {
    uint8_t mark = static_cast<uint8_t>(h >> 32);
    return mark == 0 ? 1 : mark;
  }
  // Whether `slot` is empty: told by its mark when the table keeps them,
  // without reading the slot.
  static bool is_empty(const Table& table, size_t slot) {
    return table.keeps_marks ? table.marks[slot] == 0 : table.slots[slot] == 0;
  }
  // A name's home slot: the top bits of its hash.
  static size_t home(const Table& table, uint64_t h) { return h >> table.shift; }
  // Names ending in a lower-case letter have a table of their own. Macro
  // names, register names such as mmGRBM_STATUS included, rarely end in one
  // (under 2 % of a kernel's 2.6 million); the names the analysis asks about,
  // function names, mostly do (over 80 % of its look-ups), and are mostly no
  // macro. Those look-ups search the marks of a small table, which stay in
  // the caches.
  static size_t table_index(std::string_view name) {
    return !name.empty() && name.back() >= 'a' && name.back() <= 'z';
  }
  Table& table_for(std::string_view name) { return tables_[table_index(name)]; }
  const Table& table_for(std::string_view name) const { return tables_[table_index(name)]; }
  size_t filed_count() const { return tables_[0].count + tables_[1].count; }
  // The slot of `table` holding `name`, or the empty slot where it would go.
  size_t find_slot(const Table& table, std::string_view name, uint64_t h) const;
  // The slot's record, or null for an empty slot.
  const char* slot_record(const Table& table, size_t slot) const;
  // The record of `name` (hash `h`) in its table, or null.
  const char* filed_record(std::string_view name, uint64_t h) const;
  static void grow(Table& table);
  // Fills an empty slot with `value` (the hash and record, as slots keep them).
  static void put(Table& table, size_t slot, uint64_t value);
  // The table slot `name` of hash `h` is filed from, or null while its
  // table is empty. (Callers prefetch it themselves: gcc drops a prefetch in
  // a helper it finds has no other effect.)
  const uint64_t* home_slot(std::string_view name, uint64_t h) const {
    const Table& table = table_for(name);
    return table.slot_count == 0 ? nullptr : &table.slots[home(table, h)];
  }
  // Puts the name in the table unless it is there; gives its record.
  uint32_t file(std::string_view name, uint64_t h, uint32_t value);
  /// A name of a list on its way to the table: its record when found
  /// without the table, else kNoRecord and its hash.
  struct Listed {
    uint64_t hash = 0;
    uint32_t record = kNoRecord;
  };
  using Window = std::array<Listed, kPending>;
  void classify(const NameList& names, size_t k, Window& window);
  void follow_run(const NameList& names, size_t m, uint32_t record, Window& window);
  // The record stored next after the one at `unit`, or kNoRecord.
  uint32_t record_after(uint32_t unit) const;

  std::vector<Block<char>> chunks_;
  std::vector<size_t> closed_units_;  ///< units taken in each chunk before the last
  size_t used_units_ = 0;             ///< units taken in the last chunk
  size_t capacity_units_ = 0;         ///< units the last chunk holds (the first one starts small)
  std::array<Table, 2> tables_ = make_tables();  ///< indexed by table_index
  static std::array<Table, 2> make_tables() {
    std::array<Table, 2> tables;
    tables[1].keeps_marks = true;
    return tables;
  }
  /// The record the next name of a list that enters the look-ahead most
  /// likely repeats: the one after the last repeat's. Register headers repeat
  /// an earlier header's names in its order, so most repeats are found there,
  /// in memory read in sequence, without a look into the table.
  uint32_t expected_ = kNoRecord;

  /// The names added last, not yet in the table, oldest first: each is filed
  /// when kPending newer ones have come, its home slot fetched from memory
  /// meanwhile. (Macro names come one a line in long runs of #define lines,
  /// so filing each at once in a table far larger than the caches would
  /// stall every add; a ring of them keeps many fetches in flight.)
  struct Pending {
    std::string name;
    uint64_t hash = 0;
    uint32_t value = 0;
  };
  const Pending& pending_at(size_t k) const { return pending_[(pending_head_ + k) % kPending]; }
  // The oldest waiting entry holding `name` (hash `h`), or null.
  const Pending* waiting(std::string_view name, uint64_t h) const;
  void file_oldest();

  std::array<Pending, kPending> pending_;
  size_t pending_head_ = 0;   ///< ring position of the oldest waiting name
  size_t pending_count_ = 0;  ///< names waiting
};

/// Adds a macro name to the macro list (the line is not kept).
inline void add_named_entry(std::string_view text, int32_t, int32_t, NameSet& set, bool) {
  set.add(text);
}

}  // namespace kdl
