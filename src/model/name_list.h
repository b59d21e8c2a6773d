// A list of names kept one after another in one buffer: a file's #define
// names, which come by the hundred thousand in register headers, without an
// allocation per name.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "utils/large_memory.h"

namespace kdl {

/// Names in the order they were added; repeats are kept.
class NameList {
 public:
  void add(std::string_view name) {
    text_.insert(text_.end(), name.begin(), name.end());
    ends_.push_back(static_cast<uint32_t>(text_.size()));
  }
  size_t size() const { return ends_.size(); }
  std::string_view operator[](size_t k) const {
    uint32_t begin = k == 0 ? 0 : ends_[k - 1];
    return std::string_view(text_.data() + begin, ends_[k] - begin);
  }
  /// Makes room at once for the names of `bytes` bytes of a file: they are
  /// shorter than the text, and each takes a "#define" line of its own. (A
  /// register header's list would otherwise be copied at every doubling; the
  /// room not written to is never touched.)
  void reserve_for_text(size_t bytes) {
    text_.reserve(bytes);
    ends_.reserve(bytes / 9 + 1);
  }
  void clear() {
    text_.clear();
    ends_.clear();
  }
  /// Gives back the memory of a long list.
  void release() {
    LargeVector<char>().swap(text_);
    LargeVector<uint32_t>().swap(ends_);
  }
  size_t capacity_bytes() const { return text_.capacity() + ends_.capacity() * sizeof(uint32_t); }

 private:
  LargeVector<char> text_;
  LargeVector<uint32_t> ends_;
};

}  // namespace kdl
