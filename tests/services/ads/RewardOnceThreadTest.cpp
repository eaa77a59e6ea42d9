// One payout per advertisement: two reward reports for one request, one from the main thread and
// one from the bridge thread, in both orders, pay once.
#include <atomic>
#include <thread>

#include "tests/services/ads/MaxTestSupport.h"

namespace services::test {
namespace {

using RewardType = BaseAdsManager::RewardType;

// What the bridge provider does when the bridge reports the advertisement exposed.
void BridgeReport(BaseAdsManager& ads) {
  BaseAdsManager::PendingReward pending = ads.TakePendingReward();
  if (pending.type != RewardType::Null) ThreadedCallbackManager::AddCallback(std::move(pending.callback));
}

TEST_F(MaxTest, ThreadedReportsOfOneRewardPayOnceInBothOrders) {
  auto& ads = AddProvider();
  engine::Object::Create("ThreadedCallbackManager").AddComponent<ThreadedCallbackManager>();
  for (bool bridgeFirst : {true, false}) {
    for (int i = 0; i < 300; ++i) {
      std::atomic<int> paid{0};
      ads.ShowRewardAds(RewardType::GetMoney, [&] { ++paid; });
      std::atomic<bool> go{false};
      std::thread bridge([&] {
        while (!go) std::this_thread::yield();
        BridgeReport(ads);
      });
      if (bridgeFirst) {
        go = true;
        bridge.join();
        ads.ProcessGetReward(BaseAdsManager::rewardType);
      } else {
        go = true;
        ads.ProcessGetReward(BaseAdsManager::rewardType);  // races the bridge thread
        bridge.join();
      }
      EXPECT_EQ(paid, 0);  // never inside a report
      Frame();             // both queues drain
      ASSERT_EQ(paid, 1) << (bridgeFirst ? "bridge first" : "main first") << ", try " << i;
      EXPECT_EQ(BaseAdsManager::rewardType, RewardType::Null);
    }
  }
}

}  // namespace
}  // namespace services::test
