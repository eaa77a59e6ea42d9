// The word check at the release: board word, bonus word or neither, then the reset, seen by what
// the play screen's strip does (its sounds, its shake, a bonus flight, the lesson's hand).
#include "game/words/WordManager.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "game/audio/SFXManager.h"
#include "game/events/MyEventCenter.h"
#include "game/guide/SwipeGuide.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelMessage.h"
#include "game/wheel/SmallCircle.h"
#include "game/words/ShowWord.h"
#include "tests/game/level/LevelTestSupport.h"

namespace game {
namespace {

using Strings = std::vector<std::string>;

struct GuideListener : engine::Trackable {
  Strings closed;
  void CloseGuide(std::string name) { closed.push_back(name); }
};

// Level words DOG and GOD, bonus words GO and an empty item (from "GO,"), and the play screen's strip.
class WordManagerTest : public gametest::GameTest {
 protected:
  WordManagerTest() : GameTest(gametest::FixtureDir("levels")) {
    engine::BuildScope scope;
    Add<LevelManager>("LevelManager").totalLevelCount = 2000;
    level = &Add<LevelMessage>("PlayScreen");
    level->wordInfos = {{0, 1, "DOG", "V", false}, {1, 0, "GOD", "H", false}};
    level->otherWord = {"GO", ""};
    engine::Object& sfxObject = engine::Object::Create("SFXManager");
    sfxObject.AddComponent<engine::AudioSource>();
    auto& sfx = sfxObject.AddComponent<SFXManager>();
    for (int i = 0; i < 15; ++i)
      sfx.clip_list.push_back(std::make_shared<engine::AudioClip>("sound " + std::to_string(i),
                                                                  std::vector<std::int16_t>(80, 0), 1, 8000));
    canvas = &engine::Object::CreateUI("Canvas", nullptr);
    canvas->AddComponent<engine::Canvas>();
    strip = &engine::Object::CreateUI("ShowWord", canvas).AddComponent<ShowWord>();
    strip->textBox = [](engine::Object* parent) -> engine::Object& { return engine::Object::CreateUI("Tile", parent); };
    words = &Add<WordManager>("WordManager");
    words->showWord = strip;
  }
  // No clearing of the hub here: the objects still unregister when the engine tears them down.

  void OnLevel(int shown) {
    engine::Prefs::SetInt(LevelManager::kFakeLevelNumKey, shown);
    LevelManager::Instance->FakeLevelNum();
  }
  // A whole swipe: the letters one by one, then the release; what the strip did, then every
  // shake and flight run out.
  std::string Swipe(const std::string& word) {
    for (char ch : word) words->ComposeWord(std::string(1, ch));
    const size_t sounds = audio.plays().size();
    const int flights = Flights();
    const int hands = Hands();
    words->CompareWord();
    const bool handShown = Hands() > hands;
    engine.Step(0.01f);
    std::string outcome;
    for (size_t i = sounds; i < audio.plays().size(); ++i) outcome += audio.plays()[i].clip + ", ";
    if (Flights() > flights) outcome += "bonus flight, ";
    if (strip->rectTransform()->anchoredPosition().x != 0) outcome += "shake, ";
    if (handShown) outcome += "hand, ";
    for (int i = 0; i < 60; ++i) engine.Step(0.01f);
    return outcome.empty() ? "nothing" : outcome.substr(0, outcome.size() - 2);
  }
  // The hands of the swipe lesson, when one is open.
  static int Hands() {
    auto* lesson = engine::Object::FindObjectOfType<SwipeGuide>();
    int n = 0;
    for (int i = 0; lesson && i < lesson->gameObject().childCount(); ++i)
      n += lesson->gameObject().GetChild(i).name() == "Hand" ? 1 : 0;
    return n;
  }
  // The bonus words' flights under way: each carries the strip's letters.
  int Flights() const {
    int n = 0;
    for (int i = 0; i < canvas->childCount(); ++i) n += canvas->GetChild(i).name() == "OtherWord" ? 1 : 0;
    return n;
  }

  engine::NullAudioBackend& audio = engine::AudioSystem::UseNullBackend();
  LevelMessage* level = nullptr;
  engine::Object* canvas = nullptr;
  ShowWord* strip = nullptr;
  WordManager* words = nullptr;
};

TEST_F(WordManagerTest, EachReleaseTakesTheFirstOutcomeThatAppliesThenClears) {
  struct Case {
    std::string spelled, outcome;
  };
  // A board word flies with its sound, a bonus word flies to its button, any other word shakes
  // the strip (with the wrong word's sound when it held letters).
  const Case cases[] = {
      {"GOD", "sound 8"},
      {"GO", "bonus flight"},
      {"DGO", "sound 6, shake"},
      {"dog", "sound 6, shake"},  // case matters
      {"", "shake"},              // the empty bonus item is no word
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Swipe(c.spelled), c.outcome) << c.spelled;
    EXPECT_EQ(words->spellingWord, "") << c.spelled;
  }
  EXPECT_EQ(strip->collectedWords, Strings{"GOD"}) << "the board outcome took the spelled word";
  EXPECT_FALSE(level->wordInfos[0].isShowed);
  EXPECT_TRUE(level->wordInfos[1].isShowed);
}

TEST_F(WordManagerTest, ABoardWordFoundAgainRunsTheBoardOutcomeAgain) {
  Swipe("DOG");
  EXPECT_EQ(Swipe("DOG"), "sound 2, sound 6, shake") << "the repeated word's shake";
  EXPECT_TRUE(level->wordInfos[0].isShowed);
}

TEST_F(WordManagerTest, ABoardWordThatIsAlsoABonusWordCountsAsBoardWord) {
  level->otherWord.push_back("DOG");
  EXPECT_EQ(Swipe("DOG"), "sound 8");
  EXPECT_EQ(strip->collectedWords, Strings{"DOG"});
}

TEST_F(WordManagerTest, TheStripFollowsEveryLetterAddedAndTakenBack) {
  Strings shown;
  auto show = [&] { shown.push_back(strip->_spellingWord + std::to_string(strip->gameObject().childCount())); };
  words->ComposeWord("G");
  show();
  words->ComposeWord("O");
  show();
  words->ComposeWord("D");
  show();
  words->ReduceLetter();
  show();
  EXPECT_EQ(words->spellingWord, "GO");
  EXPECT_EQ(shown, (Strings{"G1", "GO2", "GOD3", "GO2"})) << "the word and one tile a letter";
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
  EXPECT_EQ(Swipe("OGD"), "sound 6, shake") << "no lesson in the scene: nothing more";
  auto& lesson = Add<SwipeGuide>("Swipe");
  lesson.hand = [](engine::Object* parent) -> engine::Object& { return engine::Object::Create("Hand", parent); };
  EXPECT_EQ(Swipe("OGD"), "sound 6, shake, hand");
  EXPECT_EQ(Swipe(""), "shake") << "an empty release never shows the hand";
  EXPECT_EQ(Swipe("DOG"), "sound 8");
  lesson.gameObject().SetActive(false);
  EXPECT_EQ(Swipe("OGD"), "sound 6, shake");
  lesson.gameObject().SetActive(true);
  OnLevel(2);
  EXPECT_EQ(Swipe("OGD"), "sound 6, shake");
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
