/*
 * Checks the order a record list gives under its sort keys, first with small hand-worked cases and
 * then against a model. The model is a plain std::list kept in order by a literal head-to-tail
 * walk, so that the real list can be compared with it id by id. Each record carries its id in the
 * line field, which lets a test tell apart records whose names or metrics are equal. The
 * randomized tests feed the same records to both sides, and a further test compares two real lists
 * that differ in their thread setting.
 */
#include "model/record_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <list>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/metric_record.h"

namespace kdl {
namespace {

// `line` serves as the identity of a record in these tests.
std::unique_ptr<MetricRecord> record(int id, std::string name, int loc = 0, int eloc = 0,
                                     int lloc = 0, int cyclo = 0) {
  auto r = std::make_unique<MetricRecord>();
  r->line = id;
  r->name = std::move(name);
  r->metrics.loc = loc;
  r->metrics.eloc = eloc;
  r->metrics.lloc = lloc;
  r->metrics.cyclo = cyclo;
  return r;
}

std::vector<int> ids(EntityList& list) {
  std::vector<int> out;
  for (const auto& r : list.records())
    out.push_back(r->line);
  return out;
}

using Ids = std::vector<int>;

TEST(RecordList, ByNameNewRecordGoesBeforeEqualNames) {
  EntityList list;
  // Ids 1 and 2 give {2, 1}. Record 3 passes "a" and stops at the equal "b" of record 1, giving
  // {2, 3, 1}. Record 4 goes to the tail, and record 5 stops at record 3, the first "b".
  list.insert(SortKey::kName, record(1, "b"));
  list.insert(SortKey::kName, record(2, "a"));
  list.insert(SortKey::kName, record(3, "b"));
  list.insert(SortKey::kName, record(4, "c"));
  list.insert(SortKey::kName, record(5, "b"));
  EXPECT_EQ((Ids{2, 5, 3, 1, 4}), ids(list));
  EXPECT_EQ(5, list.count());
}

TEST(RecordList, NamesCompareByCharacterCode) {
  EntityList list;
  // The escape \xe9 ends before 't' because 't' is no hex digit. Where char is signed, 0xE9 is
  // negative, so a comparison of plain char values would put id 7 first instead of last.
  const char* names[] = {"apple", "Zebra", "a9a", "a1z", "_x", "A", "\xe9t\xe9", "~"};
  int id = 0;
  for (const char* n : names)
    list.insert(SortKey::kName, record(++id, n));
  // 'A' 65 < 'Z' 90 < '_' 95 < 'a' 97 < '~' 126 < 0xE9 233; "a1z" < "a9a" < "apple".
  EXPECT_EQ((Ids{6, 2, 5, 4, 3, 1, 8, 7}), ids(list));
}

TEST(RecordList, ByDescendingMetricEqualValuesKeepInsertionOrder) {
  struct Row {
    SortKey key;
    int values[5];
  };
  // The same values on each metric in turn: 5, 3, 5, 7, 3.
  const Row rows[] = {
      {SortKey::kLocDesc, {5, 3, 5, 7, 3}},
      {SortKey::kElocDesc, {5, 3, 5, 7, 3}},
      {SortKey::kLlocDesc, {5, 3, 5, 7, 3}},
      {SortKey::kCycloDesc, {5, 3, 5, 7, 3}},
  };
  for (const Row& row : rows) {
    EntityList list;
    for (int i = 0; i < 5; ++i) {
      int v = row.values[i];
      // Each row must fail if the list reads the wrong field. Sorting by 100 - v would give {2, 5,
      // 1, 3, 4}, by i {5, 4, 3, 2, 1}, and by -i or the constant 9 {1, 2, 3, 4, 5}; none of these
      // is the expected order.
      int loc = row.key == SortKey::kLocDesc ? v : 100 - v;  // other metrics disagree
      int eloc = row.key == SortKey::kElocDesc ? v : i;
      int lloc = row.key == SortKey::kLlocDesc ? v : -i;
      int cyclo = row.key == SortKey::kCycloDesc ? v : 9;
      list.insert(row.key, record(i + 1, "f", loc, eloc, lloc, cyclo));
    }
    EXPECT_EQ((Ids{4, 1, 3, 2, 5}), ids(list)) << static_cast<int>(row.key);
  }
}

TEST(RecordList, AppendKeepsInsertionOrder) {
  EntityList list;
  list.insert(SortKey::kAppend, record(1, "z", 1));
  list.insert(SortKey::kAppend, record(2, "a", 9));
  list.insert(SortKey::kAppend, record(3, "m", 5));
  EXPECT_EQ((Ids{1, 2, 3}), ids(list));
  // Numbers on both sides of the range 1 to 5 fall back to kAppend, while 5 is still a sorting
  // key.
  EXPECT_EQ(sort_key_from(0), SortKey::kAppend);
  EXPECT_EQ(sort_key_from(6), SortKey::kAppend);
  EXPECT_EQ(sort_key_from(-1), SortKey::kAppend);
  EXPECT_EQ(sort_key_from(5), SortKey::kCycloDesc);
}

TEST(RecordList, ResortByNameReversesEqualNamesAndByMetricKeepsThem) {
  EntityList list;
  list.insert(SortKey::kName, record(1, "b", 9));
  list.insert(SortKey::kName, record(2, "a", 5));
  list.insert(SortKey::kName, record(3, "b", 5));
  list.insert(SortKey::kName, record(4, "c", 5));
  ASSERT_EQ((Ids{2, 3, 1, 4}), ids(list));
  // The records are reinserted from head to tail, so record 1 arrives after record 3 and lands
  // before it. Each further sort by name flips equal names again.
  list.resort(SortKey::kName);
  EXPECT_EQ((Ids{2, 1, 3, 4}), ids(list));
  // Coming from {2, 1, 3, 4}, record 1 with loc 9 moves to the front, and records 2, 3 and 4, all
  // with loc 5, keep their relative order.
  list.resort(SortKey::kLocDesc);
  EXPECT_EQ((Ids{1, 2, 3, 4}), ids(list));
  list.resort(SortKey::kAppend);  // no sorting at all
  EXPECT_EQ((Ids{1, 2, 3, 4}), ids(list));
  list.resort(SortKey::kName);
  EXPECT_EQ((Ids{2, 3, 1, 4}), ids(list));
}

TEST(RecordList, ClassesOfOneNameComeOutInReverseOrderOfDiscovery) {
  EntityList list;  // classes are appended as found, then re-sorted for the report
  list.insert(SortKey::kAppend, record(1, "Shape"));
  list.insert(SortKey::kAppend, record(2, "Circle"));
  list.insert(SortKey::kAppend, record(3, "Shape"));
  list.resort(SortKey::kName);
  EXPECT_EQ((Ids{2, 3, 1}), ids(list));
}

TEST(RecordList, FindGivesTheFirstInListOrder) {
  EntityList list;
  EXPECT_EQ(nullptr, list.find("b"));
  list.insert(SortKey::kName, record(1, "b"));
  list.insert(SortKey::kName, record(2, "a"));
  list.insert(SortKey::kName, record(3, "b"));
  ASSERT_NE(nullptr, list.find("b"));
  EXPECT_EQ(3, list.find("b")->line);
  EXPECT_EQ(2, list.find("a")->line);
  EXPECT_EQ(nullptr, list.find("B"));
  EXPECT_EQ(nullptr, list.find(""));
  // Before this the order is {2, 3, 1}. The re-sort turns it into {2, 1, 3}, so the first "b" is
  // now record 1, and a look-up must not answer from the earlier order.
  list.resort(SortKey::kName);
  EXPECT_EQ(1, list.find("b")->line);
  list.insert(SortKey::kAppend, record(4, "a"));
  EXPECT_EQ(2, list.find("a")->line);
}

TEST(RecordList, ClearEmptiesTheListForReuse) {
  EntityList list;
  list.clear();
  EXPECT_EQ(0, list.count());
  list.insert(SortKey::kLocDesc, record(1, "x", 3));
  list.insert(SortKey::kLocDesc, record(2, "y", 4));
  list.clear();
  EXPECT_EQ(0, list.count());
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(list.records().empty());
  EXPECT_EQ(nullptr, list.find("x"));
  // A different key after clear() shows that neither the old records nor the order they were
  // sorted by affects the new content.
  list.insert(SortKey::kName, record(3, "y"));
  list.insert(SortKey::kName, record(4, "x"));
  EXPECT_EQ((Ids{4, 3}), ids(list));
  EXPECT_EQ(4, list.find("x")->line);
}

TEST(RecordList, PositionIsDecidedWhenARecordIsInserted) {
  EntityList list;
  list.insert(SortKey::kLocDesc, record(1, "a", 5));
  list.insert(SortKey::kLocDesc, record(2, "b", 3));
  MetricRecord& third = list.insert(SortKey::kLocDesc, record(3, "c", 4));
  third.metrics.loc = 10;  // a later change does not move the record
  EXPECT_EQ((Ids{1, 3, 2}), ids(list));
}

TEST(RecordList, InsertionIntoAListThatAnotherKeyDisordered) {
  EntityList list;
  list.insert(SortKey::kLocDesc, record(1, "A", 10));
  list.insert(SortKey::kLocDesc, record(2, "B", 5));
  // Record 3 has the highest loc but stands last, because only its name counted here. The next
  // insertion stops at record 2 and does not reach it, whereas a full sort by loc would put record
  // 3 first.
  list.insert(SortKey::kName, record(3, "Z", 100));   // after "A" and "B": at the tail
  list.insert(SortKey::kLocDesc, record(4, "D", 7));  // walks past 10, stops before 5
  EXPECT_EQ((Ids{1, 4, 2, 3}), ids(list));
}

TEST(NamedEntries, SortedAndAppended) {
  NamedList sorted, appended;
  for (const char* name : {"b.c", "a.h", "b.c", "A.c"}) {
    add_named_entry(name, 7, 8, sorted, true);
    add_named_entry(name, 7, 8, appended, false);
  }
  std::vector<std::string> names;
  for (const auto& e : sorted.records())
    names.push_back(e->name);
  EXPECT_EQ((std::vector<std::string>{"A.c", "a.h", "b.c", "b.c"}), names);
  names.clear();
  for (const auto& e : appended.records())
    names.push_back(e->name);
  EXPECT_EQ((std::vector<std::string>{"b.c", "a.h", "b.c", "A.c"}), names);
  EXPECT_EQ(7, sorted.find("a.h")->first);
  EXPECT_EQ(8, sorted.find("a.h")->second);
}

// --- The order as the linear insertion walk gives it ----------------------

struct Plain {
  int id;
  std::string name;
  int loc, eloc, lloc, cyclo;
};

// The comparators: > 0 means that the new record goes after the node.
int compare(SortKey key, const Plain& fresh, const Plain& node) {
  // Never returns 0: an equal value gives 1, so the walk passes its equals and a tie keeps
  // insertion order. strcmp does return 0 on equal names, which stops the walk and puts the newer
  // record first.
  auto desc = [](int fresh_value, int node_value) { return fresh_value <= node_value ? 1 : -1; };
  switch (key) {
    case SortKey::kName:
      return strcmp(fresh.name.c_str(), node.name.c_str());
    case SortKey::kLocDesc:
      return desc(fresh.loc, node.loc);
    case SortKey::kElocDesc:
      return desc(fresh.eloc, node.eloc);
    case SortKey::kLlocDesc:
      return desc(fresh.lloc, node.lloc);
    case SortKey::kCycloDesc:
      return desc(fresh.cyclo, node.cyclo);
    default:
      return 0;
  }
}

// Ordered insertion, literally: append without a comparator; otherwise walk
// from the head while the new record goes after the node and there is a next
// node; insert before the node where the walk stops, or after the tail.
void walk_insert(std::list<Plain>& list, SortKey key, const Plain& fresh) {
  if (list.empty() || key == SortKey::kAppend) {
    list.push_back(fresh);
    return;
  }
  auto node = list.begin();
  int result = compare(key, fresh, *node);
  // The loop ends on a real node, never on end(), so the last result tells which side of that node
  // to use. With values 7, 5, 3 and a new 5, the walk passes 7 and 5 and stops before 3. A new 2
  // passes all three, leaves the result positive and goes after the tail.
  while (result > 0 && std::next(node) != list.end()) {
    ++node;
    result = compare(key, fresh, *node);
  }
  if (result > 0) {
    list.push_back(fresh);
  } else {
    list.insert(node, fresh);
  }
}

// Re-sorting: every record, head to tail, inserted into a new list.
void walk_resort(std::list<Plain>& list, SortKey key) {
  std::list<Plain> rebuilt;
  for (const Plain& p : list)
    walk_insert(rebuilt, key, p);
  list.swap(rebuilt);
}

Ids walk_ids(const std::list<Plain>& list) {
  Ids out;
  for (const Plain& p : list)
    out.push_back(p.id);
  return out;
}

// MixedOperations draws from this array with % 6, so a new key needs that number changed too.
const SortKey kKeys[] = {SortKey::kAppend,   SortKey::kName,     SortKey::kLocDesc,
                         SortKey::kElocDesc, SortKey::kLlocDesc, SortKey::kCycloDesc};

// Draws five numbers per call in a fixed order. The narrow ranges, such as six loc values and two
// cyclo values, force many ties, which is where the orders could differ. Taking the remainder of
// mt19937 output instead of using a standard distribution keeps the values the same across
// standard libraries.
Plain random_plain(std::mt19937& random, int id) {
  static const char* const kNames[] = {"a", "b", "B", "ab", "a b", "main", "Main", "x1", "x9", ""};
  Plain p;
  p.id = id;
  p.name = kNames[random() % 10];
  p.loc = static_cast<int>(random() % 6);
  p.eloc = static_cast<int>(random() % 4);
  p.lloc = static_cast<int>(random() % 3);
  p.cyclo = static_cast<int>(random() % 2) + 1;
  return p;
}

void insert_both(EntityList& list, std::list<Plain>& walk, SortKey key, const Plain& p) {
  list.insert(key, record(p.id, p.name, p.loc, p.eloc, p.lloc, p.cyclo));
  walk_insert(walk, key, p);
}

TEST(RecordListWalk, OneKeyBuildThenEveryResort) {
  for (SortKey build : kKeys) {
    std::mt19937 random(1000 + static_cast<int>(build));
    EntityList list;
    std::list<Plain> walk;
    for (int id = 1; id <= 3000; ++id)
      insert_both(list, walk, build, random_plain(random, id));
    ASSERT_EQ(walk_ids(walk), ids(list)) << "built with key " << static_cast<int>(build);
    for (SortKey again : kKeys) {
      // The re-sorts build on each other: each key starts from the order the previous one left, so
      // ties depend on the whole chain. An append re-sort leaves the order alone, and the model
      // skips it.
      list.resort(again);
      if (again != SortKey::kAppend) walk_resort(walk, again);
      ASSERT_EQ(walk_ids(walk), ids(list)) << "built with " << static_cast<int>(build)
                                           << ", re-sorted by " << static_cast<int>(again);
    }
  }
}

// A list long enough to be sorted on two threads comes out in the order one
// thread gives (which the walk above checks on shorter lists), for every key
// it is built by and re-sorted by. Names share long prefixes and repeat, and
// metrics repeat, so the tie order decides much of it.
TEST(RecordListWalk, TwoThreadSortMatchesOneThread) {
  // The walk is left out here because its cost grows with the square of the length: 150000
  // insertions could take about 11 billion comparisons.
  const int kRecords = 150000;
  for (SortKey build : {SortKey::kName, SortKey::kLocDesc}) {
    std::mt19937 random(77 + static_cast<int>(build));
    EntityList one, two;
    // Set before the first insertion, so that the build as well as the re-sorts run with this
    // setting.
    two.set_sort_threads(2);
    for (int id = 1; id <= kRecords; ++id) {
      Plain p = random_plain(random, id);
      // Ten names with fifty suffixes make at most 500 different names, so a name occurs about 300
      // times on average. The shared prefix makes the names differ only after 28 characters.
      p.name = "a_rather_long_common_prefix_" + p.name + std::to_string(random() % 50);
      one.insert(build, record(p.id, p.name, p.loc, p.eloc, p.lloc, p.cyclo));
      two.insert(build, record(p.id, p.name, p.loc, p.eloc, p.lloc, p.cyclo));
    }
    ASSERT_EQ(ids(one), ids(two)) << "built with key " << static_cast<int>(build);
    for (SortKey again : kKeys) {
      one.resort(again);
      two.resort(again);
      ASSERT_EQ(ids(one), ids(two)) << "built with " << static_cast<int>(build) << ", re-sorted by "
                                    << static_cast<int>(again);
    }
  }
}

// Mixed keys, re-sorts and look-ups, with the order read only now and then
// (reading may settle work the list postponed).
TEST(RecordListWalk, MixedOperations) {
  for (int seed = 1; seed <= 6; ++seed) {
    std::mt19937 random(seed);
    EntityList list;
    std::list<Plain> walk;
    SortKey usual = kKeys[random() % 6];
    for (int step = 1; step <= 2000; ++step) {
      // Of 1000 values, 850 insert with the usual key, 100 insert with a random key, 5 re-sort, 5
      // change the usual key, 20 look up a name and 20 compare the full order. In 2000 steps that
      // is about 10 re-sorts and 40 full comparisons, with long runs of insertions between them.
      unsigned pick = random() % 1000;
      if (pick < 850) {
        insert_both(list, walk, usual, random_plain(random, step));
      } else if (pick < 950) {
        insert_both(list, walk, kKeys[random() % 6], random_plain(random, step));
      } else if (pick < 955) {
        SortKey key = kKeys[random() % 6];
        list.resort(key);
        if (key != SortKey::kAppend) walk_resort(walk, key);
      } else if (pick < 960) {
        usual = kKeys[random() % 6];
      } else if (pick < 980) {
        std::string name = random_plain(random, 0).name;
        const Plain* first = nullptr;
        for (const Plain& p : walk) {
          if (p.name == name) {
            first = &p;
            break;
          }
        }
        MetricRecord* found = list.find(name);
        // Both sides must agree on whether the name exists before either pointer is read. The
        // model scans from the head, so among equal names its first one is the record find() must
        // return.
        ASSERT_EQ(first == nullptr, found == nullptr) << "seed " << seed << " step " << step;
        if (first != nullptr) {
          ASSERT_EQ(first->id, found->line) << "seed " << seed;
        }
      } else {
        ASSERT_EQ(walk_ids(walk), ids(list)) << "seed " << seed << " step " << step;
      }
      ASSERT_EQ(static_cast<int>(walk.size()), list.count());
    }
    ASSERT_EQ(walk_ids(walk), ids(list)) << "seed " << seed << " at the end";
  }
}

}  // namespace
}  // namespace kdl
