/*
 * Sets the button from the facade's answer once in Start and then whenever the summed frame times
 * pass the threshold; no facade means not interactable.
 */
#include "services/ads/RewardedAdsButtonSelfCheck.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "services/ads/BaseAdsManager.h"

namespace services {

void RewardedAdsButtonSelfCheck::Start() {
  if (!_adButton) _adButton = gameObject().GetComponent<engine::Button>();
  CheckRewardedAds();
}

void RewardedAdsButtonSelfCheck::Update() {
  if (!_adButton) {
    engine::Log::Warning("_adButton not detected.");
    return;
  }
  _adButtonInteractCheckTime += engine::Time::deltaTime();
  // The sum must exceed the threshold and then restarts from 0, dropping the excess: with frames
  // of 0.5 s, 2.0 does not trigger and 2.5 does.
  if (_adButtonInteractCheckTime > _adButtonInteractCheckTimeThreshold) {
    _adButtonInteractCheckTime = 0;
    CheckRewardedAds();
  }
}

void RewardedAdsButtonSelfCheck::CheckRewardedAds() {
  engine::Button* button = _adButton.Get();
  if (!button) return;
  BaseAdsManager* ads = BaseAdsManager::INSTANCE.Get();
  button->interactable = ads && ads->RewardedAdsIsReady();
}

}  // namespace services
