// A rewarded button's path through the real game scene: the scene's switcher adds the mediation
// provider, the request shows the overlay over the play screen, game time stands still, and the
// callback pays once the overlay has been watched and closed.
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "platform/mediation/MediationSdk.h"
#include "services/ads/BaseAdsManager.h"
#include "services/ads/SDKSwitcher.h"
#include "tests/app/GameSceneSupport.h"

namespace apptest {
namespace {

using platform::mediation::AdFormat;
using platform::mediation::MediationSdk;
using RewardType = services::BaseAdsManager::RewardType;

class RewardedAdTest : public GameSceneTest {
 protected:
  RewardedAdTest() {
    platform::mediation::MediationConfig config;  // the desktop timings, rewarded ads only
    config.fill = {0, 0, 1, 0};
    MediationSdk::SetConfig(config);
  }
  void Tap(engine::Vector2 at) {
    engine::Input::InjectPointerDown(at);
    Frames(1);
    engine::Input::InjectPointerUp(at);
    Frames(1);
  }
};

TEST_F(RewardedAdTest, TheRewardedPathPaysThirtyGemsOnceAfterTheOverlay) {
  UseNullRenderer();
  LoadGameScene();
  Seconds(4);  // the remote configuration, the provider, the SDK and a rewarded load
  auto* ads = services::BaseAdsManager::INSTANCE.Get();
  ASSERT_TRUE(ads);
  EXPECT_EQ(ads->GaSdkName(), "applovin");
  EXPECT_EQ(&ads->gameObject(), &services::SDKSwitcher::Instance()->gameObject());
  ASSERT_TRUE(ads->RewardedAdsIsReady());

  const int gems = engine::Prefs::GetInt("SavedGemNum", 1000);
  int calls = 0;
  ads->ShowRewardAds(RewardType::GetMoney, [&] {
    ++calls;
    engine::Prefs::SetInt("SavedGemNum", engine::Prefs::GetInt("SavedGemNum", 1000) + 30);
  });
  Frames(2);
  ASSERT_TRUE(MediationSdk::Showing());
  EXPECT_EQ(engine::Time::timeScale(), 0);
  Seconds(3);
  Tap({MediationSdk::kCloseX, MediationSdk::kCloseY});  // no close button yet
  EXPECT_TRUE(MediationSdk::Showing());
  EXPECT_EQ(calls, 0);
  Seconds(2.5f);  // the countdown has ended: paid, the overlay still up
  EXPECT_EQ(calls, 1);
  Tap({MediationSdk::kCloseX, MediationSdk::kCloseY});
  Frames(2);
  EXPECT_FALSE(MediationSdk::Showing());
  EXPECT_EQ(engine::Time::timeScale(), 1);
  Seconds(3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(engine::Prefs::GetInt("SavedGemNum", 1000), gems + 30);
}

}  // namespace
}  // namespace apptest
