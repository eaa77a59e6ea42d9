// The word check at the release: board word, bonus word or neither, then the reset.
#include "game/words/WordManager.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/storage/Prefs.h"
#include "game/events/MyEventCenter.h"
#include "game/guide/SwipeGuide.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelMessage.h"
#include "game/wheel/SmallCircle.h"
#include "tests/game/level/LevelTestSupport.h"

namespace game {
namespace {

using Strings = std::vector<std::string>;

// The strip as the word check sees it: every call, with the spelled word at the time of the call.
class RecordingShowWord : public ShowWord {
 public:
  Strings calls;
  void ShowWords(const std::string& word) override { calls.push_back("ShowWords:" + word); }
  void MatchWords(const std::string& word) override { calls.push_back("MatchWords:" + word + Spelled()); }
  void HideWords() override { calls.push_back("HideWords" + Spelled()); }
  void FlyToOtherWord() override { calls.push_back("FlyToOtherWord" + Spelled()); }

 private:
  static std::string Spelled() { return "@" + WordManager::Instance->spellingWord; }
};

class RecordingSwipeGuide : public SwipeGuide {
 public:
  int hands = 0;
  void ShowHand() override { ++hands; }
};

struct GuideListener : engine::Trackable {
  Strings closed;
  void CloseGuide(std::string name) { closed.push_back(name); }
};

// Level words DOG and GOD, bonus words GO and an empty item (from "GO,").
class WordManagerTest : public gametest::GameTest {
 protected:
  WordManagerTest() : GameTest(gametest::FixtureDir("levels")) {
    engine::BuildScope scope;
    Add<LevelManager>("LevelManager").totalLevelCount = 2000;
    level = &Add<LevelMessage>("PlayScreen");
    level->wordInfos = {{0, 1, "DOG", "V", false}, {1, 0, "GOD", "H", false}};
    level->otherWord = {"GO", ""};
    strip = &Add<RecordingShowWord>("ShowWord");
    words = &Add<WordManager>("WordManager");
    words->showWord = strip;
  }
  // No clearing of the hub here: the objects still unregister when the engine tears them down.

  void OnLevel(int shown) {
    engine::Prefs::SetInt(LevelManager::kFakeLevelNumKey, shown);
    LevelManager::Instance->FakeLevelNum();
  }
  // A whole swipe: the letters one by one, then the release.
  void Swipe(const std::string& word) {
    for (char ch : word) words->ComposeWord(std::string(1, ch));
    strip->calls.clear();
    words->CompareWord();
  }

  LevelMessage* level = nullptr;
  RecordingShowWord* strip = nullptr;
  WordManager* words = nullptr;
};

TEST_F(WordManagerTest, EachReleaseTakesTheFirstOutcomeThatAppliesThenClears) {
  struct Case {
    std::string spelled, outcome;
  };
  const Case cases[] = {
      {"GOD", "MatchWords:GOD@GOD"},  // the outcome still sees the spelled word
      {"GO", "FlyToOtherWord@GO"},
      {"DGO", "HideWords@DGO"},
      {"dog", "HideWords@dog"},  // case matters
      {"", "HideWords@"},        // the empty bonus item is no word
  };
  for (const Case& c : cases) {
    Swipe(c.spelled);
    EXPECT_EQ(strip->calls, Strings{c.outcome}) << c.spelled;
    EXPECT_EQ(words->spellingWord, "") << c.spelled;
  }
  EXPECT_FALSE(level->wordInfos[0].isShowed);
  EXPECT_TRUE(level->wordInfos[1].isShowed);
}

TEST_F(WordManagerTest, ABoardWordFoundAgainRunsTheBoardOutcomeAgain) {
  Swipe("DOG");
  Swipe("DOG");
  EXPECT_EQ(strip->calls, Strings{"MatchWords:DOG@DOG"});
  EXPECT_TRUE(level->wordInfos[0].isShowed);
}

TEST_F(WordManagerTest, ABoardWordThatIsAlsoABonusWordCountsAsBoardWord) {
  level->otherWord.push_back("DOG");
  Swipe("DOG");
  EXPECT_EQ(strip->calls, Strings{"MatchWords:DOG@DOG"});
}

TEST_F(WordManagerTest, TheStripFollowsEveryLetterAddedAndTakenBack) {
  words->ComposeWord("G");
  words->ComposeWord("O");
  words->ComposeWord("D");
  words->ReduceLetter();
  EXPECT_EQ(words->spellingWord, "GO");
  EXPECT_EQ(strip->calls, (Strings{"ShowWords:G", "ShowWords:GO", "ShowWords:GOD", "ShowWords:GO"}));
}

// Level 1's board words close its swipe lesson; any level's close the bonus-word lesson, which a
// player who plays on instead of tapping the star is done with.
TEST_F(WordManagerTest, BoardWordsCloseTheSwipeLessonOnLevelOneAndTheBonusWordLesson) {
  GuideListener guide;
  MyEventCenter::AddListener(MyEventType::CloseGuide,
                             CallBack<std::string>::From<&GuideListener::CloseGuide>(&guide));
  OnLevel(1);
  Swipe("DOG");
  Swipe("GOD");
  Swipe("GO");
  Swipe("OGD");
  EXPECT_EQ(guide.closed, (Strings{"Swipe", "ExtraWords", "Swipe", "ExtraWords"}));
  guide.closed.clear();
  OnLevel(2);
  Swipe("DOG");
  Swipe("GO");
  EXPECT_EQ(guide.closed, Strings{"ExtraWords"});
}

TEST_F(WordManagerTest, AWrongWordOnLevelOneShowsTheHandOnlyWhileTheLessonIsActive) {
  OnLevel(1);
  Swipe("OGD");  // no lesson in the scene: nothing more
  auto& lesson = Add<RecordingSwipeGuide>("Swipe");
  Swipe("OGD");
  Swipe("");  // an empty release never shows the hand
  Swipe("DOG");
  EXPECT_EQ(lesson.hands, 1);
  lesson.gameObject().SetActive(false);
  Swipe("OGD");
  EXPECT_EQ(lesson.hands, 1);
  lesson.gameObject().SetActive(true);
  OnLevel(2);
  Swipe("OGD");
  EXPECT_EQ(lesson.hands, 1);
}

TEST_F(WordManagerTest, EveryOutcomeReturnsTheSelectedLettersToThePlainLook) {
  std::vector<SmallCircle*> wheel;
  for (const char* letter : {"D", "O", "G"}) {
    engine::Object& o = engine::Object::Create(letter);
    o.AddComponent<engine::SpriteRenderer>();
    wheel.push_back(&o.AddComponent<SmallCircle>());
  }
  for (const std::string word : {"GOD", "GO", "OG"}) {
    for (char ch : word) {
      SmallCircle* circle = *std::find_if(wheel.begin(), wheel.end(), [&](SmallCircle* c) {
        return c->gameObject().name() == std::string(1, ch);
      });
      circle->ChangeColor(true);
      words->smallCircles.push_back(circle);
      words->ComposeWord(std::string(1, ch));
    }
    words->CompareWord();
    EXPECT_TRUE(words->smallCircles.empty()) << word;
    for (SmallCircle* c : wheel) EXPECT_EQ(c->disc()->color.a, 0.0f) << word << " " << c->gameObject().name();
  }
}

TEST_F(WordManagerTest, InstanceIsClearedWhenItsObjectIsDestroyed) {
  EXPECT_EQ(WordManager::Instance.Get(), words);
  engine::Object::DestroyImmediate(&words->gameObject());
  EXPECT_FALSE(WordManager::Instance);
}

}  // namespace
}  // namespace game
