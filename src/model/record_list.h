// The one list type of the program: records kept in an order chosen by a
// comparator as they are inserted, re-sortable by a new key, searchable by name.
//
// Ordered insertion behaves exactly like a linear walk that inserts each new
// record before the first node it does not sort after: by name a new record
// goes before existing records of the same name; by a metric (descending) it
// goes after existing records of the same value. The list reproduces that
// order with a stable sort done lazily when it is next read, so building a
// list of n records costs O(n log n) rather than O(n^2).
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

  /// Inserts `record` in the position the key's comparator gives it.
  T& insert(SortKey key, std::unique_ptr<T> record) {
    T& ref = *record;
    if (key == SortKey::kAppend) {
      settle();
      append_indexed(std::move(record));
      if (order_.size() > 1) sorted_by_ = SortKey::kAppend;
      return ref;
    }
    if (!pending_.empty() && pending_key_ != key) settle();
    if (order_.size() <= 1 || sorted_by_ == key) {
      sorted_by_ = key;
      pending_key_ = key;
      pending_.push_back(std::move(record));
      return ref;
    }
    insert_by_walk(key, std::move(record));
    return ref;
  }

  /// The records head to tail.
  const std::vector<std::unique_ptr<T>>& records() {
    settle();
    return order_;
  }

  /// The first record, head to tail, whose name equals `name`, or null.
  T* find(std::string_view name) {
    settle();
    if (!index_valid_) rebuild_index();
    auto it = index_.find(std::string(name));
    return it == index_.end() ? nullptr : it->second;
  }

  /// Rebuilds the list as if every record were inserted again, head to tail,
  /// with the comparator of `key`.
  void resort(SortKey key) {
    settle();
    if (key == SortKey::kAppend) return;
    if (key == SortKey::kName) std::reverse(order_.begin(), order_.end());
    stable_sort_by(key, order_);
    sorted_by_ = key;
    index_valid_ = false;
  }

  /// Releases every record; the list ends empty.
  void clear() {
    order_.clear();
    pending_.clear();
    index_.clear();
    index_valid_ = true;
    sorted_by_ = SortKey::kAppend;
  }

 private:
  static void stable_sort_by(SortKey key, std::vector<std::unique_ptr<T>>& items) {
    if (key == SortKey::kName) {
      std::stable_sort(items.begin(), items.end(),
                       [](const std::unique_ptr<T>& a, const std::unique_ptr<T>& b) {
                         return a->name < b->name;
                       });
    } else {
      std::stable_sort(items.begin(), items.end(),
                       [key](const std::unique_ptr<T>& a, const std::unique_ptr<T>& b) {
                         return a->metric(key) > b->metric(key);
                       });
    }
  }

  // Merges the pending records into a list already sorted by their key.
  void settle() {
    if (pending_.empty()) return;
    std::vector<std::unique_ptr<T>> merged;
    merged.reserve(order_.size() + pending_.size());
    if (pending_key_ == SortKey::kName) {
      // Newest first among equal names, and before the records already there.
      for (auto it = pending_.rbegin(); it != pending_.rend(); ++it)
        merged.push_back(std::move(*it));
      for (auto& r : order_)
        merged.push_back(std::move(r));
    } else {
      // Equal values keep their order of insertion, after the records already there.
      for (auto& r : order_)
        merged.push_back(std::move(r));
      for (auto& r : pending_)
        merged.push_back(std::move(r));
    }
    stable_sort_by(pending_key_, merged);
    order_ = std::move(merged);
    pending_.clear();
    sorted_by_ = pending_key_;
    index_valid_ = false;
  }

  // The literal insertion walk, for a list whose current order does not follow
  // the key (only after a re-sort by another key).
  void insert_by_walk(SortKey key, std::unique_ptr<T> record) {
    settle();
    auto goes_after = [&](const T& node) {
      if (key == SortKey::kName) return record->name.compare(node.name) > 0;
      return record->metric(key) <= node.metric(key);
    };
    size_t pos = 0;
    while (pos < order_.size() && goes_after(*order_[pos]))
      ++pos;
    order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(pos), std::move(record));
    index_valid_ = false;
  }

  void append_indexed(std::unique_ptr<T> record) {
    if (index_valid_) index_.emplace(record->name, record.get());
    order_.push_back(std::move(record));
  }

  void rebuild_index() {
    index_.clear();
    for (auto& r : order_)
      index_.emplace(r->name, r.get());
    index_valid_ = true;
  }

  std::vector<std::unique_ptr<T>> order_;
  std::vector<std::unique_ptr<T>> pending_;
  SortKey pending_key_ = SortKey::kAppend;
  SortKey sorted_by_ = SortKey::kAppend;
  std::unordered_map<std::string, T*> index_;
  bool index_valid_ = true;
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
