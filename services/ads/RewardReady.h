#pragma once
// RewardReady: keeps its object's button interactable only while a rewarded advertisement is
// ready, asking the facade each time its object is switched on and then every 91st frame (the
// question is not cheap). Without a provider the button stays disabled.
#include "engine/core/Component.h"
#include "services/ads/BaseAdsManager.h"

namespace services {

class RewardReady : public engine::Component {
 public:
  BaseAdsManager::RewardType type = BaseAdsManager::RewardType::Null;  // scene data, not read
  int count = 0;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Check();
};

}  // namespace services
