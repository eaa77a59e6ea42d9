// The shop page on the real game scene: what each kind of offer charges and grants, the daily
// special taken through a rewarded advertisement, and the swipe given back (or not) on close.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "game/economy/GemManager.h"
#include "game/economy/PropManager.h"
#include "game/economy/TagIDs.h"
#include "game/shop/ShopPanel.h"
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

  // Loads the scene, swaps in the scripted advertisements, then opens the shop by tapping the gem
  // counter and waits 0.6 s before returning. Stored values a test relies on, such as the balance,
  // have to be written before this call because the scene loads inside it.
  ScriptedAds& OpenShop(bool inPlay = false) {
    if (inPlay)
      LoadGameSceneInPlay();
    else {
      LoadGameScene();
      Frames(1);
    }
    // Removed at once, before the scripted facade is created, so the shop's requests reach the one
    // the test controls.
    if (engine::Object* switcher = app::ScriptPlayer::FindByPath("SDKSwitcher"))
      engine::Object::DestroyImmediate(switcher);
    auto& ads = engine::Object::Create("Ads").AddComponent<ScriptedAds>();
    Tap("Canvas/GemManager");
    Seconds(0.6f);
    return ads;
  }
  // Reads the stored balance; a key that was never written counts as 1000.
  static int Gems() { return engine::Prefs::GetInt(game::TagIDs::SavedGemNum, 1000); }
  static int Hints() { return game::PropManager::Instance->HintNum(); }
  // A path that finds no object counts as off, so a false result means either hidden or gone.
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
  // Starting from zero makes the final 40 exactly the advertisement's gems.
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

TEST_F(Shop, ClosingGivesTheSwipeBackOnlyWhenItWasOn) {
  // Both starting states are needed: a close that always turned swiping on would pass the first
  // and fail the second.
  for (bool wasOn : {true, false}) {
    SCOPED_TRACE(wasOn);
    engine::Prefs::Close();
    LoadGameSceneInPlay();
    Seconds(1);
    // Set before the shop opens, since opening turns swiping off and closing must return to this
    // value.
    game::DrawLine::Instance->_canTouch = wasOn;  // off while a word flies
    game::UIManager::Instance->OpenShopPanel();
    Seconds(0.6f);
    EXPECT_FALSE(game::DrawLine::Instance->_canTouch);
    Tap("Canvas/ShopPanel/Header/CloseButton");
    Seconds(0.5f);
    EXPECT_FALSE(On("Canvas/ShopPanel"));
    EXPECT_EQ(game::DrawLine::Instance->_canTouch, wasOn);
  }
}

}  // namespace
}  // namespace apptest
