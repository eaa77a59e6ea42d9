#pragma once
// RewardReady: keeps its object's button interactable only while a rewarded advertisement is
// ready, asking the facade every 91st frame (the question is not cheap). Disabled until the
// first answer.
#include "engine/core/Component.h"
#include "services/ads/BaseAdsManager.h"

namespace services {

class RewardReady : public engine::Component {
 public:
  BaseAdsManager::RewardType type = BaseAdsManager::RewardType::Null;  // scene data, not read
  int count = 0;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace services
