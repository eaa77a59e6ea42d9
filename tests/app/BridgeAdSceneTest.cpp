// The publisher's ads bridge as the game scene's provider (the remote configuration's variant
// "1"): a rewarded advertisement shows the card over the game, pays once on the main thread, and
// goes only when the player taps its close button after the countdown.
#include <fstream>

#include "engine/input/PointerHold.h"
#include "engine/storage/Paths.h"
#include "platform/mediation/MediationSdk.h"
#include "platform/publisher/BridgeAdScreen.h"
#include "services/ads/GlobalProperties.h"
#include "services/overseas/OverseasAdsManager.h"
#include "tests/app/GameSceneSupport.h"

namespace apptest {
namespace {

class BridgeAdScene : public GameSceneTest {};

TEST_F(BridgeAdScene, ARewardedAdShowsTheCardPaysOnceAndClosesFromItsButton) {
  std::ofstream(engine::Paths::persistentDataPath() + "/remote-config.json")
      << R"({"configs": {}, "abTestingId": ")" << services::GlobalProperties::targetId
      << R"(", "abTestingVariantId": ")" << services::GlobalProperties::drav << "\"}";
  LoadGameScene();
  services::OverseasAdsManager* ads = nullptr;
  for (int i = 0; i < 600 && !(ads && ads->RewardedAdsIsReady()); ++i) {
    Frames(1);
    ads = services::OverseasAdsManager::instance.Get();
  }
  ASSERT_NE(ads, nullptr) << "the switcher chose the bridge provider";
  ASSERT_EQ(services::BaseAdsManager::INSTANCE.Get(), ads);
  ASSERT_TRUE(ads->RewardedAdsIsReady());

  int paid = 0;
  ads->ShowRewardAds(services::BaseAdsManager::RewardType::GetMoney, [&] { ++paid; });
  auto* screen = engine.FindService<platform::publisher::BridgeAdScreen>();
  ASSERT_TRUE(screen && screen->Showing());
  EXPECT_TRUE(engine::PointerHold::held()) << "the game under the card sees no press";
  for (int i = 0; i < 600 && paid == 0; ++i) Frames(1);
  EXPECT_EQ(paid, 1) << "paid on exposure, from the bridge's thread through the main thread's queue";

  const engine::Vector2 close{platform::mediation::MediationSdk::kCloseX,
                              platform::mediation::MediationSdk::kCloseY};
  Seconds(5.2f);  // the countdown, in real seconds
  engine::Input::InjectPointerDown(close);
  Frames(1);
  engine::Input::InjectPointerUp(close);
  Frames(2);
  EXPECT_FALSE(screen->Showing());
  EXPECT_FALSE(engine::PointerHold::held());
  for (int i = 0; i < 120 && !ads->RewardedAdsIsReady(); ++i) Frames(1);
  EXPECT_TRUE(ads->RewardedAdsIsReady()) << "the next one loaded";
  EXPECT_EQ(paid, 1);
}

}  // namespace
}  // namespace apptest
