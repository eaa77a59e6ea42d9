// The streak's rewards on the real game scene: the combo popup's slogans, the progress ball's
// level after the stars, the star pool shared by overlapping flights, and the idle prompt's pulse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/scenes/game/BoosterButtons.h"
#include "app/scenes/game/SwipeHelper.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Object.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/combo/ComboCtrl.h"
#include "game/combo/StarIconMoveAnimation.h"
#include "game/combo/TipButtonAnimation.h"
#include "game/combo/WaterWaveSpriteShaderController.h"
#include "game/events/MyEventCenter.h"
#include "game/level/LevelManager.h"
#include "game/theme/ThemeMessage.h"
#include "game/words/ShowWord.h"
#include "tests/app/GameSceneSupport.h"

namespace apptest {
namespace {

using engine::Object;
using game::ComboCtrl;
using Ball = game::WaterWaveSpriteShaderController;

// The streak is clamped at both ends: anything up to 1, negative counts included, gives the lowest
// tier, and anything from 4 up gives the highest, so a long run such as 90 never indexes past the
// last slogan.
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

// The value is streak divided by words, so 3 of 4 gives 0.75. An imperfect level, a streak of zero
// or less, and a level without words each give 0, which keeps the result from going negative and
// the division from meeting a zero.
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
  // The level number goes into the preferences before the scene loads, because the scene picks its
  // level while loading. The second that follows already counts towards the idle prompt's time
  // limit.
  void Open(int level = 1) {
    engine::Prefs::SetInt(game::LevelManager::kFakeLevelNumKey, level);
    UseNullRenderer();
    LoadGameSceneInPlay();
    Seconds(1);
  }
  void Spell(const std::string& word) {
    const auto path = app::SwipePath(word);
    // A fatal assertion leaves only this helper, not the test that called it: a word that the
    // wheel's letters can't spell is reported and not swiped, and the test carries on.
    ASSERT_EQ(path.size(), word.size()) << word;
    Swipe(path);
  }
  // Reads what the material holds for the shader, so the checks see the drawn level and not just
  // the controller's own field. It needs a loaded scene, as the controller is dereferenced
  // unchecked.
  static float Level() { return Ball::Initialized()->_waterMaterial->GetFloat("_Y"); }
  static Object& Canvas() { return *Object::Find("Play/PlayCanvas"); }
  // The newest combo popup under the play canvas.
  static ComboCtrl* Popup() {
    ComboCtrl* found = nullptr;
    // The loop doesn't stop at the first match: the last child that carries a ComboCtrl wins, and
    // null means no popup is alive.
    for (int i = 0; i < Canvas().childCount(); ++i)
      if (auto* c = Canvas().GetChild(i).GetComponent<ComboCtrl>()) found = c;
    return found;
  }
  // The picture the newest popup shows, by its field's name.
  static std::string Slogan() { return SloganOf(Popup()); }
  // Pictures are told apart by pointer, not by content. A missing popup or picture comes back as a
  // bracketed text, so a comparison fails with a readable message instead of a crash.
  static std::string SloganOf(ComboCtrl* p) {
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
  static game::ShowWord& Strip() {
    return *Object::Find("Play/PlayCanvas/ShowWord")->GetComponent<game::ShowWord>();
  }
  // Set up while the fixture is constructed, before a test body loads the scene, so the sounds
  // played from then on are recorded.
  engine::NullAudioBackend& audio = engine::AudioSystem::UseNullBackend();
};

TEST_F(ComboTest, RightWordsShowTheirSloganAndFillTheBallWhenTheStarsArrive) {
  Open();
  Spell("DOG");
  Seconds(0.5f);
  EXPECT_EQ(Slogan(), "good");
  // The stars leave 0.3 s after the popup and fly for their time; then the ball fills.
  Seconds(2.5f);
  // The level has two words, DOG and GOD, so the first one found gives 1 / 2 = 0.5 and the second
  // 2 / 2 = 1.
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
  // Three frames are far too short for a flight of stars, so the drop to zero can't have waited
  // for one.
  Frames(3);
  EXPECT_EQ(Level(), 0);
  auto& strip = *Object::Find("Play/PlayCanvas/ShowWord")->GetComponent<game::ShowWord>();
  EXPECT_EQ(strip._consecutiveCorrectSpellingsCount, 0);
  Seconds(1);
  Spell("GOD");
  Seconds(0.5f);
  EXPECT_EQ(Slogan(), "good") << "the streak starts again";
  Seconds(2.5f);
  // The new streak of 1 out of 2 words would give 0.5, but the level is no longer perfect and the
  // value stays 0.
  EXPECT_EQ(Level(), 0) << "empty for the rest of the level";
}

TEST_F(ComboTest, AWrongWordDuringAFillStopsIt) {
  Open();
  Ball& ball = *Ball::Initialized();
  ball.ChangeY(0.8f);
  Frames(5);
  // Makes sure that the fill is under way; otherwise the zeros checked below would prove nothing.
  ASSERT_GT(Level(), 0);
  ball.ChangeY(0);
  // No frame runs between the call and this check, so ChangeY(0) has to write the material itself
  // rather than start a fill towards zero.
  EXPECT_EQ(Level(), 0);
  Seconds(2);
  EXPECT_EQ(Level(), 0) << "the stopped fill writes no more";
}

TEST_F(ComboTest, AFillEndsOnItsValueAfterDurationOverSpeedInGameTimeAndAtOnceAtSpeedZero) {
  Open();
  Ball& ball = *Ball::Initialized();
  ball.duration = 2;
  // 2 / 4 = 0.5 s, so the checks at 0.4 s and 0.6 s fall on either side of the end.
  ball.waterSpeed = 4;  // half a second
  ball.ChangeY(0.6f);
  Seconds(0.4f);
  EXPECT_LT(Level(), 0.6f);
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(Level(), 0.6f);
  EXPECT_FLOAT_EQ(ball.currentValue, 0.6f);
  // Duration over speed has no value at zero speed, so the target must be reached without a timed
  // fill, here within one frame.
  ball.waterSpeed = 0;
  ball.ChangeY(0.3f);
  Frames(1);
  EXPECT_FLOAT_EQ(Level(), 0.3f);
}

TEST_F(ComboTest, APanelOverPlayDropsTheNextPopupsOwnOrderOnly) {
  Open();
  // The event affects one popup only: the first one made after it gives up its own sorting, and
  // the second one has it again.
  game::MyEventCenter::Broadcast(game::MyEventType::CloseCanvasOverLayer);
  Seconds(1);
  Spell("DOG");
  Seconds(0.5f);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_FALSE(Popup()->GetComponent<engine::Canvas>()->overrideSorting);
  // Outlasts the first popup's 1.6 s, so the next lookup can only find the popup of the second
  // word.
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
  // Takes all icons but two, so the second flight, which asks for the whole pool 0.1 s later,
  // finds most of them in use. The callbacks hold a reference to the local counter, so both
  // flights must end before the test does.
  stars.MoveToTarget(Hint().transform(), pool - 2, [&] { ++done; });
  Seconds(0.1f);
  stars.MoveToTarget(Hint().transform(), pool, [&] { ++done; });
  Seconds(0.45f);
  int shown = 0;
  for (auto& icon : stars._iconTransformList) shown += icon->activeSelf() ? 1 : 0;
  EXPECT_LE(shown, pool);
  Seconds(2);
  EXPECT_EQ(done, 2);
  // Each icon has to be back in its hidden state, or a later flight would find fewer free ones.
  for (auto& icon : stars._iconTransformList) EXPECT_FALSE(icon->activeSelf());
}

TEST_F(ComboTest, TheIdlePromptPulsesTheHintAfterTheTimeLimitAndARightWordStopsIt) {
  Open(app::kHintShowLevel);  // the hint shows from there
  auto& strip = *Object::Find("Play/PlayCanvas/ShowWord")->GetComponent<game::ShowWord>();
  // The waits below are chosen for this limit. With the second spent in Open, the first check
  // comes at about 28 s and the next at about 31.5 s.
  ASSERT_EQ(strip.unsuccessfulTipTimeMax, 30);
  Seconds(27);
  EXPECT_TRUE(game::TipButtonAnimation::Instance()->_tweenList.empty());
  Seconds(3.5f);
  EXPECT_FALSE(game::TipButtonAnimation::Instance()->_tweenList.empty());
  Seconds(0.5f);
  EXPECT_GT(Hint().transform().localScale().x, 1.0f);
  Spell("NOT");
  Seconds(1.5f);
  EXPECT_TRUE(game::TipButtonAnimation::Instance()->_tweenList.empty());
  // Stopping must also restore the size; a tween that was merely dropped could leave the button
  // enlarged.
  EXPECT_FLOAT_EQ(Hint().transform().localScale().x, 1.0f);
}

TEST_F(ComboTest, ThreeFailedTriesStartThePulseAtTheNextWholeSecond) {
  Open(app::kHintShowLevel);  // the hint shows from there
  // NT is no word of the level. The three tries take about two seconds, so a pulse after them
  // can't come from the 30 s limit.
  for (int i = 0; i < 3; ++i) {
    Spell("NT");
    Seconds(0.6f);
  }
  // Slightly more than one second, so that a whole-second check falls within the wait wherever the
  // last try ended.
  Seconds(1.1f);
  EXPECT_FALSE(game::TipButtonAnimation::Instance()->_tweenList.empty());
}

TEST_F(ComboTest, ThePulseLeavesAHiddenButtonHidden) {
  Open(app::kHammerShowLevel);
  Object& hammer = *Object::Find("Play/PlayCanvas/HammerButton");
  hammer.transform().SetLocalScale({0, 0, 0});  // as hammer mode hides it
  // Started directly, without the idle wait. At this level both buttons are unlocked, so the hint
  // shows that the pulse really ran while the hammer kept its zero scale.
  game::TipButtonAnimation::Instance()->PlayAnimation();
  Seconds(1.5f);
  EXPECT_EQ(hammer.transform().localScale().x, 0);
  EXPECT_GT(Hint().transform().localScale().x, 1.0f) << "the other button pulses";
}

// The scene's popup template, one per streak: the tier's picture drawn whole on the ribbon in the
// theme colour, and the tier's combo sound.
TEST_F(ComboTest, FiveRightWordsInARowShowTheirTiersPictureAndSound) {
  Open();
  game::ShowWord& strip = Strip();
  const struct {
    int streak;
    const char* picture;
    const char* sound;
  } cases[] = {{1, "good", "combo_0"},
               {2, "great", "combo_1"},
               {3, "amazing", "combo_2"},
               {4, "unbelievable", "combo_3"},
               {5, "unbelievable", "combo_3"}};
  std::set<const engine::Sprite*> pictures;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.streak);
    // Marks where the recording stands before the popup is made, so that only sounds played by
    // this Show are searched.
    const size_t heard = audio.plays().size();
    ComboCtrl* popup = ComboCtrl::Show(strip.combo, &Canvas(), c.streak, true);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(SloganOf(popup), c.picture);
    std::vector<std::string> combos;
    for (size_t i = heard; i < audio.plays().size(); ++i)
      if (audio.plays()[i].clip.find("combo_") != std::string::npos) combos.push_back(audio.plays()[i].clip);
    // Fatal, because the first entry is read next. It also catches a popup that plays two combo
    // sounds.
    ASSERT_EQ(combos.size(), 1u);
    EXPECT_NE(combos[0].find(c.sound), std::string::npos) << combos[0];
    const engine::Vector2 size = popup->sloganImage->rectTransform()->sizeDelta();
    EXPECT_GT(size.y, 0) << "shown at the picture's own size";
    EXPECT_LE(size.x, popup->ribbon->rectTransform()->sizeDelta().x) << "inside the ribbon";
    pictures.insert(popup->sloganImage->sprite.get());
  }
  // Streaks 4 and 5 share one picture, so five popups leave four entries in the set.
  EXPECT_EQ(pictures.size(), 4u) << "four different pictures";
  Frames(1);
  ComboCtrl* popup = ComboCtrl::Show(strip.combo, &Canvas(), 1, true);
  Frames(1);
  EXPECT_EQ(popup->ribbon->color, game::ThemeMessage::Instance->color);
}

// The popup's rise: from the strip to just above it in 0.3 s, a second's stay, then up and out,
// destroyed 1.6 s after it was made.
TEST_F(ComboTest, ThePopupRisesStaysAndLeavesOnItsTimetable) {
  Open();
  // The reference turns false when the popup is destroyed, which the two lambdas and the last
  // check rely on; a plain pointer would dangle.
  engine::Ref<ComboCtrl> popup = ComboCtrl::Show(Strip().combo, &Canvas(), 1, true);
  ASSERT_TRUE(popup);
  // NaN once the popup has gone, so an early end fails the checks instead of the program.
  const auto y = [&] { return popup ? popup->rectTransform()->anchoredPosition().y : NAN; };
  const auto alpha = [&] { return popup ? popup->GetComponent<engine::CanvasGroup>()->alpha : NAN; };
  Frames(1);
  EXPECT_LT(y(), ComboCtrl::kShownY);
  EXPECT_LT(alpha(), 1);
  // The rise ends at 0.3 s and the stay at 1.3 s. The checks at about 0.35 s and 1.25 s lie just
  // inside the stay, and those at 1.45 s and 1.65 s lie on either side of the destruction.
  Seconds(0.35f);
  EXPECT_FLOAT_EQ(y(), ComboCtrl::kShownY);
  EXPECT_FLOAT_EQ(alpha(), 1);
  Seconds(0.9f);  // 1.25 s
  EXPECT_FLOAT_EQ(y(), ComboCtrl::kShownY);
  Seconds(0.2f);  // 1.45 s: on its way out
  EXPECT_GT(y(), ComboCtrl::kShownY);
  EXPECT_LT(alpha(), 1);
  Seconds(0.2f);
  EXPECT_FALSE(popup) << "destroyed at 1.6 s";
}

TEST_F(ComboTest, AWordLongerThanTheStarPoolSendsOnlyThePoolsStars) {
  Open();
  auto& stars = *game::StarIconMoveAnimation::Initialized();
  const int pool = static_cast<int>(stars._iconTransformList.size());
  int done = 0, mostShown = 0;
  stars.MoveToTarget(Hint().transform(), pool + 3, [&] { ++done; });
  // The icons don't all have to start or land together, so the count is taken on every frame and
  // its peak kept; one sample could miss the moment when the whole pool is out.
  for (int f = 0; f < 150; ++f) {
    Frames(1);
    int shown = 0;
    for (auto& icon : stars._iconTransformList) shown += icon->activeSelf() ? 1 : 0;
    mostShown = std::max(mostShown, shown);
  }
  EXPECT_EQ(mostShown, pool);
  // The callback still comes, and once only, although three of the stars asked for were never
  // sent.
  EXPECT_EQ(done, 1);
}

// The timer's checks fall on whole seconds after the restart: a limit of 30.5 s pulses at 31 s.
TEST_F(ComboTest, AFractionalTimeLimitPulsesAtTheNextWholeSecond) {
  Open(app::kHintShowLevel);
  Strip().unsuccessfulTipTimeMax = 30.5f;
  Spell("NOT");  // a right word restarts the timer
  // Already past the limit of 30.5 s, but the last check, at 30 s, came too early for it; the next
  // one, at 31 s, starts the pulse.
  Seconds(30.75f);
  EXPECT_TRUE(game::TipButtonAnimation::Instance()->_tweenList.empty());
  Seconds(0.5f);
  EXPECT_FALSE(game::TipButtonAnimation::Instance()->_tweenList.empty());
}

// Only the buttons the level has unlocked pulse: the lamp from its first level, then the hammer too.
TEST_F(ComboTest, OnlyUnlockedButtonsPulse) {
  for (int level : {app::kHintShowLevel, app::kHammerShowLevel}) {
    SCOPED_TRACE(level);
    Open(level);
    auto& pulse = *game::TipButtonAnimation::Instance();
    // Empties the list first, so that its size afterwards counts only the tweens of this call, one
    // for each unlocked button.
    pulse.ClearTweenList();
    pulse.PlayAnimation();
    EXPECT_EQ(pulse._tweenList.size(), level == app::kHintShowLevel ? 1u : 2u);
    pulse.ClearTweenList();
  }
}

}  // namespace
}  // namespace apptest
