#include "model/name_set.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace kdl {
namespace {

TEST(NameSet, AddsEachNameOnceAndKeepsItsFirstValue) {
  NameSet set;
  EXPECT_FALSE(set.contains("FOO"));
  set.add("FOO", 7);
  EXPECT_TRUE(set.contains("FOO"));  // at once, as the next line may ask
  EXPECT_EQ(1, set.count());
  set.add("FOO", 9);
  uint32_t value = 0;
  ASSERT_TRUE(set.find("FOO", value));
  EXPECT_EQ(7u, value);
  EXPECT_EQ(1, set.count());
  set.add("", 3);  // an empty line of the macro file is a name too
  ASSERT_TRUE(set.find("FOO", value));
  EXPECT_EQ(7u, value);
  ASSERT_TRUE(set.find("", value));
  EXPECT_EQ(3u, value);
  EXPECT_FALSE(set.contains("FO"));
  EXPECT_FALSE(set.contains("FOOO"));
  EXPECT_FALSE(set.contains("foo"));
  EXPECT_EQ(2, set.count());
  set.clear();
  EXPECT_FALSE(set.contains("FOO"));
  EXPECT_EQ(0, set.count());
}

// Many names of many lengths (longer than a line piece too, every 40th one),
// ending in upper or lower case (each kind has a table of its own), through
// every growth of both tables and of the first arena chunk, and on into a
// second chunk (more than 16 MiB of records), agree with a plain map.
TEST(NameSet, AgreesWithAPlainMapOverManyNames) {
  NameSet set;
  std::unordered_map<std::string, uint32_t> plain;
  uint64_t state = 12345;
  auto next = [&state] {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return state >> 33;
  };
  for (uint32_t i = 0; i < 300000; ++i) {
    size_t length = next() % 48;
    if (i % 40 == 0) length = 1000 + next() % 3000;
    std::string name;
    for (size_t k = 0; k < length; ++k)
      name += "ABab"[next() % 4];  // few letters: many shared prefixes
    set.add(name, i);
    plain.emplace(name, i);
  }
  EXPECT_EQ(static_cast<int32_t>(plain.size()), set.count());
  for (const auto& [name, first] : plain) {
    uint32_t value = 0;
    ASSERT_TRUE(set.find(name, value)) << name;
    EXPECT_EQ(first, value) << name;
    EXPECT_FALSE(set.contains(name + "Z"));
  }
}

// After every add, whether the name is still waiting to be filed or already
// in the table: each name is found at once with its first value, and the
// count includes it exactly once (the same names come back within and beyond
// the set's waiting room).
TEST(NameSet, SeesEachNameAtOnceWithItsFirstValue) {
  NameSet set;
  std::unordered_map<std::string, uint32_t> plain;
  for (uint32_t i = 0; i < 200; ++i) {
    std::string name = "N" + std::to_string(i * 7 % 23);
    set.add(name, i);
    plain.emplace(name, i);
    ASSERT_EQ(static_cast<int32_t>(plain.size()), set.count()) << i;
    for (const auto& [known, first] : plain) {
      uint32_t value = 0;
      ASSERT_TRUE(set.find(known, value)) << i << " " << known;
      ASSERT_EQ(first, value) << i << " " << known;
    }
    ASSERT_FALSE(set.contains("N23"));
  }
}

// A batch of names, longer than the fetch distance and with repeats: each
// name keeps the number of its first line, including over names added one by
// one before, and every line's record reads back as its name.
TEST(NameSet, AddsABatchAndGivesEachLineItsRecord) {
  NameSet set;
  set.add("EARLY", 0);
  NameList names;
  for (int i = 0; i < 50; ++i)
    names.add("M" + std::to_string(i % 30));
  names.add("EARLY");
  BlockList<uint32_t> records;
  set.add_all(names, 1, records);
  ASSERT_EQ(names.size(), records.size());
  for (size_t k = 0; k < names.size(); ++k)
    EXPECT_EQ(names[k], set.name_of(records[k])) << k;
  EXPECT_EQ(31, set.count());
  uint32_t value = 0;
  ASSERT_TRUE(set.find("M29", value));
  EXPECT_EQ(30u, value);
  ASSERT_TRUE(set.find("M3", value));
  EXPECT_EQ(4u, value);  // line 4, not its repeat on line 34
  ASSERT_TRUE(set.find("EARLY", value));
  EXPECT_EQ(0u, value);
  EXPECT_EQ(records[3], records[33]);
}

// Names that differ in one byte only, at every position of the blocks the
// hash reads and of the short tail, in the case of a letter (the last one
// decides the name's table), or only in their length (prefixes, trailing NUL
// bytes), are all told apart.
TEST(NameSet, TellsApartNamesThatDifferInOneByteOrInLength) {
  NameSet set;
  std::vector<std::string> names;
  for (size_t length = 0; length <= 40; ++length) {
    std::string base(length, 'R');
    names.push_back(base);
    names.push_back(base + std::string(1, '\0'));
    for (size_t k = 0; k < length; ++k) {
      std::string changed = base;
      changed[k] = 'S';
      names.push_back(changed);
      changed[k] = static_cast<char>('R' ^ 0x80);
      names.push_back(changed);
      changed[k] = 'r';
      names.push_back(changed);
    }
  }
  for (size_t k = 0; k < names.size(); ++k)
    set.add(names[k], static_cast<uint32_t>(k));
  ASSERT_EQ(static_cast<int32_t>(names.size()), set.count());
  for (size_t k = 0; k < names.size(); ++k) {
    uint32_t value = 0;
    ASSERT_TRUE(set.find(names[k], value)) << k;
    EXPECT_EQ(k, value);
  }
  EXPECT_FALSE(set.contains(std::string(41, 'R')));
  EXPECT_FALSE(set.contains(std::string(8, 'S')));
}

// Files `list` as one batch from line `first_line` and checks every line's
// record reads back as its name; `first` keeps each name's first line.
void add_list_checked(NameSet& set, const std::vector<std::string>& list, uint32_t first_line,
                      std::unordered_map<std::string, uint32_t>& first) {
  NameList names;
  for (const std::string& name : list)
    names.add(name);
  BlockList<uint32_t> records;
  set.add_all(names, first_line, records);
  ASSERT_EQ(list.size(), records.size());
  for (size_t k = 0; k < list.size(); ++k) {
    ASSERT_EQ(list[k], set.name_of(records[k])) << first_line << " " << k;
    first.emplace(list[k], first_line + static_cast<uint32_t>(k));
  }
}

// Batches that repeat an earlier batch's names in its order, as register
// headers of one chip after another do, with names put in, left out and
// changed, names repeated within a batch, and batches shorter than the
// set's look-ahead: the set agrees with a plain map.
TEST(NameSet, FilesRunsOfRepeatedNamesLikeAPlainMap) {
  NameSet set;
  std::unordered_map<std::string, uint32_t> first;
  std::vector<std::vector<std::string>> lists;
  uint64_t state = 777;
  auto next = [&state] {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return state >> 33;
  };
  int fresh = 0;
  // Runs go on across names of both tables: some names end in lower case.
  auto fresh_name = [&] {
    return "REG" + std::to_string(fresh++) + std::string(next() % 40, next() % 3 == 0 ? 'x' : 'X');
  };
  uint32_t line = 1;
  for (int l = 0; l < 80; ++l) {
    std::vector<std::string> list;
    size_t length = l % 5 == 4 ? next() % 20 : 50 + next() % 400;
    if (l == 0 || next() % 4 == 0) {
      for (size_t k = 0; k < length; ++k)
        list.push_back(fresh_name());
    } else {
      for (const std::string& name : lists[next() % lists.size()]) {
        switch (next() % 24) {
          case 0:
            continue;  // left out
          case 1:
            list.push_back(fresh_name());
            break;  // put in before
          case 2:
            list.push_back(name + "_V2");
            continue;  // changed
          case 3:
            if (!list.empty()) list.push_back(list[next() % list.size()]);
            break;
        }
        list.push_back(name);
      }
      if (list.size() > length) list.resize(length);
    }
    add_list_checked(set, list, line, first);
    line += static_cast<uint32_t>(list.size());
    lists.push_back(list);
  }
  EXPECT_EQ(static_cast<int32_t>(first.size()), set.count());
  for (const auto& [name, line_number] : first) {
    uint32_t value = 0;
    ASSERT_TRUE(set.find(name, value)) << name;
    EXPECT_EQ(line_number, value) << name;
  }
}

// Batches that follow an earlier one name for name, except for names that
// differ from the expected ones in a single byte, at every position of every
// length: each of those is a name of its own.
TEST(NameSet, FollowsARunOnlyThroughTheSameNames) {
  NameSet set;
  std::unordered_map<std::string, uint32_t> first;
  std::vector<std::string> list;
  for (size_t length = 1; length <= 24; ++length)
    list.push_back(std::string(length, 'Q'));
  uint32_t line = 1;
  add_list_checked(set, list, line, first);
  for (size_t at = 0; at < 24; ++at) {
    std::vector<std::string> changed = list;
    for (size_t k = at % 2; k < changed.size(); k += 2) {
      if (at < changed[k].size()) changed[k][at] = 'q';
    }
    line += static_cast<uint32_t>(list.size());
    add_list_checked(set, changed, line, first);
  }
  EXPECT_EQ(static_cast<int32_t>(first.size()), set.count());
}

// A run of repeats goes on from one 16 MiB block of names into the next.
TEST(NameSet, FollowsARunOfRepeatsAcrossBlocksOfNames) {
  NameSet set;
  std::unordered_map<std::string, uint32_t> first;
  std::vector<std::string> list;
  for (int k = 0; k < 1000; ++k)
    list.push_back(std::to_string(k) + std::string(40000, 'L'));  // 40 MB in all
  add_list_checked(set, list, 1, first);
  add_list_checked(set, list, 1001, first);
  std::vector<std::string> shifted(list.begin() + 3, list.end());
  shifted.insert(shifted.begin() + 500, "NEW");
  add_list_checked(set, shifted, 2001, first);
  EXPECT_EQ(1001, set.count());
  uint32_t value = 0;
  ASSERT_TRUE(set.find(list[999], value));
  EXPECT_EQ(1000u, value);
}

TEST(NameSet, MovesWithItsNames) {
  NameSet set;
  set.add("KEEP");
  NameSet moved = std::move(set);
  EXPECT_TRUE(moved.contains("KEEP"));
}

}  // namespace
}  // namespace kdl
