// The scene dictionary: the stored list as the only contents, the position table and its rebuilds,
// loaded duplicates, removal with re-indexing, and the errors.
#include "game/tools/SerializableDictionary.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace game {
namespace {

using Dict = SerializableDictionary<int, std::string>;
using Pair = std::pair<int, std::string>;

std::vector<Pair> Enumerated(const Dict& d) {
  std::vector<Pair> out;
  for (const Pair& p : d) out.push_back(p);
  return out;
}

// As the scene data loads it: the records first, then the notification.
Dict Loaded(std::vector<Pair> records) {
  Dict d;
  for (auto& [k, v] : records) d.list.emplace_back(k, v);
  d.OnAfterDeserialize();
  return d;
}

TEST(SerializableDictionaryTest, LoadedDuplicatesKeepBothRecordsAndTheLastWins) {
  Dict d = Loaded({{1, "A"}, {1, "B"}});
  EXPECT_EQ(d.Count(), 2);
  EXPECT_EQ(d.Item(1), "B");
  EXPECT_EQ(Enumerated(d), (std::vector<Pair>{{1, "A"}, {1, "B"}}));
  EXPECT_EQ(d.Keys(), (std::vector<int>{1, 1}));

  EXPECT_TRUE(d.Remove(1));  // the record the table points at: the second
  ASSERT_EQ(d.list.size(), 1u);
  EXPECT_EQ(d.list[0].Value, "A");
  EXPECT_FALSE(d.ContainsKey(1));
  EXPECT_FALSE(d.Remove(1));

  d.Add(1, "C");  // the key is free again
  EXPECT_EQ(Enumerated(d), (std::vector<Pair>{{1, "A"}, {1, "C"}}));
  EXPECT_EQ(d.Item(1), "C");
}

TEST(SerializableDictionaryTest, WritesKeepPlacesAndRemovalReindexesTheRest) {
  Dict d;
  d.Add(10, "ten");
  d.Item(20, "twenty");  // a new key appends
  d.Add({30, "thirty"});
  d.Item(10, "TEN");  // a present key keeps its place
  EXPECT_EQ(Enumerated(d), (std::vector<Pair>{{10, "TEN"}, {20, "twenty"}, {30, "thirty"}}));

  EXPECT_TRUE(d.Remove(10));
  EXPECT_EQ(Enumerated(d), (std::vector<Pair>{{20, "twenty"}, {30, "thirty"}}));
  EXPECT_EQ(d.Item(20), "twenty");
  EXPECT_EQ(d.Item(30), "thirty");
  d.Item(30, "THIRTY");  // the moved record is replaced where it now is
  EXPECT_EQ(d.list[1].Value, "THIRTY");
  EXPECT_EQ(d.Count(), 2);
  EXPECT_EQ(d.Values(), (std::vector<std::string>{"twenty", "THIRTY"}));
}

TEST(SerializableDictionaryTest, PairOperationsLookAtTheKeyOnly) {
  Dict d;
  d.Add(1, "one");
  EXPECT_TRUE(d.Contains({1, "other"}));
  EXPECT_FALSE(d.Contains({2, "one"}));
  EXPECT_TRUE(d.Remove(Pair{1, "other"}));
  EXPECT_EQ(d.Count(), 0);
  EXPECT_FALSE(d.IsReadOnly());
}

TEST(SerializableDictionaryTest, LookUpsOfAbsentKeys) {
  Dict d = Loaded({{5, "five"}});
  std::string value = "stale";
  EXPECT_FALSE(d.TryGetValue(6, value));  // builds the table on first use
  EXPECT_EQ(value, "");
  EXPECT_TRUE(d.TryGetValue(5, value));
  EXPECT_EQ(value, "five");
  EXPECT_THROW(d.Item(6), std::out_of_range);
  EXPECT_EQ(d.Count(), 1);
}

TEST(SerializableDictionaryTest, AddingAPresentKeyIsRefusedAndChangesNothing) {
  Dict d;
  d.Add(1, "one");
  try {
    d.Add(1, "uno");
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "An element with the same key already exists in the dictionary.");
  }
  EXPECT_THROW(d.Add(Pair{1, "uno"}), std::invalid_argument);
  EXPECT_EQ(Enumerated(d), (std::vector<Pair>{{1, "one"}}));
}

TEST(SerializableDictionaryTest, ClearAndReloadDiscardTheTable) {
  Dict d;
  d.Add(1, "one");
  d.Add(2, "two");
  d.Clear();
  EXPECT_EQ(d.Count(), 0);
  EXPECT_FALSE(d.ContainsKey(1));
  d.Add(1, "again");
  EXPECT_EQ(d.Item(1), "again");

  // New records from the scene data: the old table must not answer for them.
  d.list.clear();
  d.list.emplace_back(7, "seven");
  d.list.emplace_back(8, "eight");
  d.OnBeforeSerialize();
  d.OnAfterDeserialize();
  EXPECT_FALSE(d.ContainsKey(1));
  EXPECT_EQ(d.Item(8), "eight");
  EXPECT_EQ(d.Item(7), "seven");
}

TEST(SerializableDictionaryTest, CopyToNeedsRoomForEveryRecord) {
  Dict d = Loaded({{1, "a"}, {2, "b"}, {2, "c"}});
  struct Case {
    int size, index;
    const char* outcome;  // "ok", "room" or "negative"
  };
  const Case cases[] = {
      {3, 0, "ok"}, {5, 2, "ok"}, {2, 0, "room"}, {4, 2, "room"}, {3, 9, "room"}, {5, -1, "negative"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + " from " + std::to_string(c.index));
    std::vector<Pair> array(static_cast<size_t>(c.size), Pair{0, "x"});
    const std::vector<Pair> before = array;
    if (std::string(c.outcome) == "ok") {
      d.CopyTo(array, c.index);
      for (int i = 0; i < d.Count(); ++i)
        EXPECT_EQ(array[static_cast<size_t>(c.index + i)], (Pair{d.list[i].Key, d.list[i].Value}));
      if (c.index > 0) {
        EXPECT_EQ(array[0], before[0]);
      }
    } else if (std::string(c.outcome) == "room") {
      try {
        d.CopyTo(array, c.index);
        ADD_FAILURE() << "no error";
      } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "arrayIndex");
      }
      EXPECT_EQ(array, before);
    } else {
      EXPECT_THROW(d.CopyTo(array, c.index), std::out_of_range);
      EXPECT_EQ(array, before);
    }
  }
  Dict empty;
  std::vector<Pair> none;
  EXPECT_NO_THROW(empty.CopyTo(none, -1));  // nothing to write
}

TEST(SerializableDictionaryTest, AChangeDuringAnEnumerationIsReportedAtItsNextStep) {
  Dict d;
  d.Add(1, "one");
  d.Add(2, "two");
  auto e = d.GetEnumerator();
  ASSERT_TRUE(e.MoveNext());
  EXPECT_EQ(e.Current(), (Pair{1, "one"}));
  d.Item(1, "ONE");
  EXPECT_THROW(e.MoveNext(), std::logic_error);

  auto e2 = d.GetEnumerator();
  ASSERT_TRUE(e2.MoveNext());
  EXPECT_TRUE(d.ContainsKey(2));  // reads do not disturb it
  EXPECT_TRUE(e2.MoveNext());
  EXPECT_FALSE(e2.MoveNext());
}

}  // namespace
}  // namespace game
