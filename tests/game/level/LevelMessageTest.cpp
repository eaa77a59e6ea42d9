// The level lookup over the section resources and the parsing of a level's words.
#include "game/level/LevelMessage.h"

#include "engine/core/Log.h"
#include "game/level/LevelManager.h"
#include "tests/game/level/LevelTestSupport.h"

namespace game {
namespace {

using engine::Prefs;
using Strings = std::vector<std::string>;

// The fixture's levels: resource 1 holds 1, 2 and 4 (twice); resource 2 holds 0, 3 and 4 again;
// resource 3 holds 6 and 8; resource 4 is damaged; 5 to 80 are missing.
class LevelMessageTest : public gametest::GameTest {
 protected:
  LevelMessageTest() : GameTest(gametest::FixtureDir("levels")) {
    engine::BuildScope scope;
    manager = &Add<LevelManager>("LevelManager");
    manager->totalLevelCount = 5;
    message = &Add<LevelMessage>("PlayScreen");
    message->levelManager = manager;
  }
  // Plays shown level n, as the level-end page and the play screen do.
  void Play(int shown) {
    Prefs::SetInt(LevelManager::kFakeLevelNumKey, shown);
    manager->FakeLevelNum();
    message->Init();
  }
  // The play screen closes between two levels.
  void Close() {
    message->gameObject().SetActive(false);
    message->gameObject().SetActive(true);
  }
  static std::string Describe(const LevelMessage::WordInfo& w) {
    return std::to_string(w.startRow) + "," + std::to_string(w.startColumn) + "," + w.word + "," +
           w.direction + (w.isShowed ? ",shown" : "");
  }
  Strings Words() const {
    Strings out;
    for (const auto& w : message->wordInfos) out.push_back(Describe(w));
    return out;
  }

  LevelManager* manager = nullptr;
  LevelMessage* message = nullptr;
};

TEST_F(LevelMessageTest, LoadsTheLevelOfTheCachedShownNumber) {
  manager->FakeLevelNum();
  message->Init();
  EXPECT_EQ(LevelMessage::Instance.Get(), message);
  EXPECT_EQ(message->level, 1);
  EXPECT_EQ(manager->realLevelNum, 1);
  EXPECT_EQ(message->x, "DOG");
  EXPECT_EQ(message->row, 3);
  EXPECT_EQ(message->column, 3);
  EXPECT_EQ(Words(), (Strings{"0,1,DOG,V", "1,0,GOD,H"}));
  EXPECT_EQ(message->otherWord, (Strings{"GO"}));

  // A preference change that no FakeLevelNum() has read is not seen.
  Prefs::SetInt(LevelManager::kFakeLevelNumKey, 2);
  Close();
  message->Init();
  EXPECT_EQ(message->x, "DOG");
  manager->NextLevel();
  Close();
  message->Init();
  EXPECT_EQ(message->x, "ABCD");
}

TEST_F(LevelMessageTest, FieldsAfterTheFourthAndEmptyBonusItemsAreKept) {
  Play(2);
  EXPECT_EQ(message->type, 2);
  EXPECT_EQ(message->row, 5);
  EXPECT_EQ(message->column, 4);
  EXPECT_EQ(Words(), (Strings{"2,3,ABC,V", "0,0,CAB,H"}));
  EXPECT_EQ(message->otherWord, (Strings{"a", "b", ""}));
  Close();
  Play(3);
  EXPECT_TRUE(message->otherWord.empty());
}

TEST_F(LevelMessageTest, MultiplesOfTheCountAskForIdZero) {
  Play(10);
  EXPECT_EQ(message->level, 0);
  EXPECT_EQ(message->x, "ZERO");
  EXPECT_EQ(message->otherWord, (Strings{"ORE", "ROE"}));
  Close();
  Play(6);
  EXPECT_EQ(message->x, "DOG");
}

TEST_F(LevelMessageTest, FirstOfTwoLevelsWithOneIdWinsInResourceThenSectionOrder) {
  Play(4);
  EXPECT_EQ(message->x, "FIRST");
}

TEST_F(LevelMessageTest, ALevelFoundInResourceThreeDoesNotLoadResourceFour) {
  engine::LogCapture log;
  manager->totalLevelCount = 0;
  Play(6);
  EXPECT_EQ(message->x, "DOG");
  EXPECT_EQ(message->type, 6);
  EXPECT_EQ(message->resourcesLoaded(), 3);
  EXPECT_FALSE(log.Contains("section_4"));
  // Documents once read are kept: going back to level 1 reads nothing more.
  Close();
  Play(1);
  EXPECT_EQ(message->x, "DOG");
  EXPECT_EQ(message->resourcesLoaded(), 3);
}

TEST_F(LevelMessageTest, NoMatchPlaysTheLevelLoadedLastAgain) {
  engine::LogCapture log;
  manager->totalLevelCount = 0;
  Play(2);
  message->wordInfos[0].isShowed = true;
  Close();
  Play(9);  // in no resource
  EXPECT_EQ(message->level, 9);
  EXPECT_EQ(message->x, "ABCD");
  EXPECT_EQ(message->type, 0);                              // the scene's _nowType
  EXPECT_EQ(Words(), (Strings{"2,3,ABC,V", "0,0,CAB,H"}));  // fresh records, not doubled
  EXPECT_EQ(message->otherWord, (Strings{"a", "b", ""}));
  EXPECT_EQ(message->resourcesLoaded(), LevelMessage::kResourceCount);
  // The damaged resource is reported and skipped; the search went on past it.
  EXPECT_TRUE(log.Contains("section_4"));
}

TEST_F(LevelMessageTest, InitTwiceWithoutACloseDoesNotDoubleTheBoard) {
  Play(1);
  message->Init();
  EXPECT_EQ(Words(), (Strings{"0,1,DOG,V", "1,0,GOD,H"}));
  EXPECT_EQ(message->otherWord.size(), 1u);
}

TEST_F(LevelMessageTest, RecordsWithoutAPlaceOrAWordAreSkipped) {
  engine::LogCapture log;
  manager->totalLevelCount = 0;
  Play(8);
  // "0,0,AB,H||1,x,CD,V|2,0,EF|1,0,,H": the empty record, the bad column, the short record and
  // the record without a word (which an empty release would find) go.
  EXPECT_EQ(Words(), (Strings{"0,0,AB,H"}));
  EXPECT_TRUE(log.Contains("1,x,CD,V"));
  EXPECT_TRUE(log.Contains("1,0,,H"));
}

TEST_F(LevelMessageTest, ClosingEmptiesTheListsAndKeepsTheRest) {
  Play(1);
  message->gameObject().SetActive(false);
  EXPECT_TRUE(message->wordInfos.empty());
  EXPECT_TRUE(message->otherWord.empty());
  EXPECT_EQ(message->x, "DOG");
  EXPECT_EQ(message->row, 3);
  engine::Object::DestroyImmediate(&message->gameObject());
  EXPECT_FALSE(LevelMessage::Instance);
}

}  // namespace
}  // namespace game
