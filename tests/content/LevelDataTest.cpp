// The packaged level data: 80 resources, ids 0..N-1 with 0 last, every level a finishable crossword.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/content/ContentSupport.h"

using namespace contenttest;
using nlohmann::json;

namespace {

// The JSON library's default object keeps its keys sorted, so the expected lists in the tests are
// alphabetical and not in file order.
std::vector<std::string> Keys(const json& object) {
  std::vector<std::string> keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
  return keys;
}

// Counts separators plus one, so it is a true word count only for a record whose "w" is not empty.
int WordCount(const json& level) { return static_cast<int>(Split(level["w"], '|').size()); }

// Levels in the order the player meets them: ids 1, 2, ... N-1, then 0.
std::vector<const json*> PlayOrder() {
  // The pointers refer into the cached list of AllLevels and stay valid. Records without a
  // readable id are left out, and of two with the same id the first is kept.
  std::map<int, const json*> byId;
  for (const auto& e : AllLevels()) {
    int id = -1;
    if (e.record.is_object() && e.record.contains("l") && e.record["l"].is_string() &&
        ParseDecimal(e.record["l"], id)) {
      byId.emplace(id, &e.record);
    }
  }
  std::vector<const json*> order;
  const int n = static_cast<int>(byId.size());
  for (int k = 1; k <= n; ++k) {
    // The modulo moves id 0 to the end: with three levels, k = 1, 2, 3 looks up 1, 2, 0. An id
    // missing from the sequence is skipped, so the result can be shorter than n. With no levels
    // the loop does not run, so n is never a zero divisor.
    auto it = byId.find(k % n);
    if (it != byId.end()) order.push_back(it->second);
  }
  return order;
}

// Checks the files directly, because AllLevels passes over malformed parts silently and the tests
// built on it would not notice them.
TEST(LevelResources, EachResourceHasTheDocumentShapeWithStringValues) {
  for (int n = 1; n <= kResourceCount; ++n) {
    SCOPED_TRACE("section_" + std::to_string(n));
    const json doc = LoadJson(ResourceDir() / ("section_" + std::to_string(n) + ".json"));
    ASSERT_TRUE(doc.is_object());
    EXPECT_EQ(Keys(doc), std::vector<std::string>{"Sections"});
    ASSERT_TRUE(doc["Sections"].is_array());
    ASSERT_FALSE(doc["Sections"].empty());
    for (const auto& section : doc["Sections"]) {
      ASSERT_TRUE(section.is_object());
      EXPECT_EQ(Keys(section), (std::vector<std::string>{"S", "Sets"}));
      EXPECT_TRUE(section["S"].is_string());
      ASSERT_TRUE(section["Sets"].is_array());
      for (const auto& set : section["Sets"]) {
        ASSERT_TRUE(set.is_object());
        EXPECT_EQ(Keys(set), (std::vector<std::string>{"Levels", "S", "T"}));
        EXPECT_TRUE(set["T"].is_string());
        EXPECT_TRUE(set["S"].is_string());
        ASSERT_TRUE(set["Levels"].is_array());
        EXPECT_FALSE(set["Levels"].empty());
      }
    }
  }
}

TEST(LevelResources, IdsRunFromOneUpAcrossTheResourcesAndEndWithZero) {
  const auto& levels = AllLevels();
  // Besides setting a minimum amount of content, this stops the test before levels.back() could be
  // called on an empty list.
  ASSERT_GE(levels.size(), 2000u);
  const int n = static_cast<int>(levels.size());
  std::set<int> resourcesUsed;
  int lastResource = 0;
  for (int k = 0; k < n; ++k) {
    const json& level = levels[k].record;
    ASSERT_TRUE(level.contains("l") && level["l"].is_string()) << "level #" << k;
    // The k-th level met in the data is shown level k+1, which reads id (k+1) mod N.
    EXPECT_EQ(level["l"].get<std::string>(), std::to_string((k + 1) % n)) << "level #" << k;
    EXPECT_GE(levels[k].resource, lastResource) << "resources out of order at level #" << k;
    lastResource = levels[k].resource;
    resourcesUsed.insert(levels[k].resource);
  }
  EXPECT_EQ(resourcesUsed.size(), static_cast<size_t>(kResourceCount)) << "every resource holds levels";
  EXPECT_EQ(levels.back().resource, kResourceCount);
  EXPECT_EQ(levels.back().record["l"], "0");
}

TEST(LevelResources, EveryLevelIsAFinishableCrossword) {
  int reported = 0;
  for (const auto& e : AllLevels()) {
    const auto problems = CheckLevel(e.record);
    for (const auto& p : problems) {
      // Each problem is counted but only the first 25 are printed, so one systematic fault does
      // not flood the log while the total below still shows its extent.
      if (reported++ < 25)
        ADD_FAILURE() << "section_" << e.resource << " level " << e.record.value("l", "?") << ": " << p;
    }
  }
  EXPECT_EQ(reported, 0) << "problems in total";
}

TEST(LevelResources, LevelOneIsTheSwipeLessonWithDogDownColumnOne) {
  const json* lesson = nullptr;
  for (const auto& e : AllLevels()) {
    if (e.record.value("l", "") == "1") lesson = &e.record;
  }
  ASSERT_NE(lesson, nullptr);
  std::string wheel = (*lesson)["x"];
  // Sorted so that the order of the letters on the wheel does not matter, only which ones it
  // holds.
  std::sort(wheel.begin(), wheel.end());
  EXPECT_EQ(wheel, "DGO");
  const auto records = Split((*lesson)["w"], '|');
  // The record reads row 0, column 1, downwards, which puts D, O and G in rows 0, 1 and 2 of
  // column 1. The game scene test looks for those letters in the same cells.
  EXPECT_NE(std::find(records.begin(), records.end(), "0,1,DOG,V"), records.end())
      << "cells 01, 11 and 21 must spell DOG";
}

// Each wheel must be as large as the one before or one letter larger, so going from 3 letters to 7
// takes at least four separate steps. The two loops at the end pin the sizes and word counts at
// both ends of the play order.
TEST(LevelResources, DifficultyRisesGentlyFromThreeLettersToSeven) {
  const auto order = PlayOrder();
  ASSERT_GE(order.size(), 2000u);
  size_t previousWheel = (*order[0])["x"].get<std::string>().size();
  for (size_t k = 1; k < order.size(); ++k) {
    const json& level = *order[k];
    const size_t wheel = level["x"].get<std::string>().size();
    EXPECT_GE(wheel, previousWheel) << "wheel shrinks at shown level " << k + 1;
    EXPECT_LE(wheel, previousWheel + 1) << "wheel jumps at shown level " << k + 1;
    previousWheel = wheel;
  }
  for (size_t k = 0; k < 10; ++k) {
    EXPECT_EQ((*order[k])["x"].get<std::string>().size(), 3u) << "shown level " << k + 1;
    EXPECT_GE(WordCount(*order[k]), 2);
    EXPECT_LE(WordCount(*order[k]), 3);
  }
  // The subtraction is unsigned and would wrap on a shorter list; the size assertion at the top
  // rules that out.
  for (size_t k = order.size() - 100; k < order.size(); ++k) {
    EXPECT_EQ((*order[k])["x"].get<std::string>().size(), 7u) << "shown level " << k + 1;
    EXPECT_GE(WordCount(*order[k]), 8);
    EXPECT_LE(WordCount(*order[k]), 10);
  }
}

TEST(LevelResources, NoWordOfTheSampleBlocklistAppears) {
  // A few words that must never reach a player; the generator's full list is larger.
  static const std::set<std::string> kNever = {"DAMN", "HELL", "SEXY", "PISS", "SHIT",  "CRAP",
                                               "DICK", "PORN", "RAPE", "SLUT", "WHORE", "KILL"};
  for (const auto& e : AllLevels()) {
    const std::string id = e.record.value("l", "?");
    for (const auto& record : Split(e.record.value("w", ""), '|')) {
      const auto fields = Split(record, ',');
      // Field 2 is the word itself, and a record too short to have one is passed over here because
      // CheckLevel already reports it.
      if (fields.size() > 2) {
        EXPECT_FALSE(kNever.count(fields[2])) << "level " << id << ": " << fields[2];
      }
    }
    // A level without bonus words gives one empty piece, which is not in the list. Matching is by
    // whole word, so a longer word containing a listed one passes.
    for (const auto& word : Split(e.record.value("o", ""), ',')) {
      EXPECT_FALSE(kNever.count(word)) << "level " << id << ": " << word;
    }
  }
}

// The checker itself must catch each fault, or a clean run of the tests above means nothing.
struct BadLevel {
  // Becomes part of the test's name, so it must be unique in the table and use only letters,
  // digits or underscores.
  const char* name;
  json level;
  const char* expected;  // part of the problem text
};

// Supplies a valid id and type, so a fault can come only from the five fields passed in. All of
// them are strings, which is why the cases with a numeric row count or a bad id spell out their
// JSON.
json Level(const char* x, const char* r, const char* c, const char* w, const char* o) {
  return json{{"l", "5"}, {"t", "0"}, {"x", x}, {"r", r}, {"c", c}, {"w", w}, {"o", o}};
}

class LevelChecker : public ::testing::TestWithParam<BadLevel> {};

TEST_P(LevelChecker, ReportsTheFault) {
  const auto problems = CheckLevel(GetParam().level);
  // One matching problem is enough, since a single fault may bring others with it: a repeated
  // board word can also break a crossing.
  const bool found = std::any_of(problems.begin(), problems.end(), [](const std::string& p) {
    return p.find(GetParam().expected) != std::string::npos;
  });
  EXPECT_TRUE(found) << "expected a problem containing \"" << GetParam().expected << "\"";
}

// Each row must get past the stages before the one it aims at. SideBySide stacks CAT on ACT, whose
// letters all come from its wheel and fit its 2 by 3 board, so only the strings CA, AC and TT read
// downwards are wrong. BoardLargerThanWords takes the sound DOG and GOD board and declares 4 rows
// where the words use 3.
const BadLevel kBadLevels[] = {
    {"NumberValue",
     json{{"l", "5"}, {"t", "0"}, {"x", "DOG"}, {"r", 3}, {"c", "3"}, {"w", "0,1,DOG,V"}, {"o", ""}},
     "\"r\" missing or not a string"},
    {"LeadingZeroId",
     json{{"l", "05"}, {"t", "0"}, {"x", "DOG"}, {"r", "3"}, {"c", "3"}, {"w", "0,0,DOG,H"}, {"o", ""}},
     "id is not a decimal"},
    {"LowerCaseWheel", Level("dog", "1", "3", "0,0,DOG,H", ""), "wheel"},
    {"TooManyRows", Level("DOG", "12", "1", "0,0,DOG,V", ""), "rows outside"},
    {"WordOffBoard", Level("DOG", "1", "2", "0,0,DOG,H", ""), "leaves the board"},
    {"CrossOnDifferentLetters", Level("DOGT", "3", "3", "0,0,DOG,H|0,1,TOG,V", ""), "different letter"},
    {"SideBySide", Level("ACTO", "2", "3", "0,0,CAT,H|1,0,ACT,H", ""), "side by side"},
    {"RunsIntoLetters", Level("ACTS", "1", "7", "0,0,CAT,H|0,3,ACTS,H", ""), "side by side"},
    {"Disconnected", Level("ACT", "3", "3", "0,0,CAT,H|2,0,ACT,H", ""), "not all connected"},
    {"NotSpellable", Level("DOG", "3", "3", "0,1,DOG,V|1,0,GOOD,H", ""), "cannot be spelled"},
    {"RepeatedBoardWord", Level("DOG", "3", "3", "0,1,DOG,V|1,0,DOG,H", ""), "appears twice"},
    {"BadDirection", Level("DOG", "3", "3", "0,1,DOG,D", ""), "bad word record"},
    {"BonusIsBoardWord", Level("DOG", "3", "3", "0,1,DOG,V|1,0,GOD,H", "GO,DOG"), "also a board word"},
    {"EmptyBonusItem", Level("DOG", "3", "3", "0,1,DOG,V|1,0,GOD,H", "GO,"), "empty bonus word"},
    {"UnspellableBonus", Level("DOG", "3", "3", "0,1,DOG,V|1,0,GOD,H", "GOOD"), "cannot be spelled"},
    {"BoardLargerThanWords", Level("DOG", "4", "3", "0,1,DOG,V|1,0,GOD,H", ""), "board size"},
};

// Names each case after its row instead of its index, so a failure says which fault went
// unreported.
INSTANTIATE_TEST_SUITE_P(Faults, LevelChecker, ::testing::ValuesIn(kBadLevels),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart to the faulty table: a checker that reported everything would pass all of those
// cases. Here DOG and GOD share the O at (1,1), fill a 3 by 3 board exactly, and both bonus words
// can be spelled from the wheel.
TEST(LevelCheckerSound, AcceptsTheLessonBoard) {
  EXPECT_TRUE(CheckLevel(Level("DOG", "3", "3", "0,1,DOG,V|1,0,GOD,H", "DO,GO")).empty());
}

}  // namespace
