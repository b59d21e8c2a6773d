// The class inheritance forest: every class placed under each of its bases,
// classes whose base is missing kept as lost children until it appears.
//
// Children and roots are ordered by name, a newer node going before older
// nodes of the same name. A class is attached under the first node of its
// base's name in that pre-order. The forest keeps, for every name, that first
// node, so a lookup is one hash probe rather than a walk of the forest; nodes
// are only ever added, which never changes the order of the nodes already
// there, so one comparison per added node keeps the index exact.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kdl {

struct MetricRecord;

/// One placement of a class in the forest.
struct InheritanceNode {
  std::string name;                        ///< as placed, possibly with a scope prefix
  const std::string* file = nullptr;       ///< file in which the class was found
  int32_t depth = 0;                       ///< 0 for a root, the parent's depth + 1 otherwise
  int32_t line = 0;                        ///< line at which the class was found
  InheritanceNode* parent = nullptr;       ///< none for a root
  uint32_t order = 0;                      ///< creation order, for ties of equal names
  std::vector<InheritanceNode*> children;  ///< direct children, in creation order
};

/// A class whose parent was not in the forest when the class was placed.
struct LostChildEntry {
  std::string name;
  std::string parent;  ///< the parent name that was looked for
  const std::string* file = nullptr;
  int32_t line = 0;
  uint32_t order = 0;  ///< creation order, for ties of equal parent names
};

class InheritanceForest {
 public:
  /// Places class `name` under `parent` (or as a root when `parent` is null).
  /// A class whose parent is missing becomes a lost child, unless one of that
  /// name is already lost. True when the class was placed.
  bool add_class(std::string_view name, const std::string* parent, const std::string* file,
                 int32_t line);

  /// The first node named `name` in pre-order, or null.
  InheritanceNode* find(std::string_view name) const;

  /// Attaches lost children whose parents have appeared, pass after pass;
  /// then roots the missing parents and attaches their children. Gives the
  /// number of lost children that could not be placed.
  int32_t resolve_lost_children();

  /// The roots in name order.
  std::vector<InheritanceNode*> sorted_roots() const;
  /// Orders `node`'s children by name for printing.
  static void sort_children(InheritanceNode& node);

  /// The lost children still unplaced, in order of parent name.
  std::vector<const LostChildEntry*> lost_children() const;
  int32_t lost_count() const { return lost_alive_; }

  /// Whether `a` comes before `b` in pre-order.
  static bool precedes(const InheritanceNode* a, const InheritanceNode* b);

 private:
  InheritanceNode& make_node(std::string_view name, const std::string* file, int32_t line,
                             InheritanceNode* parent);
  void add_lost(std::string_view name, std::string_view parent, const std::string* file,
                int32_t line);
  std::vector<uint32_t> lost_in_order() const;
  void remove_lost(uint32_t index);
  InheritanceNode& attach_lost_child(uint32_t index, InheritanceNode& parent);
  int32_t attach_found_parents();
  int32_t root_missing_parents();

  std::deque<InheritanceNode> nodes_;  ///< stable addresses; freed together
  std::vector<InheritanceNode*> roots_;
  std::unordered_map<std::string_view, InheritanceNode*> first_by_name_;  ///< keys in the nodes

  std::vector<LostChildEntry> lost_;  ///< in creation order
  std::vector<bool> lost_removed_;
  std::unordered_set<std::string> lost_names_;  ///< names of the entries still lost
  int32_t lost_alive_ = 0;
};

/// The parent names a class is placed under: the base list whole when it
/// holds no comma or holds a "<", else its pieces between blanks and commas;
/// a name without a scope takes the class's own scope prefix (up to its last
/// ':', or else its last '.').
std::vector<std::string> tree_parent_names(std::string_view class_name,
                                           std::string_view inheritance);

/// Places the classes of `classes`, in their list order, into `forest`.
/// Gives the names of the classes without a base that were already in the
/// forest (duplicate roots, left out), in the order met.
std::vector<std::string> build_inheritance_forest(
    const std::vector<std::unique_ptr<MetricRecord>>& classes, InheritanceForest& forest);

}  // namespace kdl
