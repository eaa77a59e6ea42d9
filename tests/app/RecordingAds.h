#pragma once
// An advertisement provider for the app tests: it records what the pages ask of it and pays the
// rewarded request when the test says (on the main thread, as the facade's drain does). A second
// Pay delivers the same reward again, as a late duplicate report would.
#include <utility>

#include "services/ads/BaseAdsManager.h"

namespace apptest {

class RecordingAds : public services::BaseAdsManager {
 public:
  int startLevel = 0;
  int interstitials = 0;
  int banners = 0;
  int rewardedAsks = 0;
  bool ready = true;  // a rewarded advertisement is loaded
  int ReturnADStartLvl() override { return startLevel; }
  void ShowNormalInterstitial() override { ++interstitials; }
  void ShowBanner() override { ++banners; }
  void PlayerRewardAds() override { ++rewardedAsks; }
  bool RewardedAdsIsReady() override { return ready; }
  void Pay() {
    if (PendingReward pending = TakePendingReward(); pending.callback) paid_ = std::move(pending.callback);
    if (paid_) paid_();
  }

 private:
  Callback paid_;
};

}  // namespace apptest
