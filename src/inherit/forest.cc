#include "inherit/forest.h"

#include <algorithm>
#include <functional>
#include <queue>

#include "model/metric_record.h"

namespace kdl {

namespace {

constexpr size_t kMaxScopedName = 1023;  ///< a prefixed parent name fills at most one line buffer

bool ends_with_scope(std::string_view name) {
  return !name.empty() && (name.back() == ':' || name.back() == '.');
}

// Sibling order: by name, and among equal names the newer node first.
bool sibling_before(const InheritanceNode* x, const InheritanceNode* y) {
  int order = x->name.compare(y->name);
  return order != 0 ? order < 0 : x->order > y->order;
}

}  // namespace

bool InheritanceForest::precedes(const InheritanceNode* a, const InheritanceNode* b) {
  if (a == b) return false;
  const InheritanceNode* x = a;
  const InheritanceNode* y = b;
  while (x->depth > y->depth) {
    x = x->parent;
    if (x == b) return false;  // b is an ancestor of a
  }
  while (y->depth > x->depth) {
    y = y->parent;
    if (y == a) return true;  // a is an ancestor of b
  }
  while (x->parent != y->parent) {
    x = x->parent;
    y = y->parent;
  }
  return sibling_before(x, y);
}

InheritanceNode& InheritanceForest::make_node(std::string_view name, const std::string* file,
                                              int32_t line, InheritanceNode* parent) {
  InheritanceNode& node = nodes_.emplace_back();
  node.name.assign(name.data(), name.size());
  node.file = file;
  node.line = line;
  node.parent = parent;
  node.depth = parent != nullptr ? parent->depth + 1 : 0;
  node.order = static_cast<uint32_t>(nodes_.size());
  if (parent != nullptr) {
    parent->children.push_back(&node);
  } else {
    roots_.push_back(&node);
  }
  auto [it, added] = first_by_name_.try_emplace(std::string_view(node.name), &node);
  if (!added && precedes(&node, it->second)) it->second = &node;
  return node;
}

InheritanceNode* InheritanceForest::find(std::string_view name) const {
  auto it = first_by_name_.find(name);
  return it == first_by_name_.end() ? nullptr : it->second;
}

bool InheritanceForest::add_class(std::string_view name, const std::string* parent,
                                  const std::string* file, int32_t line) {
  if (parent == nullptr) {
    if (find(name) != nullptr || ends_with_scope(name)) return false;
    make_node(name, file, line, nullptr);
    return true;
  }
  if (InheritanceNode* found = find(*parent)) {
    make_node(name, file, line, found);
    return true;
  }
  add_lost(name, *parent, file, line);
  return false;
}

void InheritanceForest::add_lost(std::string_view name, std::string_view parent,
                                 const std::string* file, int32_t line) {
  if (!lost_names_.emplace(name).second) return;  // remembered with its first parent only
  LostChildEntry& entry = lost_.emplace_back();
  entry.name.assign(name.data(), name.size());
  entry.parent.assign(parent.data(), parent.size());
  entry.file = file;
  entry.line = line;
  entry.order = static_cast<uint32_t>(lost_.size());
  lost_removed_.push_back(false);
  ++lost_alive_;
}

// Indices of the entries still lost, by parent name, the newer first among
// equal parent names.
std::vector<uint32_t> InheritanceForest::lost_in_order() const {
  std::vector<uint32_t> order;
  order.reserve(lost_alive_);
  for (uint32_t i = 0; i < lost_.size(); ++i) {
    if (!lost_removed_[i]) order.push_back(i);
  }
  std::sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) {
    int by_parent = lost_[a].parent.compare(lost_[b].parent);
    return by_parent != 0 ? by_parent < 0 : a > b;
  });
  return order;
}

void InheritanceForest::remove_lost(uint32_t index) {
  lost_removed_[index] = true;
  lost_names_.erase(lost_[index].name);
  --lost_alive_;
}

InheritanceNode& InheritanceForest::attach_lost_child(uint32_t index, InheritanceNode& parent) {
  const LostChildEntry& entry = lost_[index];
  InheritanceNode& node = make_node(entry.name, entry.file, entry.line, &parent);
  remove_lost(index);
  return node;
}

// Passes over the lost list in its order, each attaching every entry whose
// parent is found when the pass reaches it, until a pass attaches nothing.
// Rather than visiting every entry in every pass, each entry waits on its
// parent's name: an entry is taken in the pass that first reaches it after
// a node of that name appeared, which is the pass a full visit would take it
// in. Gives the number attached.
int32_t InheritanceForest::attach_found_parents() {
  std::vector<uint32_t> list = lost_in_order();
  uint32_t count = static_cast<uint32_t>(list.size());
  std::priority_queue<uint32_t, std::vector<uint32_t>, std::greater<uint32_t>> this_pass;
  std::vector<uint32_t> next_pass;
  std::unordered_map<std::string_view, std::vector<uint32_t>> waiting;  ///< positions by parent
  for (uint32_t pos = 0; pos < count; ++pos) {
    const std::string& parent = lost_[list[pos]].parent;
    if (find(parent) != nullptr) {
      this_pass.push(pos);
    } else {
      waiting[parent].push_back(pos);
    }
  }
  int32_t attached = 0;
  for (uint32_t pass = 0; pass < count + 2 && lost_alive_ > 0; ++pass) {
    int32_t attached_now = 0;
    while (!this_pass.empty()) {
      uint32_t pos = this_pass.top();
      this_pass.pop();
      InheritanceNode* parent = find(lost_[list[pos]].parent);
      InheritanceNode& node = attach_lost_child(list[pos], *parent);
      ++attached_now;
      auto it = waiting.find(node.name);
      if (it == waiting.end()) continue;
      for (uint32_t waiter : it->second) {
        if (waiter > pos) {
          this_pass.push(waiter);  // still ahead in this pass
        } else {
          next_pass.push_back(waiter);
        }
      }
      waiting.erase(it);
    }
    if (attached_now == 0) break;
    attached += attached_now;
    for (uint32_t pos : next_pass)
      this_pass.push(pos);
    next_pass.clear();
  }
  return attached;
}

// Each remaining entry, in list order: its parent becomes a root (unless a
// node of that name exists or the name ends a scope) and the entry is placed
// under it. Gives the number placed.
int32_t InheritanceForest::root_missing_parents() {
  int32_t placed = 0;
  for (uint32_t index : lost_in_order()) {
    // A copy: placing the class looks its own name up in the lost list.
    LostChildEntry entry = lost_[index];
    add_class(entry.parent, nullptr, entry.file, entry.line);
    if (add_class(entry.name, &entry.parent, entry.file, entry.line)) {
      remove_lost(index);
      ++placed;
    }
  }
  return placed;
}

int32_t InheritanceForest::resolve_lost_children() {
  while (lost_alive_ > 0) {
    attach_found_parents();
    if (lost_alive_ == 0 || root_missing_parents() == 0) break;
  }
  return lost_alive_;
}

std::vector<InheritanceNode*> InheritanceForest::sorted_roots() const {
  std::vector<InheritanceNode*> roots = roots_;
  std::sort(roots.begin(), roots.end(), sibling_before);
  return roots;
}

void InheritanceForest::sort_children(InheritanceNode& node) {
  std::sort(node.children.begin(), node.children.end(), sibling_before);
}

std::vector<const LostChildEntry*> InheritanceForest::lost_children() const {
  std::vector<const LostChildEntry*> entries;
  for (uint32_t index : lost_in_order())
    entries.push_back(&lost_[index]);
  return entries;
}

std::vector<std::string> tree_parent_names(std::string_view class_name,
                                           std::string_view inheritance) {
  size_t scope = class_name.rfind(':');
  if (scope == std::string_view::npos) scope = class_name.rfind('.');
  std::string_view prefix =
      scope == std::string_view::npos ? std::string_view() : class_name.substr(0, scope + 1);

  std::vector<std::string_view> pieces;
  if (inheritance.find(',') == std::string_view::npos ||
      inheritance.find('<') != std::string_view::npos) {
    pieces.push_back(inheritance);
  } else {
    size_t start = 0;
    while (start < inheritance.size()) {
      size_t end = inheritance.find_first_of(" ,\t\r\n", start);
      if (end == std::string_view::npos) end = inheritance.size();
      if (end > start) pieces.push_back(inheritance.substr(start, end - start));
      start = end + 1;
    }
  }

  std::vector<std::string> parents;
  for (std::string_view piece : pieces) {
    if (!prefix.empty() && piece.find_first_of(":.") == std::string_view::npos) {
      std::string scoped(prefix);
      scoped.append(piece.data(), piece.size());
      if (scoped.size() > kMaxScopedName) scoped.resize(kMaxScopedName);
      parents.push_back(std::move(scoped));
    } else {
      parents.emplace_back(piece);
    }
  }
  return parents;
}

std::vector<std::string> build_inheritance_forest(
    const std::vector<std::unique_ptr<MetricRecord>>& classes, InheritanceForest& forest) {
  std::vector<std::string> duplicate_roots;
  for (const auto& record : classes) {
    const std::string& name = record->name;
    if (name.empty() || name[0] == ' ') continue;
    if (!record->has_inheritance) {
      if (forest.find(name) != nullptr) {
        duplicate_roots.push_back(name);
      } else {
        forest.add_class(name, nullptr, record->file_name, record->line);
      }
      continue;
    }
    for (const std::string& parent : tree_parent_names(name, record->inheritance))
      forest.add_class(name, &parent, record->file_name, record->line);
  }
  return duplicate_roots;
}

}  // namespace kdl
