// The shop page on the real game scene: what each kind of offer charges and grants, the daily
// special taken through a rewarded advertisement, and the swipe given back (or not) on close.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <glm/geometric.hpp>
#include <string>
#include <utility>

#include "engine/core/DateTime.h"
#include "engine/core/Object.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "game/economy/GemManager.h"
#include "game/economy/PropManager.h"
#include "game/economy/TagIDs.h"
#include "game/level/LevelManager.h"
#include "game/shop/ShopPanel.h"
#include "game/shop/Timer.h"
#include "game/swipe/DrawLine.h"
#include "game/ui/UIManager.h"
#include "services/ads/BaseAdsManager.h"
#include "tests/app/GameSceneSupport.h"

namespace apptest {
namespace {

// Ends in a slash so an offer's path can be appended as it is; kSpecial has none, so its button is
// reached with "/SpecialButton".
constexpr const char* kRows = "Canvas/ShopPanel/Container/";
constexpr const char* kSpecial = "Canvas/ShopPanel/Container/VORLU'S SPECIAL";

// A facade that always has an advertisement and pays the pending request when the test says.
class ScriptedAds : public services::BaseAdsManager {
 public:
  int asks = 0;
  bool RewardedAdsIsReady() override { return true; }
  // Only counts the request. The reward callback stays pending until the test calls Pay(), which
  // lets a test look at the state between the tap and the grant.
  void PlayerRewardAds() override { ++asks; }
  void Pay() {
    // With no request pending the callback is empty and Pay() does nothing.
    if (PendingReward pending = TakePendingReward(); pending.callback) pending.callback();
  }
};

class Shop : public GameSceneTest {
 protected:
  Shop() { UseNullRenderer(); }

  ScriptedAds& OpenShop(bool inPlay = false) {
    if (inPlay)
      LoadGameSceneInPlay();
    else {
      LoadGameScene();
      Frames(1);
    }
    if (engine::Object* switcher = app::ScriptPlayer::FindByPath("SDKSwitcher"))
      engine::Object::DestroyImmediate(switcher);
    auto& ads = engine::Object::Create("Ads").AddComponent<ScriptedAds>();
    Tap("Canvas/GemManager");
    Seconds(0.6f);
    return ads;
  }
  static int Gems() { return engine::Prefs::GetInt(game::TagIDs::SavedGemNum, 1000); }
  // The rewarded-video events sent to analytics with this placement so far.
  static int AdEvents(const std::string& placement) {
    std::ifstream in(engine::Paths::persistentDataPath() + "/analytics.jsonl");
    int n = 0;
    for (std::string line; std::getline(in, line);)
      if (line.find("\"event\":\"ad\"") != std::string::npos &&
          line.find("\"placement\":\"" + placement + "\"") != std::string::npos)
        ++n;
    return n;
  }
  static int Hints() { return game::PropManager::Instance->HintNum(); }
  static constexpr float kHeaderBottom = 1920 - 250;  // design Y of the shop header's lower edge
  static constexpr float kSpecialHalfHeight = 120;
  static constexpr float kRowHalfHeight = 90;
  static float ListY() { return game::ShopPanel::Instance->container->rectTransform()->anchoredPosition().y; }
  static engine::Vector2 PointOf(const std::string& path) {
    engine::Vector2 p{-1, -1};
    if (engine::Object* o = app::ScriptPlayer::FindByPath(path)) app::ScriptPlayer::ScreenPoint(*o, p);
    return p;
  }
  // Presses, moves a frame at a time in steps of 60 design pixels, releases.
  void Drag(engine::Vector2 from, engine::Vector2 to) {
    engine::Input::InjectPointerDown(from);
    Frames(1);
    const int steps = static_cast<int>(std::ceil(glm::length(to - from) / 60));
    for (int i = 1; i <= steps; ++i) {
      engine::Input::InjectPointerMove(from + (to - from) * (static_cast<float>(i) / steps));
      Frames(1);
    }
    engine::Input::InjectPointerUp(to);
    Frames(2);
  }
  static bool On(const std::string& path) {
    engine::Object* o = app::ScriptPlayer::FindByPath(path);
    return o && o->activeInHierarchy();
  }
};

TEST_F(Shop, AGemOfferIsBoughtOnlyWhenTheBalanceCoversIt) {
  struct Case {
    const char* offer;
    int balance;
    int gemsAfter;
    int hintsGained;
    // At 300 gems the hint pack leaves 0 and adds 5 hints; at 299 the balance and hints stay as
    // they were and the list moves instead.
    bool slides;  // to the gem offers, nothing bought
  } cases[] = {
      {"HintPackRow/HintPack", 300, 0, 5, false},
      {"HintPackRow/HintPack", 299, 299, 0, true},
      {"BigBundleRow/BigBundle", 900, 300, 5, false},
      {"BigBundleRow/BigBundle", 899, 899, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.offer) + " at " + std::to_string(c.balance));
    engine::Prefs::Close();
    engine::Prefs::SetInt(game::TagIDs::SavedGemNum, c.balance);
    OpenShop();
    const int hints = Hints();
    Tap(std::string(kRows) + c.offer);
    Seconds(2);
    EXPECT_EQ(Gems(), c.gemsAfter);
    EXPECT_EQ(Hints() - hints, c.hintsGained);
    // The list's resting height tells the two outcomes apart: at the bottom after a refusal, still
    // at the top after a purchase.
    const float y = game::ShopPanel::Instance->container->rectTransform()->anchoredPosition().y;
    EXPECT_FLOAT_EQ(y, c.slides ? game::ShopPanel::kListBottomY : game::ShopPanel::kListTopY);
  }
}

TEST_F(Shop, AnAdvertisementOfferGrantsWhenItPaysAndChargesNothing) {
  engine::Prefs::SetInt(game::TagIDs::SavedGemNum, 0);
  ScriptedAds& ads = OpenShop();
  const int hints = Hints();
  Tap(std::string(kRows) + "FreeHintRow/FreeHint");
  Seconds(1);
  EXPECT_EQ(ads.asks, 1);
  EXPECT_EQ(Hints(), hints);  // nothing at the tap
  ads.Pay();
  Seconds(1);
  EXPECT_EQ(Hints(), hints + 1);
  EXPECT_EQ(Gems(), 0);
  Tap(std::string(kRows) + "FreeGemsRow/FreeGems");
  ads.Pay();
  Seconds(1);
  EXPECT_EQ(Gems(), 40);
  EXPECT_EQ(AdEvents("OnButtonUp"), 2) << "one advertisement event for each offer paid";
}

// The day's special on a clock the test moves: taken, it stays gone for the rest of the day
// however often the game starts, so it pays once; the next day brings it back. Its hour ends at
// "00m00s", and the special goes with it.
class ShopDay : public Shop {
 protected:
  static constexpr std::int64_t kTenOClock = 1'798'365'600'000;  // 2026-12-27 10:00 UTC
  static constexpr std::int64_t kSecond = 1000;
  ShopDay() {
    engine::DateTime::SetLocalOffsetMinutes(0);
    SetClock(kTenOClock);
  }
  ~ShopDay() override { engine::DateTime::SetNowProvider(nullptr); }
  void SetClock(std::int64_t ms) {
    now_ = ms;
    engine::DateTime::SetNowProvider([this] { return now_; });
  }
  static std::string Countdown() {
    return game::ShopPanel::Instance->vorluTimerText ? game::ShopPanel::Instance->vorluTimerText->text : "";
  }
  std::int64_t now_ = 0;
};

TEST_F(ShopDay, TheTakenSpecialStaysGoneForTheDayAndPaysOnce) {
  ScriptedAds* ads = &OpenShop();
  Seconds(1.5f);
  ASSERT_TRUE(On(kSpecial));
  const int hammers = game::PropManager::Instance->HammerNum();
  Tap(std::string(kSpecial) + "/SpecialButton");
  ads->Pay();
  Frames(1);
  ASSERT_EQ(game::PropManager::Instance->HammerNum(), hammers + 2);
  struct Start {
    const char* when;
    std::int64_t at;
    bool offered;
  } starts[] = {
      {"five minutes later", kTenOClock + 300 * kSecond, false},
      {"in the evening", kTenOClock + 11 * 3600 * kSecond, false},
      {"the next day", kTenOClock + 24 * 3600 * kSecond, true},
  };
  for (const Start& s : starts) {
    SCOPED_TRACE(s.when);
    SetClock(s.at);
    engine::Object::DestroyImmediate(&ads->gameObject());  // the last start's provider goes with it
    ads = &OpenShop();  // a new start of the game on the same preferences
    Seconds(1.5f);
    EXPECT_EQ(On(kSpecial), s.offered);
    if (!On(kSpecial)) continue;
    // It came back at the page's first check, under the list's top: the page opened again shows it.
    Tap("Canvas/ShopPanel/Header/CloseButton");
    Seconds(0.5f);
    Tap("Canvas/GemManager");
    Seconds(0.6f);
    const int before = game::PropManager::Instance->HammerNum();
    Tap(std::string(kSpecial) + "/SpecialButton");
    ads->Pay();
    Frames(1);
    EXPECT_EQ(game::PropManager::Instance->HammerNum(), before + (s.offered ? 2 : 0));
  }
}

TEST_F(ShopDay, TheSpecialGoesWhenItsHourRunsOut) {
  engine::Prefs::SetString(game::TagIDs::LastPlayDate, game::Timer::Today());
  engine::Prefs::SetString(game::TagIDs::StartPlayTime,
                           engine::DateTime::FromUnixMs(kTenOClock - 3598 * kSecond, false).ToIso8601Utc());
  OpenShop();
  Seconds(2);  // the page's check and the countdown each tick once a second
  EXPECT_TRUE(On(kSpecial));
  EXPECT_EQ(Countdown(), "00m02s");
  SetClock(kTenOClock + 2 * kSecond);
  Seconds(2);
  EXPECT_EQ(Countdown(), "00m00s");
  EXPECT_FALSE(On(kSpecial)) << "gone at 00m00s";
  SetClock(kTenOClock + 30 * kSecond);
  Seconds(2);
  EXPECT_FALSE(On(kSpecial));
}

TEST_F(Shop, TheDailySpecialGoesForTheDayOnceTaken) {
  ScriptedAds& ads = OpenShop();
  Seconds(1.5f);
  ASSERT_TRUE(On(kSpecial));
  const int hammers = game::PropManager::Instance->HammerNum();
  Tap(std::string(kSpecial) + "/SpecialButton");
  Seconds(1);
  EXPECT_TRUE(On(kSpecial));  // no reward yet
  ads.Pay();
  Frames(1);
  EXPECT_FALSE(On(kSpecial));
  EXPECT_EQ(engine::Prefs::GetInt(game::TagIDs::HaveWatchVorluAD), 1);
  EXPECT_EQ(game::PropManager::Instance->HammerNum(), hammers + 2);
  // Looks again two seconds later, so a special that came back after being hidden would fail.
  Seconds(2);
  EXPECT_FALSE(On(kSpecial));
}

// Closing the shop gives swiping back, unless something else still holds it off (a word's letters
// still flying, a lesson, the bonus-words page): then the last of them gives it back.
TEST_F(Shop, ClosingGivesTheSwipeBackUnlessSomethingElseStillHoldsIt) {
  for (bool heldElsewhere : {false, true}) {
    SCOPED_TRACE(heldElsewhere);
    engine::Prefs::Close();
    LoadGameSceneInPlay();
    Seconds(1);
    const int other = 0;
    if (heldElsewhere) game::DrawLine::Instance->HoldOff(&other);
    game::UIManager::Instance->OpenShopPanel();
    Seconds(0.6f);
    EXPECT_FALSE(game::DrawLine::Instance->_canTouch);
    Tap("Canvas/ShopPanel/Header/CloseButton");
    Seconds(0.5f);
    EXPECT_FALSE(On("Canvas/ShopPanel"));
    EXPECT_EQ(game::DrawLine::Instance->_canTouch, !heldElsewhere);
    game::DrawLine::Instance->LetGo(&other);
    EXPECT_TRUE(game::DrawLine::Instance->_canTouch);
  }
}

// While the perfect-clearance page is open the gem counter opens no shop: the shop would lie under
// that page, its close button out of reach. On the level-end page it opens the shop again.
TEST_F(Shop, TheGemCounterOpensNoShopUnderThePerfectClearancePage) {
  engine::Prefs::SetInt(game::LevelManager::kFakeLevelNumKey, 6);
  LoadGameSceneInPlay();
  Seconds(1);
  SpellEveryWord(0.2f);
  Seconds(0.3f);
  Tap("Canvas/GemManager");
  Seconds(0.6f);
  EXPECT_FALSE(On("Canvas/ShopPanel"));
  for (int i = 0; i < 600 && !On("Canvas/PerfectPanel/Page/CollectButton"); ++i) Frames(1);
  Tap("Canvas/PerfectPanel/Page/CollectButton");
  for (int i = 0; i < 900 && !On("Canvas/EndPanel/Page"); ++i) Frames(1);
  ASSERT_TRUE(On("Canvas/EndPanel/Page"));
  Seconds(3);
  Tap("Canvas/GemManager");
  Seconds(0.6f);
  EXPECT_TRUE(On("Canvas/ShopPanel"));
}

// A drag on the list moves it, within its top and its gem offers, and buys nothing where it ends.
TEST_F(Shop, ADragBringsBackTheOffersARefusalSlidAway) {
  engine::Prefs::SetInt(game::TagIDs::SavedGemNum, 0);
  ScriptedAds& ads = OpenShop();
  const int hints = Hints();
  Tap(std::string(kRows) + "HintPackRow/HintPack");
  Seconds(2);
  ASSERT_FLOAT_EQ(ListY(), game::ShopPanel::kListBottomY);
  const engine::Vector2 hintPack = PointOf(std::string(kRows) + "HintPackRow/HintPack");
  EXPECT_GT(hintPack.y, kHeaderBottom) << "the slide put it under the header";

  // A short drag on an offer's button: the button goes with the finger, and is not tapped.
  const engine::Vector2 from = PointOf(std::string(kRows) + "FreeHintRow/FreeHint");
  Drag(from, from - engine::Vector2(0, 150));
  EXPECT_FLOAT_EQ(ListY(), game::ShopPanel::kListBottomY - 150);
  EXPECT_EQ(ads.asks, 0) << "the drag asked for the offer's advertisement";

  // Down by more than the list can go.
  Drag(from, from - engine::Vector2(0, 1200));
  EXPECT_FLOAT_EQ(ListY(), game::ShopPanel::kListTopY) << "held at the list's top";
  for (const char* offer : {"VORLU'S SPECIAL/SpecialButton", "HintPackRow/HintPack", "BigBundleRow/BigBundle"}) {
    const engine::Vector2 at = PointOf(std::string(kRows) + offer);
    EXPECT_LT(at.y, kHeaderBottom) << offer << " is under the header";
    EXPECT_GT(at.y, 0) << offer << " is off the screen";
  }
  // Up again, past the gem offers.
  Drag(from, from + engine::Vector2(0, 1500));
  EXPECT_FLOAT_EQ(ListY(), game::ShopPanel::kListBottomY) << "held at the gem offers";
  EXPECT_EQ(Hints(), hints);
  EXPECT_EQ(Gems(), 0);

  // A tap still buys once the drag is over.
  engine::Prefs::SetInt(game::TagIDs::SavedGemNum, 300);
  Drag(from, from - engine::Vector2(0, 1200));
  Tap(std::string(kRows) + "HintPackRow/HintPack");
  Frames(1);
  EXPECT_EQ(Hints(), hints + 5);
}

TEST_F(Shop, TheClaimedSpecialLeavesNoGapAboveTheOffers) {
  ScriptedAds& ads = OpenShop();
  Seconds(1.5f);
  ASSERT_TRUE(On(kSpecial));
  const float listTop = PointOf(kSpecial).y + kSpecialHalfHeight;
  Tap(std::string(kSpecial) + "/SpecialButton");
  ads.Pay();
  Frames(2);
  ASSERT_FALSE(On(kSpecial));
  EXPECT_NEAR(PointOf(std::string(kRows) + "HintPackRow").y + kRowHalfHeight, listTop, 1);
  // Opened again on a later visit, the list starts there too.
  Tap("Canvas/ShopPanel/Header/CloseButton");
  Seconds(0.5f);
  Tap("Canvas/GemManager");
  Seconds(0.6f);
  EXPECT_NEAR(PointOf(std::string(kRows) + "HintPackRow").y + kRowHalfHeight, listTop, 1);
}

// The balance, its count after a purchase and its shake at a refusal show over the shop.
class ShopOnScreen : public GameSceneTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(ShopOnScreen, TheGemCounterDrawsOverThePage) {
  UseHeadlessRenderer(GetParam().first, GetParam().second);
  engine::Prefs::SetInt(game::TagIDs::SavedGemNum, 0);
  LoadGameScene();
  Frames(1);
  Tap("Canvas/GemManager");
  Seconds(0.6f);
  const engine::Vector2 gemIcon = [] {
    engine::Vector2 p;
    app::ScriptPlayer::ScreenPoint(*app::ScriptPlayer::FindByPath("Canvas/GemManager/GemIcon"), p);
    return p;
  }();
  const engine::Color header{0.36f, 0.45f, 0.85f, 1};
  const engine::Color seen = PixelAt(gemIcon);
  const float difference =
      std::abs(seen.r - header.r) + std::abs(seen.g - header.g) + std::abs(seen.b - header.b);
  EXPECT_GT(difference, 0.2f) << "the gem icon shows over the shop's header";
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShopOnScreen,
                         ::testing::Values(std::pair{540, 960}, std::pair{1080, 1920}),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace apptest
