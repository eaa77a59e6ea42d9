// Bonus words on the real game scene: level 1's bonus words fly into the bonus-words button, are
// counted and stored for the level, and the page pays the goal.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/prefabs/Frames.h"
#include "app/scenes/game/SwipeHelper.h"
#include "engine/core/Object.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/bonus/OtherWordCtrl.h"
#include "game/economy/GemManager.h"
#include "game/economy/TagIDs.h"
#include "game/level/LevelManager.h"
#include "game/tools/StoredInt.h"
#include "game/swipe/DrawLine.h"
#include "game/words/ShowWord.h"
#include "platform/mediation/MediationSdk.h"
#include "services/ads/BaseAdsManager.h"
#include "tests/app/GameSceneSupport.h"
#include "tests/app/RecordingAds.h"

namespace apptest {
namespace {

using engine::Object;
using engine::Prefs;
using game::TagIDs;

constexpr const char* kButton = "Canvas/PlayPanel/LeftPart/OtherWordButton";
constexpr const char* kPage = "Canvas/OtherWordsPanel";
constexpr const char* kCollect = "Canvas/OtherWordsPanel/Bg/CollectButton";
constexpr const char* kDouble = "Canvas/OtherWordsPanel/Bg/AdButton";
constexpr const char* kClose = "Canvas/OtherWordsPanel/Bg/CloseButton";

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
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  // Found by type: the button moves into the page while the page is open.
  static game::OtherWordCtrl& Ctrl() { return *Object::FindObjectOfType<game::OtherWordCtrl>(); }
  static game::ShowWord& Strip() {
    return *Object::Find("Play/PlayCanvas/ShowWord")->GetComponent<game::ShowWord>();
  }
  static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text : "<none>"; }
  static int Gems() { return game::GemManager::Instance->GemNum(); }
  static int Goal() { return Prefs::GetInt(TagIDs::CollectedOtherWordTotalGem, 5); }
  static int Progress() { return Prefs::GetInt(TagIDs::CollectedOtherWordGem, 0); }
  static engine::Button& ButtonAt(const char* path) { return *At(path).GetComponent<engine::Button>(); }
  // What a player sees of a page button: its body in the muted (grey) style or in its own.
  static bool LooksGrey(const char* path) {
    Object& body = At(path);
    const app::BodyColors muted = app::ColorsOf(app::BodyStyle::Muted);
    const engine::Color face = body.FindChild("Face")->GetComponent<engine::Image>()->color;
    const engine::Color lip = body.GetComponent<engine::Image>()->color;
    return face == muted.face && lip == muted.lip;
  }
  // The page opened on a goal reached, the two buttons ready and in their own colours.
  void OpenPageAtTheGoal(int goal) {
    Prefs::SetInt(TagIDs::CollectedOtherWordTotalGem, goal);
    Prefs::SetInt(TagIDs::CollectedOtherWordGem, goal);
    Tap(kButton);
    Seconds(0.5f);
    ASSERT_TRUE(At(kPage).activeSelf());
    ASSERT_TRUE(ButtonAt(kCollect).interactable);
    ASSERT_TRUE(ButtonAt(kDouble).interactable);
    EXPECT_FALSE(LooksGrey(kCollect));
    EXPECT_FALSE(LooksGrey(kDouble));
  }
  void ClosePage() {
    Tap(kClose);
    Seconds(0.5f);
    ASSERT_FALSE(At(kPage).activeSelf());
  }
  // The analytics lines of the page's own rewarded event.
  static int DoubleCollectEvents() {
    std::ifstream in(engine::Paths::persistentDataPath() + "/analytics.jsonl");
    int n = 0;
    for (std::string line; std::getline(in, line);)
      if (line.find("\"placement\":\"CollectDoubleGems\"") != std::string::npos) ++n;
    return n;
  }
  // The scene's provider switch gives way to a provider the test drives (its timing runs in real
  // time, so it may have taken over already).
  static RecordingAds& UseRecordingAds() {
    if (Object* switcher = app::ScriptPlayer::FindByPath("SDKSwitcher")) Object::DestroyImmediate(switcher);
    auto& ads = Object::Create("Ads").AddComponent<RecordingAds>();
    EXPECT_EQ(services::BaseAdsManager::INSTANCE.Get(), &ads);
    return ads;
  }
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
  engine::RectTransform& bubble = *Ctrl().bubbleTip->rectTransform();
  EXPECT_FLOAT_EQ(bubble.localScale().x, game::OtherWordCtrl::kBubbleScale) << "the bubble is up";
  EXPECT_FLOAT_EQ(bubble.anchoredPosition().y, game::OtherWordCtrl::kBubbleUpY);
  EXPECT_EQ(Prefs::GetInt(TagIDs::CollectedOtherWordGem), 1);
  EXPECT_EQ(Prefs::GetString(TagIDs::CollectedOtherWords), "DO,");
  EXPECT_FALSE(Strip()._perfectClearance);
  EXPECT_EQ(Strip().gameObject().childCount(), 0);
  Seconds(2.9f);  // 3.9 s after the repeat
  EXPECT_EQ(bubble.localScale().x, 0) << "the bubble has gone";
  EXPECT_FLOAT_EQ(bubble.anchoredPosition().y, game::OtherWordCtrl::kBubbleDownY);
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

TEST_F(BonusWordsTest, TheGoalReadsAStoredValueOfZeroOrLessAsTheDefaultAndAHugeOneAsTheLargest) {
  UseNullRenderer();
  Open();
  const struct {
    int stored;
    int goal;
  } cases[] = {{0, 5}, {-4, 5}, {5, 5}, {10, 10}, {25, 25}, {26, 25}, {INT_MAX, 25}};
  for (const auto& c : cases) {
    Prefs::SetInt(TagIDs::CollectedOtherWordTotalGem, c.stored);
    EXPECT_EQ(Ctrl().GemRewardCount(), c.goal) << c.stored;
  }
}

// A damaged or edited file: the count a new bonus word adds to stays a count.
TEST_F(BonusWordsTest, AStoredProgressOutOfRangeCountsOnFromTheNearerEnd) {
  UseNullRenderer();
  const struct {
    int stored;
    int after;  // once DO is found
    const char* shown;
  } cases[] = {{INT_MAX, game::StoredInt::kMaxCount, "5/5"}, {-3, 1, "1/5"}, {2, 3, "3/5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    Prefs::DeleteAll();
    Prefs::SetInt(TagIDs::FirstUsedOtherWords, 1);
    Prefs::SetInt(TagIDs::CollectedOtherWordGem, c.stored);
    Open();
    Spell("DO");
    Seconds(1);
    EXPECT_EQ(Progress(), c.after);
    EXPECT_EQ(TextOf(Ctrl().progressText), c.shown);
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
    EXPECT_FALSE(game::DrawLine::Instance->_canTouch) << "no swiping while the page is open";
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
    EXPECT_TRUE(game::DrawLine::Instance->_canTouch);
  }
}

// Level 2's bonus words past the goal: the sixth is counted but the page stays at 5/5, and the
// collection pays the goal and drops the extra word.
TEST_F(BonusWordsTest, AWordPastTheGoalIsCountedButShownAtTheGoalAndDroppedByTheCollection) {
  UseNullRenderer();
  Prefs::SetInt(TagIDs::FirstUsedOtherWords, 1);
  Prefs::SetInt(TagIDs::CollectedOtherWordGem, 4);
  Open(2);
  EXPECT_EQ(TextOf(Ctrl().progressText), "4/5");
  Spell("NO");
  Seconds(1.2f);
  EXPECT_EQ(TextOf(Ctrl().progressText), "5/5");
  Spell("ON");
  Seconds(1.2f);
  EXPECT_EQ(Progress(), 6);
  EXPECT_EQ(TextOf(Ctrl().progressText), "5/5") << "shown at the goal";
  EXPECT_FLOAT_EQ(Ctrl().progressFill->fillAmount(), 1);
  Tap(kButton);
  Seconds(0.5f);
  ASSERT_TRUE(ButtonAt(kCollect).interactable);
  const int before = Gems();
  Tap(kCollect);
  Frames(2);
  EXPECT_EQ(Gems() - before, 5);
  EXPECT_EQ(Progress(), 0) << "the word past the goal is dropped";
  EXPECT_EQ(TextOf(Ctrl().progressText), "0/10");
  EXPECT_EQ(Ctrl().collectedWords, (std::vector<std::string>{"NO", "ON"})) << "the level's list stays";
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

// While the perfect-clearance page is open the button opens no page: it would lie under that page,
// its close button out of reach.
TEST_F(BonusWordsTest, TheButtonOpensNoPageUnderThePerfectClearancePage) {
  UseNullRenderer();
  Prefs::SetInt(TagIDs::FirstUsedOtherWords, 1);
  Open(6);
  SpellEveryWord(0.2f);
  Seconds(0.3f);
  Tap(kButton);
  Seconds(0.5f);
  EXPECT_FALSE(At(kPage).activeSelf());
}

TEST_F(BonusWordsTest, TheLevelEndPageClosesAnOpenBonusPage) {
  UseNullRenderer();
  Prefs::SetInt(TagIDs::FirstUsedOtherWords, 1);
  Open();
  const engine::Vector2 place = At(kButton).rectTransform()->anchoredPosition();
  Spell("DOG");
  Seconds(1.2f);
  Spell("GOD");  // the last word: the level-end page opens 3 s later
  Seconds(1);
  Tap(kButton);
  Seconds(0.5f);
  ASSERT_TRUE(At(kPage).activeSelf());
  ASSERT_EQ(At("Canvas/OtherWordsPanel/OtherWordButton").name(), "OtherWordButton") << "moved into the page";
  Seconds(2);
  ASSERT_TRUE(At("Canvas/EndPanel").activeSelf());
  Seconds(0.5f);
  EXPECT_FALSE(At(kPage).activeSelf()) << "closed under the level-end page";
  EXPECT_EQ(At(kButton).transform().parent()->gameObject().name(), "LeftPart") << "back on the bar";
  EXPECT_FALSE(game::DrawLine::Instance->_canTouch) << "the finished level keeps it off";
  EXPECT_EQ(At(kButton).rectTransform()->anchoredPosition(), place) << "in its own place on the bar";
  Seconds(3.5f);  // the level-end page's buttons grow in
  Tap("Canvas/EndPanel/Page/NextLevelButton");
  Seconds(1.5f);
  ASSERT_EQ(game::LevelManager::Instance->FakeLevelNum(), 2);
  EXPECT_TRUE(game::DrawLine::Instance->_canTouch) << "swiping is on again for the next level";
  EXPECT_EQ(At(kButton).transform().localScale().x, 1) << "shown in the next level";
  EXPECT_EQ(At(kButton).rectTransform()->anchoredPosition(), place);
}

// The page opened while a found word's letters still leave the strip: their last departure does
// not switch swiping back on under the page; a word dragged there is not found; the close gives
// swiping back.
TEST_F(BonusWordsTest, NoWordIsFoundBehindThePageOpenedDuringAFlight) {
  UseNullRenderer();
  Prefs::SetInt(TagIDs::FirstUsedOtherWords, 1);
  Open(6);
  Spell("WHO");
  Tap(kButton);
  Seconds(1);
  ASSERT_TRUE(At(kPage).activeSelf());
  EXPECT_FALSE(game::DrawLine::Instance->_canTouch) << "the letters have left, the page still holds it";
  Spell("HOW");
  EXPECT_EQ(Strip().collectedWords, std::vector<std::string>{"WHO"});
  ClosePage();
  EXPECT_TRUE(game::DrawLine::Instance->_canTouch);
  Spell("HOW");
  EXPECT_EQ(Strip().collectedWords, (std::vector<std::string>{"WHO", "HOW"}));
}

// The double collect through the scene's own advertisement provider and the SDK stand-in, filling:
// the overlay shows, the reward pays twice the goal once however the SDK reports it, and the goal
// rises one step.
TEST_F(BonusWordsTest, TheDoubleCollectPaysTwiceTheGoalOnceThroughARealAdvertisement) {
  using platform::mediation::MediationSdk;
  using Order = MediationSdk::RewardOrder;
  UseNullRenderer();
  platform::mediation::MediationConfig config;
  config.fill = {0, 0, 1, 0};  // rewarded ads only
  MediationSdk::SetConfig(config);
  Prefs::SetInt(TagIDs::FirstUsedOtherWords, 1);
  Open();
  const struct {
    int goal;
    Order order;
    bool duplicate;  // the SDK reports the reward twice
    int paid, nextGoal;
  } cases[] = {
      {5, Order::RewardThenHidden, false, 10, 10},
      {10, Order::HiddenThenReward, true, 20, 15},
      {25, Order::RewardThenHidden, true, 50, 25},
  };
  int events = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.goal);
    MediationSdk::SetRewardOrder(c.order);
    MediationSdk::SetDuplicateReward(c.duplicate);
    // Bounded: the provider's start and each rewarded load take a few seconds.
    for (int i = 0; i < 20 * 60 && !services::BaseAdsManager::INSTANCE->RewardedAdsIsReady(); ++i) Frames(1);
    ASSERT_TRUE(services::BaseAdsManager::INSTANCE->RewardedAdsIsReady());
    OpenPageAtTheGoal(c.goal);
    const int before = Gems();
    Tap(kDouble);
    Frames(2);
    ASSERT_TRUE(MediationSdk::Showing());
    EXPECT_FALSE(ButtonAt(kCollect).interactable) << "neither button pays while the ad is asked for";
    EXPECT_FALSE(ButtonAt(kDouble).interactable);
    EXPECT_TRUE(LooksGrey(kCollect));
    EXPECT_TRUE(LooksGrey(kDouble));
    EXPECT_EQ(Gems(), before);
    MediationSdk::FinishCountdown();
    Frames(3);
    MediationSdk::Close();
    Seconds(1);
    EXPECT_FALSE(MediationSdk::Showing());
    EXPECT_EQ(Gems() - before, c.paid);
    EXPECT_EQ(Goal(), c.nextGoal);
    EXPECT_EQ(Progress(), 0);
    EXPECT_EQ(TextOf(Ctrl().progressText), "0/" + std::to_string(c.nextGoal));
    EXPECT_EQ(DoubleCollectEvents(), ++events);
    EXPECT_TRUE(LooksGrey(kCollect)) << "nothing to collect after the reset";
    ClosePage();
  }
}

// A provider the test pays by hand, so a reward can arrive at any step: a collect tap while the
// advertisement is asked for, the page closed and reopened, a duplicate report, no ad ready.
TEST_F(BonusWordsTest, CollectTapsAndLateRewardsPayTheGoalOnceAndRaiseItOnce) {
  UseNullRenderer();
  Prefs::SetInt(TagIDs::FirstUsedOtherWords, 1);
  Open();
  RecordingAds& ads = UseRecordingAds();
  const struct {
    const char* name;
    bool ready;  // a rewarded advertisement is loaded
    std::vector<const char*> steps;
    int paid;
  } cases[] = {
      {"collect while asked, then the reward", true, {"double", "collect", "pay", "pay"}, 10},
      {"page closed unpaid, collect, late reward", true, {"double", "close", "open", "collect", "pay"}, 5},
      {"late reward after the page reopened", true, {"double", "close", "open", "pay", "collect"}, 10},
      {"asked again after an unpaid ad", true, {"double", "close", "open", "double", "pay"}, 10},
      {"nothing ready", false, {"double", "collect", "pay"}, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ads.ready = c.ready;
    OpenPageAtTheGoal(5);
    const int before = Gems();
    for (const std::string step : c.steps) {
      SCOPED_TRACE(step);
      if (step == "double") {
        Tap(kDouble);
        EXPECT_EQ(LooksGrey(kCollect), c.ready) << "grey exactly while an ad is asked for";
        EXPECT_EQ(ButtonAt(kCollect).interactable, !c.ready);
      } else if (step == "collect") {
        Tap(kCollect);
      } else if (step == "pay") {
        ads.Pay();
      } else if (step == "close") {
        ClosePage();
      } else if (step == "open") {
        Tap(kButton);
        Seconds(0.5f);
      }
      Frames(2);
    }
    EXPECT_EQ(Gems() - before, c.paid);
    EXPECT_EQ(Goal(), 10) << "raised once";
    EXPECT_EQ(Progress(), 0);
    EXPECT_FALSE(Ctrl().AdPending());
    if (At(kPage).activeSelf()) ClosePage();
    ads.Pay();  // whatever the facade still holds pays nothing more
    Frames(2);
    EXPECT_EQ(Gems() - before, c.paid);
  }
}

}  // namespace
}  // namespace apptest
