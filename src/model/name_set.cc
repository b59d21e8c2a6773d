#include "model/name_set.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "utils/large_memory.h"

namespace kdl {

namespace {

constexpr int kInitialBits = 12;
constexpr size_t kFirstChunkUnits = 1024;
constexpr size_t kWholeChunkFromUnits = (size_t{2} << 20) / 4;
constexpr size_t kHeaderBytes = 6;  // value and length
constexpr size_t kMaxNameLength = 0xFFFF;

uint64_t load8(const char* p) {
  uint64_t word;
  memcpy(&word, p, 8);
  return word;
}

uint64_t load4(const char* p) {
  uint32_t word;
  memcpy(&word, p, 4);
  return word;
}

// Whether `a` and `b` hold the same bytes, compared a word at a time in
// line: the names are a few dozen bytes, too short to pay for a call.
bool same_name(std::string_view a, std::string_view b) {
  size_t n = a.size();
  if (n != b.size()) return false;
  const char* p = a.data();
  const char* q = b.data();
  if (n >= 8) {
    // The last word may overlap the one before it.
    for (size_t k = 0; k + 8 < n; k += 8) {
      if (load8(p + k) != load8(q + k)) return false;
    }
    return load8(p + n - 8) == load8(q + n - 8);
  }
  if (n >= 4) return load4(p) == load4(q) && load4(p + n - 4) == load4(q + n - 4);
  for (size_t k = 0; k < n; ++k) {
    if (p[k] != q[k]) return false;
  }
  return true;
}

// The 128-bit product of `a` and `b`, its halves folded: every bit of the
// result depends on every bit of both.
uint64_t fold_multiply(uint64_t a, uint64_t b) {
  unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
  return static_cast<uint64_t>(product) ^ static_cast<uint64_t>(product >> 64);
}

constexpr uint64_t kOdd1 = 0xA0761D6478BD642Full;
constexpr uint64_t kOdd2 = 0xE7037ED1A0B428DBull;
constexpr uint64_t kOdd3 = 0x8EBC6AF09C88C6E3ull;

}  // namespace

void NameSet::FreeMemory::operator()(void* p) const {
  free_large(p);
}

// Sixteen bytes a multiply, so a 40-character register name costs three.
// Short names are read in two loads that may overlap, never byte by byte.
uint64_t NameSet::hash(std::string_view name) {
  const char* p = name.data();
  size_t n = name.size();
  uint64_t seed = kOdd3 ^ n;
  uint64_t a = 0;
  uint64_t b = 0;
  if (n > 16) {
    // The last sixteen bytes may overlap the block before them.
    const char* last = p + n - 16;
    for (; p < last; p += 16)
      seed = fold_multiply(load8(p) ^ kOdd1, load8(p + 8) ^ seed);
    a = load8(last);
    b = load8(last + 8);
  } else if (n >= 8) {
    a = load8(p);
    b = load8(p + n - 8);
  } else if (n >= 4) {
    a = load4(p);
    b = load4(p + n - 4);
  } else if (n > 0) {
    a = (uint64_t{static_cast<unsigned char>(p[0])} << 16) |
        (uint64_t{static_cast<unsigned char>(p[n / 2])} << 8) |
        static_cast<unsigned char>(p[n - 1]);
  }
  return fold_multiply(fold_multiply(a ^ kOdd1, b ^ seed) ^ kOdd2, kOdd3 ^ n);
}

std::string_view NameSet::record_name(const char* record) {
  uint16_t length;
  memcpy(&length, record + 4, 2);
  return {record + kHeaderBytes, length};
}

// Makes room for a record of `units` in the last chunk. The first chunk
// starts small and doubles (a short run keeps little memory) up to 2 MiB;
// later chunks are allocated whole.
void NameSet::reserve_units(size_t units) {
  if (!chunks_.empty() && used_units_ + units <= capacity_units_) return;
  if (chunks_.size() <= 1 && used_units_ + units <= kChunkUnits) {
    size_t capacity = capacity_units_ == 0 ? kFirstChunkUnits : capacity_units_ * 2;
    while (capacity < used_units_ + units)
      capacity *= 2;
    // Past 2 MiB the chunk takes its whole size at once: its pages are only
    // touched as names come, and each doubling would copy it again.
    if (capacity > kWholeChunkFromUnits) capacity = kChunkUnits;
    Block<char> bigger(static_cast<char*>(allocate_large(capacity * 4)));
    if (!chunks_.empty()) memcpy(bigger.get(), chunks_[0].get(), used_units_ * 4);
    chunks_.resize(1);
    chunks_[0] = std::move(bigger);
    capacity_units_ = capacity;
    return;
  }
  if (chunks_.size() >= kMaxChunks) throw std::length_error("too many macro names");
  closed_units_.push_back(used_units_);
  chunks_.emplace_back(static_cast<char*>(allocate_large(kChunkUnits * 4)));
  capacity_units_ = kChunkUnits;
  used_units_ = 0;
}

// Copies the name into the arena; gives its position in 4-byte units.
uint32_t NameSet::store(std::string_view name, uint32_t value) {
  if (name.size() > kMaxNameLength) throw std::length_error("macro name too long");
  size_t units = (kHeaderBytes + name.size() + 3) / 4;
  reserve_units(units);
  size_t unit = (chunks_.size() - 1) * kChunkUnits + used_units_;
  char* record = chunks_.back().get() + used_units_ * 4;
  uint16_t length = static_cast<uint16_t>(name.size());
  memcpy(record, &value, 4);
  memcpy(record + 4, &length, 2);
  if (!name.empty()) memcpy(record + kHeaderBytes, name.data(), name.size());  // data() may be null
  used_units_ += units;
  return static_cast<uint32_t>(unit);
}

size_t NameSet::find_slot(const Table& table, std::string_view name, uint64_t h) const {
  size_t mask = table.slot_count - 1;
  uint32_t tag = static_cast<uint32_t>(h >> 32);
  uint8_t mark = mark_of(h);
  for (size_t slot = home(table, h);; slot = (slot + 1) & mask) {
    if (is_empty(table, slot)) return slot;
    // A slot of another mark holds another name, and is not read.
    bool may_hold = !table.keeps_marks || table.marks[slot] == mark;
    if (may_hold && static_cast<uint32_t>(table.slots[slot] >> 32) == tag &&
        same_name(record_name(slot_record(table, slot)), name)) {
      return slot;
    }
  }
}

// Grows the table fourfold: each growth reads and writes every slot, and the
// names of a run come by the hundred thousand. A slot's home is the top bits
// of its stored hash, so the names themselves are never read again.
void NameSet::grow(Table& table) {
  int bits = table.slot_count == 0 ? kInitialBits : 64 - table.shift + 2;
  if (bits > 32) throw std::length_error("macro names");
  size_t count = size_t{1} << bits;
  Block<uint64_t> fresh(static_cast<uint64_t*>(allocate_large(count * sizeof(uint64_t))));
  memset(fresh.get(), 0, count * sizeof(uint64_t));
  Block<uint64_t> old = std::move(table.slots);
  table.slots = std::move(fresh);
  if (table.keeps_marks) {
    table.marks.reset(static_cast<uint8_t*>(allocate_large(count)));
    memset(table.marks.get(), 0, count);
  }
  size_t old_count = table.slot_count;
  table.slot_count = count;
  table.shift = 64 - bits;
  size_t mask = count - 1;
  for (size_t k = 0; k < old_count; ++k) {
    uint64_t value = old[k];
    if (value == 0) continue;
    size_t slot = home(table, value);
    while (table.slots[slot] != 0)
      slot = (slot + 1) & mask;
    put(table, slot, value);
  }
}

void NameSet::put(Table& table, size_t slot, uint64_t value) {
  table.slots[slot] = value;
  if (table.keeps_marks) table.marks[slot] = mark_of(value);
}

uint32_t NameSet::record_after(uint32_t unit) const {
  size_t chunk = unit >> kChunkBits;
  size_t next =
      (unit & (kChunkUnits - 1)) + (kHeaderBytes + record_name(record_at(unit)).size() + 3) / 4;
  size_t used = chunk + 1 < chunks_.size() ? closed_units_[chunk] : used_units_;
  if (next < used) return static_cast<uint32_t>((chunk << kChunkBits) + next);
  // A chunk is only started for the record that did not fit in the last one.
  return chunk + 1 < chunks_.size() ? static_cast<uint32_t>((chunk + 1) << kChunkBits) : kNoRecord;
}

uint32_t NameSet::file(std::string_view name, uint64_t h, uint32_t value) {
  Table& table = table_for(name);
  // At most 70 % full: short probe runs on a miss.
  if ((table.count + 1) * 10 > table.slot_count * 7) grow(table);
  size_t slot = find_slot(table, name, h);
  if (!is_empty(table, slot)) return static_cast<uint32_t>(table.slots[slot]) - 1;
  uint32_t unit = store(name, value);
  put(table, slot, (h & 0xFFFFFFFF00000000ull) | (uint64_t{unit} + 1));
  ++table.count;
  return unit;
}

// Files the names in order. A name is first compared with the record the
// run of repeats it may continue expects (the one after the last repeat's);
// the others are looked up in the table, their home slots fetched kPending
// names ahead, so that many fetches are in flight.
void NameSet::add_all(const NameList& names, uint32_t first_value, BlockList<uint32_t>& records) {
  size_t count = names.size();
  if (count == 0) return;
  while (pending_count_ > 0)
    file_oldest();
  Window window;
  for (size_t k = 0; k < std::min(count, kPending); ++k)
    classify(names, k, window);
  for (size_t m = 0; m < count; ++m) {
    Listed& entry = window[m % kPending];
    uint32_t record = entry.record;
    if (record == kNoRecord) {
      size_t names_before = filed_count();
      record = file(names[m], entry.hash, first_value + static_cast<uint32_t>(m));
      bool repeat = filed_count() == names_before;
      if (repeat) follow_run(names, m, record, window);
    }
    records.push_back(record);
    if (m + kPending < count) classify(names, m + kPending, window);
  }
}

// Name `k` enters the window: found at once when it is the record expected,
// else hashed and its home slot fetched.
void NameSet::classify(const NameList& names, size_t k, Window& window) {
  Listed& entry = window[k % kPending];
  std::string_view name = names[k];
  if (expected_ != kNoRecord && same_name(record_name(record_at(expected_)), name)) {
    entry.record = expected_;
    expected_ = record_after(expected_);
    return;
  }
  entry.record = kNoRecord;
  entry.hash = hash(name);
  if (const uint64_t* slot = home_slot(name, entry.hash)) __builtin_prefetch(slot);
}

// Name `m` was found in the table at `record`: the names after it in the
// window may repeat the records after it. Those that do are found; when all
// do, the run goes on with the names that enter the window next.
void NameSet::follow_run(const NameList& names, size_t m, uint32_t record, Window& window) {
  uint32_t next = record_after(record);
  size_t end = std::min(names.size(), m + kPending);
  for (size_t i = m + 1; i < end; ++i) {
    if (next == kNoRecord) return;
    Listed& entry = window[i % kPending];
    if (entry.record != next) {
      if (entry.record != kNoRecord || !same_name(record_name(record_at(next)), names[i])) return;
      entry.record = next;
    }
    next = record_after(next);
  }
  expected_ = next;
}

void NameSet::file_oldest() {
  const Pending& oldest = pending_[pending_head_];
  file(oldest.name, oldest.hash, oldest.value);
  pending_head_ = (pending_head_ + 1) % kPending;
  --pending_count_;
}

void NameSet::add(std::string_view name, uint32_t value) {
  if (pending_count_ == kPending) file_oldest();
  Pending& entry = pending_[(pending_head_ + pending_count_) % kPending];
  ++pending_count_;
  entry.name.assign(name.data(), name.size());
  entry.hash = hash(name);
  entry.value = value;
  if (const uint64_t* slot = home_slot(name, entry.hash)) __builtin_prefetch(slot);
}

const char* NameSet::slot_record(const Table& table, size_t slot) const {
  return is_empty(table, slot) ? nullptr : record_at(static_cast<uint32_t>(table.slots[slot]) - 1);
}

const char* NameSet::filed_record(std::string_view name, uint64_t h) const {
  const Table& table = table_for(name);
  return table.count == 0 ? nullptr : slot_record(table, find_slot(table, name, h));
}

const NameSet::Pending* NameSet::waiting(std::string_view name, uint64_t h) const {
  for (size_t k = 0; k < pending_count_; ++k) {
    const Pending& entry = pending_at(k);
    if (entry.hash == h && entry.name == name) return &entry;
  }
  return nullptr;
}

bool NameSet::contains(std::string_view name) const {
  uint32_t value;
  return find(name, value);
}

// A name in the table was added before the waiting ones, so its value wins;
// among waiting names the oldest wins.
bool NameSet::find(std::string_view name, uint32_t& value) const {
  if (filed_count() == 0 && pending_count_ == 0) return false;
  uint64_t h = hash(name);
  if (const char* record = filed_record(name, h)) {
    memcpy(&value, record, 4);
    return true;
  }
  const Pending* entry = waiting(name, h);
  if (entry == nullptr) return false;
  value = entry->value;
  return true;
}

int32_t NameSet::count() const {
  size_t count = filed_count();
  for (size_t k = 0; k < pending_count_; ++k) {
    const Pending& entry = pending_at(k);
    bool new_name = filed_record(entry.name, entry.hash) == nullptr &&
                    waiting(entry.name, entry.hash) == &entry;
    if (new_name) ++count;
  }
  return static_cast<int32_t>(count);
}

void NameSet::clear() {
  chunks_.clear();
  closed_units_.clear();
  expected_ = kNoRecord;
  used_units_ = 0;
  capacity_units_ = 0;
  tables_ = make_tables();
  pending_head_ = 0;
  pending_count_ = 0;
}

}  // namespace kdl
