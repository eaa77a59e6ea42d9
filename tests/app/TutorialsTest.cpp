// The tutorials on the real game scene: the level-1 swipe lesson with its hand and what it raises
// over its backdrop, the back key and the pause page around a lesson, the hint lesson closed by
// the raised hint button, the rocket lesson's own button, and the first bonus word's lesson.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScriptPlayer.h"
#include "app/scenes/game/BoosterButtons.h"
#include "app/scenes/game/SwipeHelper.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "game/board/MapCtrl.h"
#include "game/boosters/RocketCtrl.h"
#include "game/economy/TagIDs.h"
#include "game/guide/GuideCtrl.h"
#include "game/guide/HandCtrl.h"
#include "game/guide/SwipeGuide.h"
#include "game/level/LevelManager.h"
#include "game/swipe/DrawLine.h"
#include "game/ui/UIManager.h"
#include "game/wheel/RandomCircleWord.h"
#include "tests/app/GameSceneSupport.h"

namespace apptest {
namespace {

using engine::Object;

constexpr const char* kPause = "Canvas/InGameSettingPanel";
constexpr const char* kBoard = "Play/PlayCanvas/Board";

class Tutorials : public GameSceneTest {
 protected:
  Tutorials() {
    withTutorials = true;
    UseNullRenderer();
  }
  // The play screen on a level, a second after its play button (the level's lesson is open).
  void Play(int level) {
    engine::Prefs::SetInt(game::LevelManager::kFakeLevelNumKey, level);
    LoadGameSceneInPlay();
    Seconds(1);
  }
  static Object* Find(const std::string& path) { return app::ScriptPlayer::FindByPath(path); }
  static bool On(const std::string& path) {
    Object* o = Find(path);
    return o && o->activeInHierarchy();
  }
  static game::GuideCtrl& Layer() { return *game::GuideCtrl::Instance; }
  static int Hands() {
    Object* swipe = Find("Guide/Swipe");
    int n = 0;
    for (int i = 0; swipe && i < swipe->childCount(); ++i)
      n += swipe->GetChild(i).GetComponent<game::HandCtrl>() ? 1 : 0;
    return n;
  }
  void Back() {
    engine::Input::InjectKeyDown(engine::KeyCode::Back);
    Frames(1);
    engine::Input::InjectKeyUp(engine::KeyCode::Back);
    Frames(1);
  }
  void Spell(const std::string& word) {
    const auto path = app::SwipePath(word);
    ASSERT_EQ(path.size(), word.size()) << word;
    for (int i = 0; i < 600 && !app::WheelTakesInput(path); ++i) Frames(1);
    Swipe(path);
  }
  static int Shown() {
    Object& board = *Find(kBoard);
    int shown = 0;
    for (int i = 0; i < board.childCount(); ++i) shown += game::MapCtrl::IsLetterShown(board.GetChild(i));
    return shown;
  }
  static game::RandomCircleWord& Shuffle() {
    return *Find("Play/RandomButton")->GetComponent<game::RandomCircleWord>();
  }
  static engine::Camera& UiCamera() { return *Find("UICamera")->GetComponent<engine::Camera>(); }
  static bool CellRaised(const char* cell) {
    auto* canvas = Find(std::string(kBoard) + "/" + cell)->GetComponent<engine::Canvas>();
    return canvas && canvas->overrideSorting && canvas->sortingOrder > 20;
  }
};

TEST_F(Tutorials, LevelOnesSwipeLessonRaisesTheWheelSendsTheHandAndClosesWithTheFirstWord) {
  Play(1);
  ASSERT_TRUE(On("Guide/Swipe"));
  EXPECT_TRUE(Layer().BlocksInput());
  for (const char* cell : {"01", "11", "21"}) EXPECT_TRUE(CellRaised(cell)) << cell;
  EXPECT_FALSE(Find(std::string(kBoard) + "/10")->GetComponent<engine::Canvas>()) << "only column 1";
  EXPECT_TRUE(Find("Play/PlayCanvas/ShowWord")->GetComponent<engine::Canvas>());
  EXPECT_EQ(Find("Play/Wheel")->layer(), engine::Layers::UI);
  EXPECT_EQ(UiCamera().cullingMask, game::SwipeGuide::kLessonCullingMask);
  for (int i = 0; i < 120 && Hands() == 0; ++i) Frames(1);
  ASSERT_EQ(Hands(), 1) << "half a second after the lesson opened";
  Seconds(3.8f);
  EXPECT_EQ(Hands(), 0) << "a run lasts 3.75 s";
  Seconds(1.3f);
  EXPECT_EQ(Hands(), 1) << "and comes again 5 s after the last";

  Back();
  Seconds(0.5f);
  EXPECT_FALSE(On(kPause)) << "the back key does nothing while a lesson is open";

  Seconds(4);
  ASSERT_EQ(Hands(), 0);
  Spell("OG");  // a wrong word: a hand at once
  Frames(1);
  EXPECT_EQ(Hands(), 1);
  const auto path = app::SwipePath("DOG");
  engine::Input::InjectPointerDown(path.front());  // the first letter of the next swipe
  Frames(2);
  EXPECT_EQ(Hands(), 0);
  // Shown over the backdrop, with the raised strip and wheel: its letter and its line.
  Object& strip = *Find("Play/PlayCanvas/ShowWord");
  ASSERT_EQ(strip.childCount(), 1);
  const auto* tile = strip.GetChild(0).GetComponent<engine::Canvas>();
  ASSERT_TRUE(tile && tile->overrideSorting);
  EXPECT_GE(tile->sortingOrder, strip.GetComponent<engine::Canvas>()->sortingOrder);
  ASSERT_EQ(game::DrawLine::Instance->lineRenderers.size(), 1u);
  EXPECT_EQ(game::DrawLine::Instance->lineRenderers[0]->gameObject().layer(), engine::Layers::UI);
  for (size_t i = 1; i < path.size(); ++i)
    for (int f = 1; f <= 4; ++f) {
      engine::Input::InjectPointerMove(path[i - 1] + (path[i] - path[i - 1]) * (f / 4.0f));
      Frames(1);
    }
  engine::Input::InjectPointerUp(path.back());
  Frames(1);
  EXPECT_FALSE(Layer().BlocksInput()) << "closed by the first word";
  Seconds(0.4f);
  EXPECT_FALSE(On("Guide/Swipe"));
  Seconds(5.5f);
  EXPECT_EQ(Hands(), 0) << "no hand after the lesson";
  for (const char* cell : {"01", "11", "21"})
    EXPECT_FALSE(Find(std::string(kBoard) + "/" + cell)->GetComponent<engine::Canvas>()) << cell;
  EXPECT_FALSE(Find("Play/PlayCanvas/ShowWord")->GetComponent<engine::Canvas>());
  EXPECT_EQ(Find("Play/Wheel")->layer(), engine::Layers::Default);
  EXPECT_EQ(UiCamera().cullingMask, game::SwipeGuide::kPagesCullingMask);
  Back();
  Seconds(0.5f);
  EXPECT_TRUE(On(kPause)) << "the back key works again";
}

// The pause page opened in the first half second of play is closed by the lesson's opening, and
// its closing does not free the shuffle button the lesson locks; the raised hint closes the lesson.
TEST_F(Tutorials, TheHintLessonClosesAnEarlyPausePageKeepsTheWheelLockedAndClosesWithTheHint) {
  engine::Prefs::SetInt(game::LevelManager::kFakeLevelNumKey, app::kHintShowLevel);
  LoadGameScene();
  Frames(1);
  Tap("Canvas/StartPanel/PlayButton");
  for (int i = 0; i < 120 && !On("Canvas/PlayPanel"); ++i) Frames(1);
  Back();
  ASSERT_TRUE(On(kPause));
  Seconds(1.5f);
  EXPECT_FALSE(On(kPause)) << "closed when the lesson opened";
  ASSERT_TRUE(On("Guide/Hint"));
  EXPECT_TRUE(Shuffle().locked()) << "the pause page's unlock does not free it";
  EXPECT_FALSE(game::DrawLine::Instance->_canTouch);
  ASSERT_TRUE(On("Guide/Hint/HintButton")) << "raised over the backdrop";

  Tap("Guide/Hint/HintButton");
  EXPECT_FALSE(Layer().BlocksInput());
  Seconds(0.5f);
  EXPECT_FALSE(On("Guide/Hint"));
  EXPECT_TRUE(On("Play/PlayCanvas/HintButton")) << "back in its place";
  EXPECT_EQ(Shown(), 1);
  EXPECT_FALSE(Shuffle().locked());
  EXPECT_TRUE(game::DrawLine::Instance->_canTouch);
}

// Closed by its own button, the rocket lesson leaves nothing blocked: the button launches the
// first volley and the screen takes taps again.
TEST_F(Tutorials, TheRocketLessonsButtonLaunchesTheVolleyAndLeavesTheScreenUsable) {
  Play(app::kRocketShowLevel);
  ASSERT_TRUE(On("Guide/Rocket"));
  EXPECT_FALSE(Find("Play/RandomButton")->GetComponent<engine::Collider2D>()->enabled());
  EXPECT_EQ(Shown(), 0) << "the volley waits for the lesson";
  Tap("Guide/Rocket/Content/Card/Button");
  Seconds(0.5f);
  EXPECT_FALSE(On("Guide/Rocket"));
  EXPECT_FALSE(Layer().BlocksInput());
  EXPECT_TRUE(Find("Play/RandomButton")->GetComponent<engine::Collider2D>()->enabled());
  EXPECT_EQ(engine::Prefs::GetInt(game::TagIDs::RocketPropTimes, 10), 6);
  Seconds(2);
  EXPECT_EQ(Shown(), std::min(4, Find(kBoard)->childCount()));
  Tap("Canvas/PlayPanel/RightPart/PauseButton");
  Seconds(0.5f);
  EXPECT_TRUE(On(kPause)) << "the screen takes taps";
}

// Level 1's bonus words lie on the hand's path: the first found opens the bonus-word lesson over
// the swipe lesson. Each way a player goes on from there leads back to play and through the level.
TEST_F(Tutorials, TheFirstBonusWordsLessonOverTheSwipeLessonLeadsBackToPlayEveryWay) {
  enum Step { kStar, kClosePage, kBackKey };
  const struct {
    const char* name;
    std::vector<Step> steps;  // before the board words
  } cases[] = {
      {"the star, then the page's close", {kStar, kClosePage}},
      {"the back key on the lesson, then the star and the close", {kBackKey, kStar, kClosePage}},
      {"the star, the back key twice over the page, then its close", {kStar, kBackKey, kBackKey, kClosePage}},
      {"the lesson ignored", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Prefs::Close();
    Play(1);
    Spell("DO");
    Seconds(1.5f);
    ASSERT_TRUE(On("Guide/ExtraWords"));
    ASSERT_TRUE(On("Guide/ExtraWords/OtherWordButton"));
    EXPECT_FALSE(On("Guide/Swipe")) << "one lesson at a time: the swipe lesson waits";
    EXPECT_EQ(Find("Play/Wheel")->layer(), engine::Layers::Default) << "nothing raised over the card";
    EXPECT_FALSE(CellRaised("01"));
    EXPECT_TRUE(Layer().BlocksInput());
    for (Step step : c.steps) {
      switch (step) {
        case kStar:
          Tap("Guide/ExtraWords/OtherWordButton");
          Seconds(1);
          EXPECT_TRUE(On("Canvas/OtherWordsPanel"));
          EXPECT_FALSE(Layer().BlocksInput()) << "the page takes the taps";
          break;
        case kClosePage:
          Tap("Canvas/OtherWordsPanel/Bg/CloseButton");
          Seconds(1.5f);
          EXPECT_FALSE(On("Canvas/OtherWordsPanel"));
          EXPECT_TRUE(On("Guide/Swipe")) << "the swipe lesson is back";
          break;
        case kBackKey:
          Back();
          Seconds(1);
          break;
      }
    }
    Spell("DOG");
    Seconds(1.2f);
    EXPECT_EQ(Shown(), 3) << "the wheel took the word";
    EXPECT_FALSE(On("Guide/Swipe"));
    EXPECT_FALSE(On("Guide/ExtraWords"));
    EXPECT_FALSE(Layer().BlocksInput());
    Spell("GOD");
    Seconds(4);
    EXPECT_TRUE(On("Canvas/EndPanel")) << "level 1 finished";
  }
}

}  // namespace
}  // namespace apptest
