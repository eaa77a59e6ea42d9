// Level records the board cannot show are found, and the lookup skips them as it skips a damaged
// file instead of starting an unwinnable (or, at 300 x 300, endless) level.
#include "game/level/LevelCheck.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelMessage.h"
#include "tests/game/level/LevelTestSupport.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Values are text as in the level data, so that a record can hold a number that is not one, such
// as "three".
struct Record {
  const char* name;
  const char* x;
  const char* r;
  const char* c;
  const char* w;
  const char* problem;  // part of the reason; empty when the board can show it
};

// A word record such as 0,1,DOG,V starts in row 0, column 1 and runs down. On a 3 by 3 board
// 0,1,DOG,H needs columns 1 to 3 while the last is 2, so it lies outside. GOOD on the wheel DOG
// lacks a second O. The accented word of the first accented record has three letters but five
// bytes in UTF-8, so it fits three columns only if letters are counted.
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
  // The two cases need their own checks: every text contains the empty one, so a search for an
  // empty reason would pass whatever Problem returned.
  if (*c.problem == '\0')
    EXPECT_EQ(problem, "");
  else
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
}

// GoogleTest takes only letters, digits and underscores in these names and wants them unique, so
// the record names are written as single words.
INSTANTIATE_TEST_SUITE_P(Records, LevelCheckTest, ::testing::ValuesIn(kRecords),
                         [](const auto& info) { return std::string(info.param.name); });

std::string Document(const std::string& level) {
  return R"({"Sections":[{"S":"1","Sets":[{"T":"0","S":"1","Levels":[)" + level + "]}]}]}";
}

// Resource 1 holds a record of level 1 the board cannot show, resource 2 a good one. Made before
// the game test points the resources at it.
struct TwoResources {
  // The process id keeps test processes running at the same time out of each other's directory.
  TwoResources() : dir(fs::temp_directory_path() / ("ww-levelcheck-" + std::to_string(::getpid()))) {
    fs::create_directories(dir);
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before anything reads it.
    std::ofstream(dir / "section_1.json")
        << Document(R"({"l":"1","t":"0","x":"DOG","r":"300","c":"300","w":"0,0,DOG,H","o":""})");
    std::ofstream(dir / "section_2.json")
        << Document(R"({"l":"1","t":"0","x":"DOG","r":"3","c":"3","w":"0,1,DOG,V|1,0,GOD,H","o":"GO"})");
  }
  ~TwoResources() { fs::remove_all(dir); }
  fs::path dir;
};

// The order of the bases matters: TwoResources is built first, so dir is set and both files are
// written when GameTest gets the path, and it is destroyed last, so the files stay until the game
// is gone.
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
  // Three rows instead of 300 tell that the record came from the second resource.
  EXPECT_EQ(message->row, 3);
  EXPECT_EQ(message->column, 3);
  ASSERT_EQ(message->wordInfos.size(), 2u);
  EXPECT_TRUE(log.Contains("Level 1 in section_1 cannot be shown")) << ::testing::PrintToString(log.Lines());
}

}  // namespace
}  // namespace game
