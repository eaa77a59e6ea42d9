// The timed gift on the real game scene: a restart resumes the countdown on the page and the
// button, the page closes while it counts down, and the double claim takes the gift only when
// the advertisement pays (through the mediation stand-in's overlay, or a reward that never or
// only late comes).
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "game/economy/PropManager.h"
#include "game/economy/TagIDs.h"
#include "game/gift/TimingGiftButton.h"
#include "game/gift/TimingGiftManager.h"
#include "game/gift/TimingGiftPage.h"
#include "game/swipe/DrawLine.h"
#include "platform/mediation/MediationSdk.h"
#include "services/ads/RewardReady.h"
#include "tests/app/GameSceneSupport.h"
#include "tests/app/RecordingAds.h"

namespace apptest {
namespace {

using game::TimingGiftManager;
using platform::mediation::MediationSdk;

constexpr std::int64_t kTenOClock = 1'798'365'600'000;  // 2026-12-27 10:00 UTC
constexpr const char* kButton = "Canvas/PlayPanel/RightPart/TimingGiftButton";
constexpr const char* kPage = "Canvas/TimingGiftPage/Root";
constexpr const char* kClaim = "Canvas/TimingGiftPage/Root/Card/ClaimButton";
constexpr const char* kDouble = "Canvas/TimingGiftPage/Root/Card/DoubleButton";
constexpr const char* kClose = "Canvas/TimingGiftPage/Root/Card/CloseButton";
constexpr const char* kCountdown = "Canvas/TimingGiftPage/Root/Card/Countdown";

class TimedGiftScene : public GameSceneTest {
 protected:
  TimedGiftScene() {
    UseNullRenderer();
    engine::DateTime::SetLocalOffsetMinutes(0);
    engine::DateTime::SetNowProvider([] { return kTenOClock; });
  }
  ~TimedGiftScene() override {
    engine::DateTime::SetNowProvider(nullptr);
    engine::DateTime::ClearLocalOffset();
  }
  // What the last run of the game saved: `gifts` waiting, `left` seconds to go, `ago` seconds ago.
  static void Saved(int gifts, float left, std::int64_t ago) {
    engine::Prefs::SetInt(TimingGiftManager::TimingGiftNumKey, gifts);
    engine::Prefs::SetFloat(TimingGiftManager::TimingGiftLastTimeKey, left);
    engine::Prefs::SetString(TimingGiftManager::TimeKey,
                             engine::DateTime::FromUnixMs(kTenOClock - ago * 1000, false).ToIso8601Utc());
  }
  static bool On(const char* path) {
    engine::Object* o = app::ScriptPlayer::FindByPath(path);
    return o && o->activeInHierarchy();
  }
  static std::string PageTime() { return game::TimingGiftPage::Instance->timeText->text; }
  static std::string ButtonTime() { return game::TimingGiftButton::Instance->timeText->text; }
  static int Gifts() { return engine::Prefs::GetInt(TimingGiftManager::TimingGiftNumKey); }
  static int Gems() { return engine::Prefs::GetInt(game::TagIDs::SavedGemNum, 1000); }
  static int Hints() { return game::PropManager::Instance->HintNum(); }
  static bool Swiping() { return game::DrawLine::Instance && game::DrawLine::Instance->enabled(); }
  static int DoubleGemEvents() {
    std::ifstream in(engine::Paths::persistentDataPath() + "/analytics.jsonl");
    int n = 0;
    for (std::string line; std::getline(in, line);)
      if (line.find("\"event\":\"ad\"") != std::string::npos &&
          line.find("\"placement\":\"GetDoubleGem\"") != std::string::npos)
        ++n;
    return n;
  }
  void OpenPage() {
    Tap(kButton);
    Seconds(1.3f);  // the claim buttons' grow and slide
    EXPECT_TRUE(On(kPage));
    EXPECT_FALSE(Swiping()) << "no swiping under the page";
  }
};

struct Restart {
  const char* what;
  float left;
  std::int64_t closed;  // seconds since the save (negative: the clock was set back)
  const char* button;   // the button's time one tick after the start
  const char* page;     // the page's, once opened a little over a second later
};

void PrintTo(const Restart& c, std::ostream* out) { *out << c.what; }

class TimedGiftRestart : public TimedGiftScene, public ::testing::WithParamInterface<Restart> {};

TEST_P(TimedGiftRestart, TheCountdownResumesOnThePageAndTheButton) {
  const Restart& c = GetParam();
  Saved(2, c.left, c.closed);
  LoadGameSceneInPlay();
  Seconds(1);
  ASSERT_TRUE(On(kButton));
  EXPECT_EQ(ButtonTime(), c.button);
  const bool ready = c.page == nullptr;
  EXPECT_EQ(On("Canvas/PlayPanel/RightPart/TimingGiftButton/TimeTag"), !ready) << "no empty time tag";
  OpenPage();
  if (!ready) {
    EXPECT_EQ(PageTime(), c.page);
  }
  EXPECT_EQ(On(kCountdown), !ready);
  EXPECT_EQ(On(kClaim), ready);
  EXPECT_EQ(On(kDouble), ready);
  Tap(kClose);
  EXPECT_FALSE(On(kPage));
  EXPECT_TRUE(Swiping());
  EXPECT_EQ(Gifts(), 2) << "closing takes nothing";
}

INSTANTIATE_TEST_SUITE_P(Starts, TimedGiftRestart,
                         ::testing::Values(Restart{"closed for 120 s", 300, 120, "02:59", "02:58"},
                                           Restart{"closed for 400 s: ready at once", 300, 400, "", nullptr},
                                           Restart{"clock set back an hour: a full countdown", 300, -3600,
                                                   "09:59", "09:58"},
                                           Restart{"the next day", 300, 24 * 3600, "", nullptr}),
                         [](const auto& info) {
                           std::string name;
                           for (const char* p = info.param.what; *p && *p != ':'; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

// The mediation stand-in fills: the double claim's overlay pays when its countdown ends.
class TimedGiftWithAds : public TimedGiftScene {
 protected:
  TimedGiftWithAds() {
    platform::mediation::MediationConfig config;
    config.fill = {0, 0, 1, 0};  // rewarded advertisements only
    MediationSdk::SetConfig(config);
  }
};

TEST_F(TimedGiftWithAds, TheDoubleClaimTakesTheGiftWhenTheAdvertisementPays) {
  Saved(2, 0, 0);
  LoadGameSceneInPlay();
  Seconds(4);  // the provider, the SDK and a rewarded load
  const int gems = Gems(), hints = Hints();
  OpenPage();
  // Its ready mark answers as the button shows, not 91 frames later.
  engine::Object* twice = app::ScriptPlayer::FindByPath(kDouble);
  ASSERT_NE(twice->GetComponent<services::RewardReady>(), nullptr);
  EXPECT_TRUE(twice->GetComponent<engine::Button>()->IsInteractable());
  Tap(kDouble);
  ASSERT_TRUE(MediationSdk::Showing());
  EXPECT_FALSE(On(kPage));
  Seconds(3);
  EXPECT_EQ(Gifts(), 2) << "nothing is taken while the advertisement plays";
  EXPECT_EQ(Gems(), gems);
  Seconds(2.5f);  // the overlay's countdown ends: the reward comes
  EXPECT_EQ(Gifts(), 1);
  EXPECT_EQ(Gems(), gems + 2 * game::TimingGiftPage::Instance->moneyNum);
  EXPECT_EQ(Hints(), hints + 2 * game::TimingGiftPage::Instance->hintNum);
  EXPECT_EQ(DoubleGemEvents(), 1);
  engine::Input::InjectPointerDown({MediationSdk::kCloseX, MediationSdk::kCloseY});
  Frames(1);
  engine::Input::InjectPointerUp({MediationSdk::kCloseX, MediationSdk::kCloseY});
  Frames(2);
  EXPECT_FALSE(MediationSdk::Showing());
  Seconds(1.1f);
  EXPECT_EQ(ButtonTime(), "09:59") << "the next gift's countdown";
  EXPECT_EQ(Gifts(), 1);
  EXPECT_EQ(Gems(), gems + 2 * game::TimingGiftPage::Instance->moneyNum) << "paid once";
}

TEST_F(TimedGiftScene, ADoubleClaimWhoseRewardNeverComesKeepsTheGift) {
  Saved(1, 0, 0);
  LoadGameSceneInPlay();  // no advertisement fills
  const int gems = Gems(), hints = Hints();
  OpenPage();
  Tap(kDouble);
  Seconds(10);
  EXPECT_EQ(Gifts(), 1);
  EXPECT_EQ(Gems(), gems);
  EXPECT_EQ(Hints(), hints);
  EXPECT_TRUE(On(kButton));
  OpenPage();
  EXPECT_TRUE(On(kClaim)) << "still ready";
  Tap(kClaim);
  EXPECT_EQ(Gifts(), 0);
  EXPECT_EQ(Gems(), gems + game::TimingGiftPage::Instance->moneyNum);
  EXPECT_EQ(Hints(), hints + game::TimingGiftPage::Instance->hintNum);
  EXPECT_FALSE(On(kButton)) << "no gift left";
  EXPECT_EQ(DoubleGemEvents(), 0);
}

TEST_F(TimedGiftScene, ARewardThatComesAfterThePlainClaimTookTheGiftGrantsNothing) {
  Saved(2, 0, 0);
  LoadGameSceneInPlay();
  if (engine::Object* switcher = app::ScriptPlayer::FindByPath("SDKSwitcher"))
    engine::Object::DestroyImmediate(switcher);
  auto& ads = engine::Object::Create("Ads").AddComponent<RecordingAds>();
  const int gems = Gems();
  OpenPage();
  Tap(kDouble);
  EXPECT_EQ(ads.rewardedAsks, 1);
  Seconds(0.5f);  // the backdrop's fade
  OpenPage();
  Tap(kClaim);
  EXPECT_EQ(Gifts(), 1);
  ads.Pay();  // late: the gift it was for is gone, the next one counts down
  Frames(1);
  EXPECT_EQ(Gifts(), 1);
  EXPECT_EQ(Gems(), gems + game::TimingGiftPage::Instance->moneyNum);
  EXPECT_EQ(DoubleGemEvents(), 0);
}

}  // namespace
}  // namespace apptest
