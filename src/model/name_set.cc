#include "model/name_set.h"

namespace kdl {

uint64_t NameSet::hash(std::string_view name) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (char c : name) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

namespace {

uint64_t slot_value(uint64_t h, uint32_t index) {
  return (h & 0xFFFFFFFF00000000ull) | index;
}

}  // namespace

size_t NameSet::find_slot(std::string_view name, uint64_t h) const {
  size_t mask = slots_.size() - 1;
  uint64_t tag = h & 0xFFFFFFFF00000000ull;
  for (size_t slot = h & mask;; slot = (slot + 1) & mask) {
    uint64_t value = slots_[slot];
    uint32_t entry = static_cast<uint32_t>(value);
    if (entry == 0) return slot;
    if ((value & 0xFFFFFFFF00000000ull) == tag && name_of(entries_[entry - 1]) == name) return slot;
  }
}

void NameSet::grow() {
  size_t size = slots_.empty() ? 1024 : slots_.size() * 2;
  slots_.assign(size, 0);
  size_t mask = size - 1;
  for (uint32_t i = 0; i < entries_.size(); ++i) {
    uint64_t h = hash(name_of(entries_[i]));
    size_t slot = h & mask;
    while (slots_[slot] != 0)
      slot = (slot + 1) & mask;
    slots_[slot] = slot_value(h, i + 1);
  }
}

void NameSet::add(std::string_view name, uint32_t value) {
  if ((entries_.size() + 1) * 2 > slots_.size()) grow();
  uint64_t h = hash(name);
  size_t slot = find_slot(name, h);
  if (slots_[slot] != 0) return;
  entries_.push_back(
      {static_cast<uint32_t>(chars_.size()), static_cast<uint32_t>(name.size()), value});
  chars_.insert(chars_.end(), name.begin(), name.end());
  slots_[slot] = slot_value(h, static_cast<uint32_t>(entries_.size()));
}

bool NameSet::contains(std::string_view name) const {
  if (slots_.empty()) return false;
  return slots_[find_slot(name, hash(name))] != 0;
}

bool NameSet::find(std::string_view name, uint32_t& value) const {
  if (slots_.empty()) return false;
  uint32_t entry = static_cast<uint32_t>(slots_[find_slot(name, hash(name))]);
  if (entry == 0) return false;
  value = entries_[entry - 1].value;
  return true;
}

void NameSet::clear() {
  chars_.clear();
  entries_.clear();
  slots_.clear();
}

}  // namespace kdl
