// The streak's rewards on the real game scene: the combo popup's slogans, the progress ball's
// level after the stars, the star pool shared by overlapping flights, and the idle prompt's pulse.
#include <gtest/gtest.h>

#include <string>

#include "app/scenes/game/SwipeHelper.h"
#include "engine/core/Object.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/combo/ComboCtrl.h"
#include "game/combo/StarIconMoveAnimation.h"
#include "game/combo/TipButtonAnimation.h"
#include "game/combo/WaterWaveSpriteShaderController.h"
#include "game/events/MyEventCenter.h"
#include "game/level/LevelManager.h"
#include "game/words/ShowWord.h"
#include "tests/app/GameSceneSupport.h"

namespace apptest {
namespace {

using engine::Object;
using game::ComboCtrl;
using Ball = game::WaterWaveSpriteShaderController;

TEST(ComboTiers, TheStreakPicksTheSlogan) {
  const struct {
    int streak;
    ComboCtrl::TipSpriteType tier;
  } cases[] = {
      {-2, ComboCtrl::TipSpriteType::good},        {0, ComboCtrl::TipSpriteType::good},
      {1, ComboCtrl::TipSpriteType::good},         {2, ComboCtrl::TipSpriteType::great},
      {3, ComboCtrl::TipSpriteType::amaing},       {4, ComboCtrl::TipSpriteType::unbelievable},
      {5, ComboCtrl::TipSpriteType::unbelievable}, {90, ComboCtrl::TipSpriteType::unbelievable},
  };
  for (const auto& c : cases) EXPECT_EQ(ComboCtrl::TierOf(c.streak), c.tier) << c.streak;
}

TEST(ProgressBall, TheBallShowsTheShareFoundWhileTheLevelIsPerfect) {
  const struct {
    bool perfect;
    int streak, words;
    float value;
  } cases[] = {
      {true, 1, 4, 0.25f}, {true, 2, 4, 0.5f}, {true, 3, 4, 0.75f}, {true, 4, 4, 1},
      {true, 0, 4, 0},     {true, -1, 4, 0},   {false, 3, 4, 0},    {true, 2, 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(Ball::BallValue(c.perfect, c.streak, c.words), c.value) << c.perfect << " " << c.streak;
}

class ComboTest : public GameSceneTest {
 protected:
  void Open(int level = 1) {
    engine::Prefs::SetInt(game::LevelManager::kFakeLevelNumKey, level);
    UseNullRenderer();
    LoadGameSceneInPlay();
    Seconds(1);
  }
  void Spell(const std::string& word) {
    const auto path = app::SwipePath(word);
    ASSERT_EQ(path.size(), word.size()) << word;
    Swipe(path);
  }
  static float Level() { return Ball::Initialized()->_waterMaterial->GetFloat("_Y"); }
  static Object& Canvas() { return *Object::Find("Play/PlayCanvas"); }
  // The newest combo popup under the play canvas.
  static ComboCtrl* Popup() {
    ComboCtrl* found = nullptr;
    for (int i = 0; i < Canvas().childCount(); ++i)
      if (auto* c = Canvas().GetChild(i).GetComponent<ComboCtrl>()) found = c;
    return found;
  }
  // The picture the newest popup shows, by its field's name.
  static std::string Slogan() {
    ComboCtrl* p = Popup();
    if (!p || !p->sloganImage) return "<no popup>";
    const engine::SpritePtr& shown = p->sloganImage->sprite;
    if (!shown) return "<no picture>";
    if (shown == p->good) return "good";
    if (shown == p->great) return "great";
    if (shown == p->amazing) return "amazing";
    if (shown == p->unbelievable) return "unbelievable";
    return "<another picture>";
  }
  static engine::Object& Hint() { return *Object::Find("Play/PlayCanvas/HintButton"); }
};

TEST_F(ComboTest, RightWordsShowTheirSloganAndFillTheBallWhenTheStarsArrive) {
  Open();
  Spell("DOG");
  Seconds(0.5f);
  EXPECT_EQ(Slogan(), "good");
  // The stars leave 0.3 s after the popup and fly for their time; then the ball fills.
  Seconds(2.5f);
  EXPECT_NEAR(Level(), 0.5f, 1e-4);
  EXPECT_EQ(Popup(), nullptr) << "the popup destroyed itself after 1.6 s";
  Spell("GOD");
  Seconds(0.5f);
  EXPECT_EQ(Slogan(), "great");
  Seconds(2.5f);
  EXPECT_NEAR(Level(), 1, 1e-4);
}

TEST_F(ComboTest, AWrongWordEmptiesTheBallAtOnceAndTheLevelStaysUnperfect) {
  Open();
  Spell("DOG");
  Seconds(3);
  ASSERT_NEAR(Level(), 0.5f, 1e-4);
  Spell("OG");  // not a word of the level
  Frames(3);
  EXPECT_EQ(Level(), 0);
  auto& strip = *Object::Find("Play/PlayCanvas/ShowWord")->GetComponent<game::ShowWord>();
  EXPECT_EQ(strip._consecutiveCorrectSpellingsCount, 0);
  Seconds(1);
  Spell("GOD");
  Seconds(0.5f);
  EXPECT_EQ(Slogan(), "good") << "the streak starts again";
  Seconds(2.5f);
  EXPECT_EQ(Level(), 0) << "empty for the rest of the level";
}

TEST_F(ComboTest, AWrongWordDuringAFillStopsIt) {
  Open();
  Ball& ball = *Ball::Initialized();
  ball.ChangeY(0.8f);
  Frames(5);
  ASSERT_GT(Level(), 0);
  ball.ChangeY(0);
  EXPECT_EQ(Level(), 0);
  Seconds(2);
  EXPECT_EQ(Level(), 0) << "the stopped fill writes no more";
}

TEST_F(ComboTest, AFillEndsOnItsValueAfterDurationOverSpeedInGameTimeAndAtOnceAtSpeedZero) {
  Open();
  Ball& ball = *Ball::Initialized();
  ball.duration = 2;
  ball.waterSpeed = 4;  // half a second
  ball.ChangeY(0.6f);
  Seconds(0.4f);
  EXPECT_LT(Level(), 0.6f);
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(Level(), 0.6f);
  EXPECT_FLOAT_EQ(ball.currentValue, 0.6f);
  ball.waterSpeed = 0;
  ball.ChangeY(0.3f);
  Frames(1);
  EXPECT_FLOAT_EQ(Level(), 0.3f);
}

TEST_F(ComboTest, APanelOverPlayDropsTheNextPopupsOwnOrderOnly) {
  Open();
  game::MyEventCenter::Broadcast(game::MyEventType::CloseCanvasOverLayer);
  Seconds(1);
  Spell("DOG");
  Seconds(0.5f);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_FALSE(Popup()->GetComponent<engine::Canvas>()->overrideSorting);
  Seconds(2);
  Spell("GOD");
  Seconds(0.5f);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_TRUE(Popup()->GetComponent<engine::Canvas>()->overrideSorting);
}

TEST_F(ComboTest, OverlappingStarFlightsTakeTheirOwnIconsAndBothComplete) {
  Open();
  auto& stars = *game::StarIconMoveAnimation::Initialized();
  const int pool = static_cast<int>(stars._iconTransformList.size());
  ASSERT_GT(pool, 0);
  int done = 0;
  stars.MoveToTarget(Hint().transform(), pool - 2, [&] { ++done; });
  Seconds(0.1f);
  stars.MoveToTarget(Hint().transform(), pool, [&] { ++done; });
  Seconds(0.45f);
  int shown = 0;
  for (auto& icon : stars._iconTransformList) shown += icon->activeSelf() ? 1 : 0;
  EXPECT_LE(shown, pool);
  Seconds(2);
  EXPECT_EQ(done, 2);
  for (auto& icon : stars._iconTransformList) EXPECT_FALSE(icon->activeSelf());
}

TEST_F(ComboTest, TheIdlePromptPulsesTheHintAfterTheTimeLimitAndARightWordStopsIt) {
  Open();
  auto& strip = *Object::Find("Play/PlayCanvas/ShowWord")->GetComponent<game::ShowWord>();
  ASSERT_EQ(strip.unsuccessfulTipTimeMax, 30);
  Seconds(27);
  EXPECT_TRUE(game::TipButtonAnimation::Instance()->_tweenList.empty());
  Seconds(3.5f);
  EXPECT_FALSE(game::TipButtonAnimation::Instance()->_tweenList.empty());
  Seconds(0.5f);
  EXPECT_GT(Hint().transform().localScale().x, 1.0f);
  Spell("DOG");
  Seconds(1.5f);
  EXPECT_TRUE(game::TipButtonAnimation::Instance()->_tweenList.empty());
  EXPECT_FLOAT_EQ(Hint().transform().localScale().x, 1.0f);
}

TEST_F(ComboTest, ThreeFailedTriesStartThePulseAtTheNextWholeSecond) {
  Open();
  for (int i = 0; i < 3; ++i) {
    Spell("OG");
    Seconds(0.6f);
  }
  Seconds(1.1f);
  EXPECT_FALSE(game::TipButtonAnimation::Instance()->_tweenList.empty());
}

TEST_F(ComboTest, ThePulseLeavesAHiddenButtonHidden) {
  Open(2);
  Object& hammer = *Object::Find("Play/PlayCanvas/HammerButton");
  hammer.transform().SetLocalScale({0, 0, 0});  // as hammer mode hides it
  game::TipButtonAnimation::Instance()->PlayAnimation();
  Seconds(1.5f);
  EXPECT_EQ(hammer.transform().localScale().x, 0);
  EXPECT_GT(Hint().transform().localScale().x, 1.0f) << "the other button pulses";
}

}  // namespace
}  // namespace apptest
