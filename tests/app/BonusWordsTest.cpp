// Bonus words on the real game scene: level 1's bonus words fly into the bonus-words button, are
// counted and stored for the level, and the page pays the goal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenes/game/SwipeHelper.h"
#include "engine/core/Object.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/bonus/OtherWordCtrl.h"
#include "game/economy/GemManager.h"
#include "game/economy/TagIDs.h"
#include "game/level/LevelManager.h"
#include "game/words/ShowWord.h"
#include "tests/app/GameSceneSupport.h"

namespace apptest {
namespace {

using engine::Object;
using engine::Prefs;
using game::TagIDs;

constexpr const char* kButton = "Canvas/PlayPanel/LeftPart/OtherWordButton";
constexpr const char* kCollect = "Canvas/OtherWordsPanel/Bg/CollectButton";

class BonusWordsTest : public GameSceneTest {
 protected:
  void Open(int level = 1) {
    Prefs::SetInt(game::LevelManager::kFakeLevelNumKey, level);
    LoadGameSceneInPlay();
    Seconds(1);  // the board's entrance; the wheel takes input
  }
  void Spell(const std::string& word) {
    const auto path = app::SwipePath(word);
    ASSERT_EQ(path.size(), word.size()) << word;
    Swipe(path);
  }
  static Object& At(const std::string& path) {
    Object* o = app::ScriptPlayer::FindByPath(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  // Found by type: the button moves into the page while the page is open.
  static game::OtherWordCtrl& Ctrl() { return *Object::FindObjectOfType<game::OtherWordCtrl>(); }
  static game::ShowWord& Strip() {
    return *Object::Find("Play/PlayCanvas/ShowWord")->GetComponent<game::ShowWord>();
  }
  static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text : "<none>"; }
};

TEST_F(BonusWordsTest, TheFirstBonusWordLeavesTheStripIsStoredAndShowsTheButtonFromThenOn) {
  UseNullRenderer();
  Open();
  EXPECT_EQ(At(kButton).transform().localScale().x, 0) << "hidden before the first bonus word";
  Spell("DO");
  Frames(2);
  EXPECT_EQ(At(kButton).transform().localScale().x, 1) << "shown when the flight starts";
  Seconds(1);
  EXPECT_EQ(Strip().gameObject().childCount(), 0) << "the tiles left the strip";
  EXPECT_EQ(At(kButton).FindChild("OtherWordParent"), nullptr) << "the container is gone";
  EXPECT_EQ(Prefs::GetString(TagIDs::CollectedOtherWords), "DO,");
  EXPECT_EQ(Prefs::GetInt(TagIDs::CollectedOtherWordGem), 1);
  EXPECT_EQ(Prefs::GetInt(TagIDs::FirstUsedOtherWords), 1);
  EXPECT_EQ(TextOf(Ctrl().progressText), "1/5");
  EXPECT_EQ(TextOf(Ctrl().gemNumText), "5");
  EXPECT_TRUE(Strip()._perfectClearance) << "a new bonus word breaks nothing";

  // The same word again in this level: the bubble names it, nothing is counted, a failed try.
  Spell("DO");
  Seconds(1);
  EXPECT_EQ(TextOf(Ctrl().bubbleTipText), "DO");
  EXPECT_EQ(Prefs::GetInt(TagIDs::CollectedOtherWordGem), 1);
  EXPECT_EQ(Prefs::GetString(TagIDs::CollectedOtherWords), "DO,");
  EXPECT_FALSE(Strip()._perfectClearance);
  EXPECT_EQ(Strip().gameObject().childCount(), 0);
}

TEST_F(BonusWordsTest, ARestartInTheLevelKeepsItsWordsAndTheButton) {
  UseNullRenderer();
  Prefs::SetInt(TagIDs::FirstUsedOtherWords, 1);
  Prefs::SetString(TagIDs::CollectedOtherWords, "DO,GO,");
  Prefs::SetInt(TagIDs::CollectedOtherWordsLastLevel, 1);
  Open(1);
  EXPECT_EQ(At(kButton).transform().localScale().x, 1);
  EXPECT_EQ(Ctrl().collectedWords, (std::vector<std::string>{"DO", "GO"}));
  EXPECT_EQ(TextOf(Ctrl().otherWordsText), " DO GO ");
}

TEST_F(BonusWordsTest, AListStoredForAnotherLevelIsDropped) {
  UseNullRenderer();
  Prefs::SetString(TagIDs::CollectedOtherWords, "DO,");
  Prefs::SetInt(TagIDs::CollectedOtherWordsLastLevel, 1);
  Open(2);
  EXPECT_TRUE(Ctrl().collectedWords.empty());
  EXPECT_EQ(Prefs::GetString(TagIDs::CollectedOtherWords, "x"), "");
  EXPECT_EQ(Prefs::GetInt(TagIDs::CollectedOtherWordsLastLevel), 2);
}

TEST_F(BonusWordsTest, KillingThePlayScreensTweensMidFlightStillCountsTheWord) {
  UseNullRenderer();
  Open();
  Spell("GO");
  Frames(6);
  engine::Tweens::KillAll();
  Frames(2);
  EXPECT_EQ(Prefs::GetString(TagIDs::CollectedOtherWords), "GO,");
  EXPECT_EQ(Prefs::GetInt(TagIDs::CollectedOtherWordGem), 1);
  EXPECT_EQ(At(kButton).FindChild("OtherWordParent"), nullptr) << "no tiles stranded on the button";
}

TEST_F(BonusWordsTest, TheGoalReadsAStoredValueOfZeroOrLessAsTheDefault) {
  UseNullRenderer();
  Open();
  const struct {
    int stored;
    int goal;
  } cases[] = {{0, 5}, {-4, 5}, {5, 5}, {10, 10}, {25, 25}};
  for (const auto& c : cases) {
    Prefs::SetInt(TagIDs::CollectedOtherWordTotalGem, c.stored);
    EXPECT_EQ(Ctrl().GemRewardCount(), c.goal) << c.stored;
  }
}

TEST_F(BonusWordsTest, CollectingOnThePagePaysTheGoalAndRaisesItOnce) {
  UseNullRenderer();
  const struct {
    int goal, progress;  // before
    int paid, nextGoal;  // after one collect tap (and a second, which pays nothing)
    bool enabled;        // the collect buttons on the opened page
  } cases[] = {
      {5, 5, 5, 10, true},    {5, 6, 5, 10, true},  // the word beyond the goal is dropped
      {25, 25, 25, 25, true}, {10, 4, 0, 10, false}, {0, 5, 5, 10, true},  // a stored goal of 0 reads as 5
  };
  Prefs::SetInt(TagIDs::FirstUsedOtherWords, 1);
  Open();
  for (const auto& c : cases) {
    Prefs::SetInt(TagIDs::CollectedOtherWordTotalGem, c.goal);
    Prefs::SetInt(TagIDs::CollectedOtherWordGem, c.progress);
    Tap(kButton);
    Seconds(0.5f);
    auto* collect = At(kCollect).GetComponent<engine::Button>();
    EXPECT_EQ(collect->interactable, c.enabled) << c.goal << "/" << c.progress;
    EXPECT_EQ(Ctrl().adButton->interactable, c.enabled);
    const int before = game::GemManager::Instance->GemNum();
    Tap(kCollect);
    Tap(kCollect);
    Frames(2);
    EXPECT_EQ(game::GemManager::Instance->GemNum() - before, c.paid) << c.goal << "/" << c.progress;
    EXPECT_EQ(Prefs::GetInt(TagIDs::CollectedOtherWordTotalGem), c.paid ? c.nextGoal : c.goal);
    if (c.paid) {
      EXPECT_EQ(Prefs::GetInt(TagIDs::CollectedOtherWordGem), 0);
      EXPECT_EQ(TextOf(Ctrl().progressText), "0/" + std::to_string(c.nextGoal));
      EXPECT_FALSE(collect->interactable);
    }
    Tap("Canvas/OtherWordsPanel/Bg/CloseButton");
    Seconds(0.5f);
    EXPECT_FALSE(At("Canvas/OtherWordsPanel").activeSelf());
    EXPECT_EQ(At(kButton).transform().parent()->gameObject().name(), "LeftPart") << "back on the bar";
  }
}

TEST_F(BonusWordsTest, FillsUseFloatingPointShares) {
  UseNullRenderer();
  Prefs::SetInt(TagIDs::FirstUsedOtherWords, 1);
  Prefs::SetInt(TagIDs::CollectedOtherWordGem, 2);
  Prefs::SetInt(TagIDs::CollectedOtherWordTotalGem, 5);
  Open();
  EXPECT_FLOAT_EQ(Ctrl()._nowProgress, 0.4f);
  EXPECT_FLOAT_EQ(Ctrl().progressFill->fillAmount(), 0.4f);
  Spell("DO");
  Seconds(1.2f);
  EXPECT_FLOAT_EQ(Ctrl().progressFill->fillAmount(), 0.6f);
  EXPECT_FLOAT_EQ(Ctrl().progressImage->fillAmount(), 0.6f);
}

}  // namespace
}  // namespace apptest
