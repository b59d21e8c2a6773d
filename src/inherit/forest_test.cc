/*
 * Checks the inheritance forest in two ways: against trees written out by hand, and against
 * LiteralForest, a small model that follows the same placement rules by brute force. Declarations
 * become records, build_inheritance_forest places them, resolve_lost_children deals with classes
 * whose base was missing, and render turns the result into lines to compare. That order matters,
 * because before the resolve step a class declared ahead of its base is still among the lost. The
 * splitting of base lists is tested by itself through tree_parent_names. A last test builds chains
 * of 100,000 classes in both directions.
 */
#include "inherit/forest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "analysis/scan_fixture.h"
#include "model/metric_record.h"

namespace kdl {
namespace {

/// A class record as the tree reads it: a name and a base list, if any.
struct ClassDecl {
  std::string name;
  // Not owned: the text must outlive the declaration, as literals do and as the name list in the
  // long-chain test does.
  const char* inheritance;  ///< null: no base list
};

using Classes = std::vector<std::unique_ptr<MetricRecord>>;

// Records in list order; a record's line is its position from 1.
Classes records(const std::vector<ClassDecl>& decls) {
  Classes out;
  for (const ClassDecl& decl : decls) {
    auto r = std::make_unique<MetricRecord>();
    r->name = decl.name;
    // The flag is kept apart from the text, so a class with no base list differs from one whose
    // list is empty.
    r->has_inheritance = decl.inheritance != nullptr;
    if (decl.inheritance != nullptr) r->inheritance = decl.inheritance;
    r->line = static_cast<int32_t>(out.size()) + 1;
    out.push_back(std::move(r));
  }
  return out;
}

// The forest in pre-order, one "<indent>name @line" per node, then the
// unplaced lost children as "lost name <- parent".
std::vector<std::string> render(InheritanceForest& forest) {
  std::vector<std::string> out;
  std::vector<InheritanceNode*> roots = forest.sorted_roots();
  // Reversed, so that the first root in name order is on top of the stack and is popped first.
  std::vector<InheritanceNode*> stack(roots.rbegin(), roots.rend());
  while (!stack.empty()) {
    InheritanceNode* node = stack.back();
    stack.pop_back();
    out.push_back(std::string(2 * node->depth, ' ') + node->name + " @" +
                  std::to_string(node->line));
    // Children are held in creation order until sorted, so this has to come before they are
    // pushed. It reorders the node's own list, which is why the forest is not const here.
    InheritanceForest::sort_children(*node);
    stack.insert(stack.end(), node->children.rbegin(), node->children.rend());
  }
  for (const LostChildEntry* entry : forest.lost_children())
    out.push_back("lost " + entry->name + " <- " + entry->parent);
  return out;
}

// One hand-written tree: the declarations, the lines render must give, and the names
// build_inheritance_forest must report as duplicate roots.
struct TreeCase {
  const char* name;
  std::vector<ClassDecl> classes;
  std::vector<std::string> forest;
  std::vector<std::string> duplicate_roots;
};

const TreeCase kTreeCases[] = {
    {"no class", {}, {}, {}},
    {"class without a declared base", {{"B", "A"}}, {"A @1", "  B @1"}, {}},
    {"two declared bases",
     {{"A", nullptr}, {"B", nullptr}, {"C", "A, B"}},
     {"A @1", "  C @3", "B @2", "  C @3"},
     {}},
    {"three bases split at blanks and commas",
     {{"C", nullptr}, {"B", nullptr}, {"A", nullptr}, {"D", "A, B,C"}},
     {"A @3", "  D @4", "B @2", "  D @4", "C @1", "  D @4"},
     {}},
    {"a template base with a comma is one parent",
     {{"W", "Holder<int, long>"}},
     {"Holder<int, long> @1", "  W @1"},
     {}},
    {"a duplicate root is left out",
     {{"A", nullptr}, {"A", nullptr}, {"B", "A"}},
     {"A @1", "  B @3"},
     {"A"}},
    {"a base declared after its child", {{"B", "A"}, {"A", nullptr}}, {"A @2", "  B @1"}, {}},
    {"a lost child resolved in a later pass",
     {{"X", "Y"}, {"Y", "Z"}, {"Z", nullptr}},
     {"Z @3", "  Y @2", "    X @1"},
     {}},
    {"a class is attached under the first node of its base in pre-order",
     {{"A", nullptr}, {"B", nullptr}, {"C", "B, A"}, {"D", "C"}},
     {"A @1", "  C @3", "    D @4", "B @2", "  C @3"},
     {}},
    {"children and roots in name order, by character code",
     {{"b", nullptr}, {"B", nullptr}, {"a1", "B"}, {"Z9", "B"}, {"_x", "B"}},
     {"B @2", "  Z9 @4", "  _x @5", "  a1 @3", "b @1"},
     {}},
    {"a qualified class takes its scope for an unqualified base",
     {{"ns::Derived", "Base"}, {"ns::Other", "other::Base"}, {"a.b.C", "D"}},
     {"a.b.D @3", "  a.b.C @3", "ns::Base @1", "  ns::Derived @1", "other::Base @2",
      "  ns::Other @2"},
     {}},
    {"a parent ending a scope is never found",
     {{"L", "Gone:"}, {"M", "Gone."}},
     {"lost M <- Gone.", "lost L <- Gone:"},
     {}},
    {"two missing bases are remembered with the first", {{"C", "P, Q"}}, {"P @1", "  C @1"}, {}},
    {"names beginning with a space are ignored", {{" odd", nullptr}, {" odd2", "A"}}, {}, {}},
    {"a cycle of two classes", {{"A", "B"}, {"B", "A"}}, {"A @2", "  B @2", "    A @1"}, {}},
    {"a class deriving from itself", {{"S", "S"}}, {"S @1", "  S @1"}, {}},
};

// GoogleTest finds this overload through the argument's namespace and shows the case name on
// failure instead of the raw bytes of the struct.
void PrintTo(const TreeCase& c, std::ostream* os) {
  *os << c.name;
}

class TreeBuild : public ::testing::TestWithParam<TreeCase> {};

TEST_P(TreeBuild, PlacesEveryClass) {
  const TreeCase& c = GetParam();
  Classes classes = records(c.classes);
  InheritanceForest forest;
  std::vector<std::string> duplicates = build_inheritance_forest(classes, forest);
  // Needed even where every base was declared: without it a class listed before its base would
  // still be lost, and bases declared nowhere would have no root.
  forest.resolve_lost_children();
  EXPECT_EQ(c.forest, render(forest));
  EXPECT_EQ(c.duplicate_roots, duplicates);
}

INSTANTIATE_TEST_SUITE_P(Inheritance, TreeBuild, ::testing::ValuesIn(kTreeCases),
                         CaseName<TreeCase>);

struct ParentCase {
  const char* name;
  const char* class_name;
  const char* inheritance;
  std::vector<std::string> parents;
};

// The prefix is cut after the last ':' if there is one, so for a.b::C it is "a.b::" and base D
// becomes a.b::D. A "<" keeps the list whole in spite of its comma, and the scope is still added
// in front: n::C with T<A, B> gives n::T<A, B>.
const ParentCase kParentCases[] = {
    {"plain", "Derived", "Base", {"Base"}},
    {"scope prefix", "ns::Derived", "Base", {"ns::Base"}},
    {"qualified base kept", "ns::Derived", "other::Base", {"other::Base"}},
    {"dotted base kept", "ns::Derived", "pkg.Base", {"pkg.Base"}},
    {"java package", "java.util.ArrayList", "AbstractList", {"java.util.AbstractList"}},
    {"last colon wins over dots", "a.b::C", "D", {"a.b::D"}},
    {"split list", "n::C", "A, x::B", {"n::A", "x::B"}},
    {"template text whole", "n::C", "T<A, B>", {"n::T<A, B>"}},
    {"no comma keeps blanks", "C", "virtual Base", {"virtual Base"}},
    {"comma splits blanks too", "C", "virtual A, B", {"virtual", "A", "B"}},
    {"empty pieces skipped", "C", " A,,\tB\r\n", {"A", "B"}},
};

void PrintTo(const ParentCase& c, std::ostream* os) {
  *os << c.name;
}

class TreeParents : public ::testing::TestWithParam<ParentCase> {};

TEST_P(TreeParents, Names) {
  const ParentCase& c = GetParam();
  EXPECT_EQ(c.parents, tree_parent_names(c.class_name, c.inheritance));
}

INSTANTIATE_TEST_SUITE_P(Inheritance, TreeParents, ::testing::ValuesIn(kParentCases),
                         CaseName<ParentCase>);

// Scope, "::" and "Base" would make 1020 + 2 + 4 = 1026 characters; the expected 1023 shows that a
// parent name is cut to that length.
TEST(TreeParents, ScopedNameFillsOneLineBuffer) {
  std::string scope(1020, 'n');
  scope += "::C";
  std::vector<std::string> parents = tree_parent_names(scope, "Base");
  ASSERT_EQ(1u, parents.size());
  EXPECT_EQ(1023u, parents[0].size());
}

// The placement rules as plainly stated: ordered child lists, a pre-order
// walk of the whole forest for every lookup, and full passes over the lost
// list. Slow, and the measure of the indexed forest.
class LiteralForest {
 public:
  bool has(const std::string& name) const { return find(name) != nullptr; }

  // Mirrors add_class: true only when a node was made. A root is refused if the name is anywhere
  // in the forest or ends a scope. A child is refused only for want of its parent, so a name such
  // as "F:" can still be placed under a base.
  bool add(const std::string& name, const std::string* parent, int line) {
    if (parent == nullptr) {
      if (find(name) != nullptr || ends_scope(name)) return false;
      insert_by_name(roots_, node(name, 0, line));
      return true;
    }
    if (Node* found = find(*parent)) {
      insert_by_name(found->children, node(name, found->depth + 1, line));
      return true;
    }
    // A class is lost once at most, whatever parent it looks for, so of two missing bases the
    // first is kept.
    for (const Lost& entry : lost_) {
      if (entry.name == name) return false;
    }
    // Stops at the first parent name that is not smaller, so a newer entry goes before older ones
    // with the same parent.
    size_t pos = 0;
    while (pos < lost_.size() && *parent > lost_[pos].parent)
      ++pos;
    lost_.insert(lost_.begin() + static_cast<std::ptrdiff_t>(pos), Lost{name, *parent, line});
    return false;
  }

  // Alternates two steps: attach whatever has a parent by now, then make roots of the missing
  // parents. It starts over after the second step because a class placed there may be the parent
  // of an entry skipped earlier in it.
  void resolve() {
    while (!lost_.empty()) {
      size_t n = lost_.size();
      for (size_t pass = 0; pass < n + 2 && !lost_.empty(); ++pass) {
        size_t removed = 0;
        // The index stays put after an erase, since the next entry has moved into its place. A
        // class attached early in a pass can already serve as parent to entries later in the same
        // pass.
        for (size_t i = 0; i < lost_.size();) {
          if (Node* parent = find(lost_[i].parent)) {
            insert_by_name(parent->children, node(lost_[i].name, parent->depth + 1, lost_[i].line));
            lost_.erase(lost_.begin() + static_cast<std::ptrdiff_t>(i));
            ++removed;
          } else {
            ++i;
          }
        }
        if (removed == 0) break;
      }
      if (lost_.empty()) break;
      size_t placed = 0;
      for (size_t i = 0; i < lost_.size();) {
        Lost entry = lost_[i];
        // The result is ignored on purpose: false may mean that the parent has since been placed,
        // and the next call then finds it. A new root takes the line of the child that asked for
        // it.
        add(entry.parent, nullptr, entry.line);
        // The entry is still in the list during this call, so if the parent is missing, add meets
        // the entry's own name and returns false without listing it again.
        if (add(entry.name, &entry.parent, entry.line)) {
          lost_.erase(lost_.begin() + static_cast<std::ptrdiff_t>(i));
          ++placed;
        } else {
          ++i;
        }
      }
      // Nothing placed means that each remaining parent is absent and ends in ':' or '.', so
      // further rounds would change nothing.
      if (placed == 0) break;
    }
  }

  std::vector<std::string> render() const {
    std::vector<std::string> out;
    std::function<void(const Node&)> walk = [&](const Node& n) {
      out.push_back(std::string(2 * n.depth, ' ') + n.name + " @" + std::to_string(n.line));
      for (const auto& child : n.children)
        walk(*child);
    };
    for (const auto& root : roots_)
      walk(*root);
    for (const Lost& entry : lost_)
      out.push_back("lost " + entry.name + " <- " + entry.parent);
    return out;
  }

 private:
  struct Node {
    std::string name;
    int depth, line;
    // Held by pointer, so a Node* from find stays valid while insertions shift the list.
    std::vector<std::unique_ptr<Node>> children;
  };
  struct Lost {
    std::string name, parent;
    int line;
  };

  static bool ends_scope(const std::string& name) {
    return !name.empty() && (name.back() == ':' || name.back() == '.');
  }
  static std::unique_ptr<Node> node(const std::string& name, int depth, int line) {
    auto n = std::make_unique<Node>();
    n->name = name;
    n->depth = depth;
    n->line = line;
    return n;
  }
  // Keeps the list sorted with newer nodes ahead of older equals: adding C to A, C puts it at
  // position 1, before the old C.
  static void insert_by_name(std::vector<std::unique_ptr<Node>>& list, std::unique_ptr<Node> n) {
    size_t pos = 0;
    while (pos < list.size() && n->name > list[pos]->name)
      ++pos;
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(pos), std::move(n));
  }
  // Tests a node before its subtree and the subtree before the next sibling, which makes the
  // result the first match in pre-order.
  Node* find_in(const std::vector<std::unique_ptr<Node>>& list, const std::string& name) const {
    for (const auto& n : list) {
      if (n->name == name) return n.get();
      if (Node* below = find_in(n->children, name)) return below;
    }
    return nullptr;
  }
  Node* find(const std::string& name) const { return find_in(roots_, name); }

  std::vector<std::unique_ptr<Node>> roots_;
  std::vector<Lost> lost_;
};

// Uses tree_parent_names itself, so the comparison is about placement; the splitting has its own
// cases above.
std::vector<std::string> literal_build(const std::vector<ClassDecl>& decls,
                                       std::vector<std::string>& duplicates) {
  LiteralForest forest;
  int line = 0;
  for (const ClassDecl& decl : decls) {
    // Counted before the skip below, so that line numbers agree with those from records().
    ++line;
    if (decl.name.empty() || decl.name[0] == ' ') continue;
    if (decl.inheritance == nullptr) {
      // Asked before adding, because add also refuses names that end a scope, and those are
      // dropped without being reported as duplicates.
      if (forest.has(decl.name)) {
        duplicates.push_back(decl.name);
      } else {
        forest.add(decl.name, nullptr, line);
      }
      continue;
    }
    for (const std::string& parent : tree_parent_names(decl.name, decl.inheritance))
      forest.add(decl.name, &parent, line);
  }
  forest.resolve();
  return forest.render();
}

// Small name sets make duplicates, cycles, several bases, scopes and lost
// children common; the indexed forest must place every class where the
// plain rules place it.
TEST(TreeBuild, AgreesWithThePlainRulesOnRandomClassSets) {
  const char* const kNames[] = {"A", "B", "C", "D", "E", "ns::A", "ns::B", "x.A", "F:"};
  const char* const kBases[] = {"A",        "B",       "C",        "D",     "E",
                                "F",        "ns::A",   "other::B", "A, B",  "C, D, A",
                                "B, ns::A", "T<A, B>", "E, x.A",   "Gone:", "ns::B, C"};
  // The seed is fixed and the generator's raw output is used with %, so the same rounds come up
  // with any standard library and a failing round can be repeated by its number.
  std::mt19937 random(12);
  for (int round = 0; round < 3000; ++round) {
    std::vector<ClassDecl> decls;
    int count = 1 + static_cast<int>(random() % 12);
    for (int i = 0; i < count; ++i) {
      const char* name = kNames[random() % std::size(kNames)];
      const char* base = random() % 4 == 0 ? nullptr : kBases[random() % std::size(kBases)];
      decls.push_back({name, base});
    }
    std::vector<std::string> want_duplicates;
    std::vector<std::string> want = literal_build(decls, want_duplicates);

    Classes classes = records(decls);
    InheritanceForest forest;
    std::vector<std::string> duplicates = build_inheritance_forest(classes, forest);
    forest.resolve_lost_children();
    std::string shown;
    for (const ClassDecl& s : decls)
      shown += s.name + " : " + (s.inheritance != nullptr ? s.inheritance : "-") + "; ";
    ASSERT_EQ(want, render(forest)) << "round " << round << ": " << shown;
    ASSERT_EQ(want_duplicates, duplicates) << "round " << round << ": " << shown;
  }
}

// Chains long enough that a recursive walk or a pass per level would not
// finish: derived classes listed first leave every class but the last lost.
TEST(TreeBuild, LongChainsInEitherOrder) {
  constexpr int kLength = 100000;
  for (bool base_first : {true, false}) {
    // Filled completely before any declaration points into it: growing the vector would move the
    // strings and leave those pointers dangling.
    std::vector<std::string> names;
    for (int i = 0; i < kLength; ++i)
      names.push_back("C" + std::to_string(i));
    std::vector<ClassDecl> decls;
    for (int i = 0; i < kLength; ++i) {
      // With the base last, i = 0 gives C99999 and the final i gives C0, the only class without a
      // base.
      int k = base_first ? i : kLength - 1 - i;
      decls.push_back({names[k], k == 0 ? nullptr : names[k - 1].c_str()});
    }
    Classes classes = records(decls);
    InheritanceForest forest;
    build_inheritance_forest(classes, forest);
    EXPECT_EQ(0, forest.resolve_lost_children());
    InheritanceNode* last = forest.find(names.back());
    ASSERT_NE(nullptr, last);
    EXPECT_EQ(kLength - 1, last->depth);
    // A single root shows that no link of the chain was rooted as a missing parent on the way.
    EXPECT_EQ(1u, forest.sorted_roots().size());
  }
}

}  // namespace
}  // namespace kdl
