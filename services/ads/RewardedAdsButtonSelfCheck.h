#pragma once
// RewardedAdsButtonSelfCheck: keeps a button interactable only while a rewarded advertisement is
// ready: at start, then every 2 s of game time (it stands still while the time scale is 0).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace services {

class RewardedAdsButtonSelfCheck : public engine::Component {
 public:
  float _adButtonInteractCheckTime = 0;
  static constexpr float _adButtonInteractCheckTimeThreshold = 2.0f;
  engine::Ref<engine::Button> _adButton;  // set in the scene, or its own object's button

  void CheckRewardedAds();

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace services
