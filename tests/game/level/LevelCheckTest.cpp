// Level records the board cannot show are found, and the lookup skips them as it skips a damaged
// file instead of starting an unwinnable (or, at 300 x 300, endless) level.
#include "game/level/LevelCheck.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelMessage.h"
#include "tests/game/level/LevelTestSupport.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// One row of the table below. The four middle strings go to LevelCheck::Problem as text, in this
// order, so a row can also hold input that is no number, such as "three".
struct Record {
  const char* name;
  const char* x;
  const char* r;
  const char* c;
  const char* w;
  const char* problem;  // part of the reason; empty when the board can show it
};

// A word reads row, column, letters, direction, counted from 0. In the first row DOG runs down
// column 1 and GOD across row 1, so they share the O at 1,1. Each word may use a letter only as
// often as the wheel holds it: GOOD fails on DOG for want of a second O.
const Record kRecords[] = {
    {"TheLessonBoard", "DOG", "3", "3", "0,1,DOG,V|1,0,GOD,H", ""},
    {"ALetterTwiceInTheWheel", "GOOD", "4", "4", "0,0,GOOD,H|0,3,DOG,V", ""},
    {"NoLetters", "", "3", "3", "0,1,DOG,V", "no wheel letters"},
    {"NoRows", "DOG", "0", "3", "0,0,DOG,H", "not 1 to 20"},
    {"HugeBoard", "DOG", "300", "300", "0,0,DOG,H", "not 1 to 20"},
    {"NegativeColumns", "DOG", "3", "-3", "0,0,DOG,V", "not 1 to 20"},
    {"RowsNotANumber", "DOG", "three", "3", "0,0,DOG,V", "not 1 to 20"},
    {"CellNamesWouldClash", "DOG", "12", "11", "0,0,DOG,H", "too large to name every cell"},
    {"WordPastTheRightEdge", "DOG", "3", "3", "0,1,DOG,H", "lies outside"},
    {"WordPastTheBottom", "DOG", "3", "3", "1,0,DOG,V", "lies outside"},
    {"WordAboveTheTop", "DOG", "3", "3", "-1,0,DOG,V", "lies outside"},
    {"LetterNotOnTheWheel", "DOG", "3", "3", "0,0,CAT,H", "cannot be spelled"},
    {"LetterOnceTooOften", "DOG", "4", "4", "0,0,GOOD,H", "cannot be spelled"},
    {"UnknownDirection", "DOG", "3", "3", "0,0,DOG,D", "neither across"},
    {"NoBoardWords", "DOG", "3", "3", "", "no board words"},
    {"OnlyRecordsTheSplitSkips", "DOG", "3", "3", "0,1|x,0,GOD,H", "no board words"},
    {"ARecordTheSplitSkipsBesideAGoodOne", "DOG", "3", "3", "0,1|1,0,GOD,H", ""},
    {"AFifthFieldIsNotRead", "DOG", "3", "3", "1,0,GOD,H,x", ""},
    {"AccentedLetterTwiceInTheWheel", "\u00c9T\u00c9", "3", "3", "0,0,\u00c9T\u00c9,H", ""},
    {"AccentedLetterOnceTooOften", "\u00c9TE", "3", "3", "0,0,\u00c9T\u00c9,H", "cannot be spelled"},
    {"AccentedLetterNotOnAPlainWheel", "ETE", "3", "3", "0,0,\u00c9TE,H", "cannot be spelled"},
    {"AccentedWordCountsLettersNotBytes", "\u4e2d\u6587", "1", "2", "0,0,\u4e2d\u6587,H", ""},
};

class LevelCheckTest : public ::testing::TestWithParam<Record> {};

TEST_P(LevelCheckTest, FindsWhatTheBoardCannotShow) {
  const Record& c = GetParam();
  const std::string problem = LevelCheck::Problem(c.x, c.r, c.c, c.w);
  // The empty case needs its own exact comparison: find("") matches at 0 in every string, so the
  // substring check would accept any reason.
  if (*c.problem == '\0')
    EXPECT_EQ(problem, "");
  else
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
}

// The record's name becomes part of the test's name, so googletest needs it unique in the table
// and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Records, LevelCheckTest, ::testing::ValuesIn(kRecords),
                         [](const auto& info) { return std::string(info.param.name); });

// Wraps level records in one section with one set. The caller puts the commas between several
// records.
std::string Document(const std::string& level) {
  return R"({"Sections":[{"S":"1","Sets":[{"T":"0","S":"1","Levels":[)" + level + "]}]}]}";
}

// Resource 1 holds a record of level 1 the board cannot show, resource 2 a good one. Made before
// the game test points the resources at it.
struct TwoResources {
  // The process id keeps test processes running at the same time out of each other's directory.
  TwoResources() : dir(fs::temp_directory_path() / ("ww-levelcheck-" + std::to_string(::getpid()))) {
    fs::create_directories(dir);
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // anything reads the file.
    std::ofstream(dir / "section_1.json")
        << Document(R"({"l":"1","t":"0","x":"DOG","r":"300","c":"300","w":"0,0,DOG,H","o":""})");
    // Same id and letters as in resource 1; the size of 3 by 3 is what shows which record was
    // taken.
    std::ofstream(dir / "section_2.json")
        << Document(R"({"l":"1","t":"0","x":"DOG","r":"3","c":"3","w":"0,1,DOG,V|1,0,GOD,H","o":"GO"})");
  }
  ~TwoResources() { fs::remove_all(dir); }
  fs::path dir;
};

// The order of the bases matters: TwoResources comes first, so dir is set and the files are
// written when GameTest receives the path. Destruction runs the other way, so the files outlast
// GameTest.
class SkippedLevelTest : private TwoResources, public gametest::GameTest {
 protected:
  SkippedLevelTest() : GameTest(dir.string()) {
    engine::BuildScope scope;
    manager = &Add<LevelManager>("LevelManager");
    manager->totalLevelCount = 0;
    message = &Add<LevelMessage>("PlayScreen");
    message->levelManager = manager;
  }

  LevelManager* manager = nullptr;
  LevelMessage* message = nullptr;
};

TEST_F(SkippedLevelTest, TheLookupGoesOnPastARecordTheBoardCannotShow) {
  engine::LogCapture log;
  manager->FakeLevelNum();
  message->Init();
  EXPECT_EQ(message->row, 3);
  EXPECT_EQ(message->column, 3);
  ASSERT_EQ(message->wordInfos.size(), 2u);
  EXPECT_TRUE(log.Contains("Level 1 in section_1 cannot be shown")) << ::testing::PrintToString(log.Lines());
}

// Levels the board cannot show (300 x 300) among good ones: each start plays the first level from
// its own on that can be shown, so a player never faces an empty board and wheel.
struct MixedLevels {
  MixedLevels() : dir(fs::temp_directory_path() / ("ww-levelskip-" + std::to_string(::getpid()))) {
    fs::create_directories(dir);
    // Doubled braces come out as single ones. The letters serve as both wheel and only word, and
    // must be three long to fit the 1 by 3 board.
    const auto good = [](int id, const char* letters) {
      return fmt::format(R"({{"l":"{}","t":"0","x":"{}","r":"1","c":"3","w":"0,0,{},H","o":""}})", id, letters,
                         letters);
    };
    const auto bad = [](int id) {
      return fmt::format(R"({{"l":"{}","t":"0","x":"DOG","r":"300","c":"300","w":"0,0,DOG,H","o":""}})", id);
    };
    std::ofstream(dir / "section_1.json") << Document(bad(1) + "," + good(2, "ABC") + "," + bad(3) + "," + bad(4) +
                                                      "," + good(5, "XYZ") + "," + bad(6));
  }
  ~MixedLevels() { fs::remove_all(dir); }
  fs::path dir;
};

class PassedOverLevelTest : private MixedLevels, public gametest::GameTest {
 protected:
  PassedOverLevelTest() : GameTest(dir.string()) {
    engine::BuildScope scope;
    manager = &Add<LevelManager>("LevelManager");
    manager->totalLevelCount = 0;
  }
  LevelManager* manager = nullptr;
};

TEST_F(PassedOverLevelTest, ALevelTheBoardCannotShowGivesWayToTheNextOneItCan) {
  struct Case {
    int number;
    const char* letters;  // of the level played; empty: none
    // Where passedOver is false, this only fills in the log line that must not appear.
    int played;
    bool passedOver;
  } cases[] = {
      {1, "ABC", 2, true},
      {2, "ABC", 2, false},
      {3, "XYZ", 5, true},   // two in a row passed over
      {6, "", 7, false},     // none follows: nothing to play, as when a level is missing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    LevelMessage& message = Add<LevelMessage>("PlayScreen");
    message.levelManager = manager;
    // The number must be stored before FakeLevelNum and Init run, in that order.
    engine::Prefs::SetInt(LevelManager::kFakeLevelNumKey, c.number);
    manager->FakeLevelNum();
    // Made anew for each case, so a line logged for an earlier level cannot satisfy or spoil this
    // check.
    engine::LogCapture log;
    message.Init();
    EXPECT_EQ(message.x, c.letters);
    EXPECT_EQ(message.wordInfos.size(), std::string(c.letters).empty() ? 0u : 1u);
    if (c.passedOver) {
      EXPECT_EQ(message.level, c.played);
    }
    // Checks both ways: starting 3 must log that level 5 is played in its place, while starting 2
    // or 6 must log no such line.
    EXPECT_EQ(log.Contains(fmt::format("Level {} cannot be shown; level {} is played in its place", c.number,
                                       c.played)),
              c.passedOver)
        << ::testing::PrintToString(log.Lines());
    EXPECT_EQ(manager->realLevelNum, c.number) << "the level number stays the player's";
    // The manager serves all cases but the holder does not: it goes before the next case adds its
    // own.
    engine::Object::DestroyImmediate(&message.gameObject());
  }
}

}  // namespace
}  // namespace game
