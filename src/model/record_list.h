// The one list type of the program: records kept in an order chosen by a
// comparator as they are inserted, re-sortable by a new key, searchable by name.
//
// Ordered insertion behaves exactly like a linear walk that inserts each new
// record before the first node it does not sort after: by name a new record
// goes before existing records of the same name; by a metric (descending) it
// goes after existing records of the same value. The list reproduces that
// order with one sort done when it is next read, so building a list of n
// records costs O(n log n) rather than O(n^2).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "utils/large_memory.h"

namespace kdl {

/// How a list orders records; the values match the `-k` sort keys.
enum class SortKey : int32_t {
  kAppend = 0,
  kName = 1,
  kLocDesc = 2,
  kElocDesc = 3,
  kLlocDesc = 4,
  kCycloDesc = 5,
};

/// Maps a `-k` value to its order; values outside 1..5 append.
inline SortKey sort_key_from(int32_t key) {
  return key >= 1 && key <= 5 ? static_cast<SortKey>(key) : SortKey::kAppend;
}

/// A list of owned records of type T. T must provide `name` (std::string) and
/// `int64_t metric(SortKey) const` for the descending keys.
template <typename T>
class RecordList {
 public:
  int32_t count() const { return static_cast<int32_t>(order_.size() + pending_.size()); }
  bool empty() const { return count() == 0; }

  /// Inserts `record` in the position the key's comparator gives it. Its
  /// place is decided by its values now, even if they change later.
  T& insert(SortKey key, std::unique_ptr<T> record) {
    T& ref = *record;
    if (key == SortKey::kAppend) {
      settle();
      if (index_valid_) index_.emplace(std::string_view(record->name), record.get());
      order_.push_back(std::move(record));
      if (order_.size() > 1) sorted_by_ = SortKey::kAppend;
      return ref;
    }
    if (!pending_.empty() && pending_key_ != key) settle();
    if (order_.size() <= 1 || sorted_by_ == key) {
      sorted_by_ = key;
      pending_key_ = key;
      int64_t metric = record->metric(key);
      pending_.push_back({metric, std::move(record)});
      return ref;
    }
    insert_by_walk(key, std::move(record));
    return ref;
  }

  /// The records head to tail. Reading settles the records inserted since
  /// the last read into their places, which is why the order is mutable.
  const std::vector<std::unique_ptr<T>>& records() const {
    settle();
    return order_;
  }

  /// The first record, head to tail, whose name equals `name`, or null.
  T* find(std::string_view name) {
    settle();
    if (!index_valid_) rebuild_index();
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : it->second;
  }

  /// Rebuilds the list as if every record were inserted again, head to tail,
  /// with the comparator of `key`.
  void resort(SortKey key) {
    settle();
    if (key == SortKey::kAppend) return;
    if (key == SortKey::kName && sorted_by_ == SortKey::kName) {
      // Inserted again head to tail, a list in name order keeps it, and each
      // run of equal names turns around: no sort is needed.
      reverse_equal_name_runs();
      return;
    }
    LargeVector<Keyed> keyed;
    keyed.reserve(order_.size());
    uint32_t n = static_cast<uint32_t>(order_.size());
    for (uint32_t i = 0; i < n; ++i) {
      // By name the later record goes first among equals; by a metric the earlier.
      uint32_t tie = key == SortKey::kName ? n - 1 - i : i;
      int64_t metric = order_[i]->metric(key);
      keyed.push_back(make_keyed(key, std::move(order_[i]), metric, tie));
    }
    sort_and_take(key, keyed);
    sorted_by_ = key;
  }

  /// Lets a long list be sorted on two threads when `threads` is more than one.
  void set_sort_threads(int threads) { sort_threads_ = threads; }

  /// Releases every record; the list ends empty.
  void clear() {
    order_.clear();
    pending_.clear();
    index_.clear();
    index_valid_ = true;
    sorted_by_ = SortKey::kAppend;
  }

 private:
  struct Pending {
    int64_t metric;  ///< the sort value when the record was inserted
    std::unique_ptr<T> record;
  };

  // A record with what it is sorted by: the first sixteen bytes of its name
  // (compared as two numbers), its metric, and a tie order. Plain data, so
  // the sort moves it cheaply; the record is owned again by sort_and_take.
  struct Keyed {
    uint64_t prefix, prefix2;
    std::string_view name;  ///< the record's name, read without going through the record
    int64_t metric;
    uint32_t tie;
    T* record;
  };

  // Eight bytes of `name` from `offset`, as a number that orders like the bytes.
  static uint64_t name_prefix(const std::string& name, size_t offset) {
    unsigned char bytes[8] = {};
    if (name.size() > offset) {
      memcpy(bytes, name.data() + offset, std::min<size_t>(8, name.size() - offset));
    }
    uint64_t prefix = 0;
    for (unsigned char b : bytes)
      prefix = (prefix << 8) | b;
    return prefix;
  }

  static Keyed make_keyed(SortKey key, std::unique_ptr<T> record, int64_t metric, uint32_t tie) {
    bool by_name = key == SortKey::kName;
    uint64_t prefix = by_name ? name_prefix(record->name, 0) : 0;
    uint64_t prefix2 = by_name ? name_prefix(record->name, 8) : 0;
    std::string_view name(record->name);
    return Keyed{prefix, prefix2, name, metric, tie, record.release()};
  }

  // Sorts `keyed` by the comparator of `key` and makes its order the list's.
  void sort_and_take(SortKey key, LargeVector<Keyed>& keyed) const {
    if (key == SortKey::kName) {
      sort_and_take(keyed, [](const Keyed& a, const Keyed& b) {
        if (a.prefix != b.prefix) return a.prefix < b.prefix;
        if (a.prefix2 != b.prefix2) return a.prefix2 < b.prefix2;
        int order = a.name.compare(b.name);
        return order != 0 ? order < 0 : a.tie < b.tie;
      });
    } else {
      sort_and_take(keyed, [](const Keyed& a, const Keyed& b) {
        return a.metric != b.metric ? a.metric > b.metric : a.tie < b.tie;
      });
    }
    index_valid_ = false;
  }

  // The tie order makes `less` a total order, so sorting the two halves of a
  // long array on two threads and merging them gives the one order there is.
  template <typename Less>
  void sort_and_take(LargeVector<Keyed>& keyed, Less less) const {
    Keyed* first = keyed.data();
    Keyed* last = first + keyed.size();
    Keyed* middle = last;
    if (sort_threads_ > 1 && keyed.size() >= kParallelSortSize) {
      Keyed* half = first + keyed.size() / 2;
      try {
        std::thread helper([=] { std::sort(half, last, less); });
        std::sort(first, half, less);
        helper.join();
        middle = half;
      } catch (const std::system_error&) {
        // No thread to be had: one sort of the whole array.
      }
    }
    if (middle == last) std::sort(first, last, less);
    order_.clear();
    order_.reserve(keyed.size());
    Keyed* a = first;
    Keyed* b = middle;
    while (a != middle && b != last)
      order_.emplace_back((less(*b, *a) ? b++ : a++)->record);
    for (; a != middle; ++a)
      order_.emplace_back(a->record);
    for (; b != last; ++b)
      order_.emplace_back(b->record);
  }

  void reverse_equal_name_runs() {
    size_t first = 0;
    for (size_t k = 1; k <= order_.size(); ++k) {
      if (k < order_.size() && order_[k]->name == order_[first]->name) continue;
      std::reverse(order_.begin() + static_cast<std::ptrdiff_t>(first),
                   order_.begin() + static_cast<std::ptrdiff_t>(k));
      first = k;
    }
    index_valid_ = false;
  }

  // Merges the pending records into the list, which is already in their
  // key's order: by name the pending records come first among equals (the
  // newest first); by a metric they come after the records already there.
  void settle() const {
    if (pending_.empty()) return;
    SortKey key = pending_key_;
    LargeVector<Keyed> keyed;
    keyed.reserve(order_.size() + pending_.size());
    uint32_t p = static_cast<uint32_t>(pending_.size());
    uint32_t s = static_cast<uint32_t>(order_.size());
    for (uint32_t i = 0; i < p; ++i) {
      uint32_t tie = key == SortKey::kName ? p - 1 - i : s + i;
      keyed.push_back(make_keyed(key, std::move(pending_[i].record), pending_[i].metric, tie));
    }
    for (uint32_t j = 0; j < s; ++j) {
      uint32_t tie = key == SortKey::kName ? p + j : j;
      int64_t metric = order_[j]->metric(key);
      keyed.push_back(make_keyed(key, std::move(order_[j]), metric, tie));
    }
    pending_.clear();
    sort_and_take(key, keyed);
    sorted_by_ = key;
  }

  // The literal insertion walk, for a list whose order does not follow the
  // key (after a re-sort or insertion by another key).
  void insert_by_walk(SortKey key, std::unique_ptr<T> record) {
    settle();
    int64_t metric = record->metric(key);
    auto goes_after = [&](const T& node) {
      if (key == SortKey::kName) return record->name.compare(node.name) > 0;
      return metric <= node.metric(key);
    };
    size_t pos = 0;
    while (pos < order_.size() && goes_after(*order_[pos]))
      ++pos;
    order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(pos), std::move(record));
    index_valid_ = false;
    sorted_by_ = SortKey::kAppend;  // no longer known to follow any key
  }

  void rebuild_index() {
    index_.clear();
    index_.reserve(order_.size());
    for (auto& r : order_)
      index_.emplace(std::string_view(r->name), r.get());
    index_valid_ = true;
  }

  // The order is settled lazily, also by const reads.
  mutable std::vector<std::unique_ptr<T>> order_;
  mutable LargeVector<Pending> pending_;
  SortKey pending_key_ = SortKey::kAppend;
  mutable SortKey sorted_by_ = SortKey::kAppend;
  std::unordered_map<std::string_view, T*> index_;  ///< names point into the records
  mutable bool index_valid_ = true;
  int sort_threads_ = 1;
  /// Fewer records are sorted on one thread: starting a thread costs more.
  static constexpr size_t kParallelSortSize = size_t{1} << 16;
};

/// A named entry: one owned text and two integers (file entries, macro names,
/// recorded notices).
struct NamedEntry {
  std::string name;
  int32_t first = 0;
  int32_t second = 0;
  int64_t metric(SortKey) const { return 0; }
};

using NamedList = RecordList<NamedEntry>;

/// Adds a named entry, by name when `sorted`, else at the end.
inline void add_named_entry(std::string_view text, int32_t first, int32_t second, NamedList& list,
                            bool sorted) {
  auto entry = std::make_unique<NamedEntry>();
  entry->name.assign(text.data(), text.size());
  entry->first = first;
  entry->second = second;
  list.insert(sorted ? SortKey::kName : SortKey::kAppend, std::move(entry));
}

}  // namespace kdl
