#pragma once
// One offer of the shop: a bundle bought for gems (useGem) or paid by a rewarded advertisement
// (watchAD). A gem bundle is granted only once its price is paid; an advertisement bundle is
// granted when the advertisement pays and costs no gems. The daily special is the offer whose
// object is named kSpecialName: taking it hides it for the rest of the day.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

class HammerProp;
class LampPropCtrl;
class RocketPropCtrl;

class ShopButton : public engine::Component {
 public:
  static constexpr const char* kSpecialName = "VORLU'S SPECIAL";
  static constexpr const char* kPlacement = "OnButtonUp";
  static constexpr float kInitDelay = 0.1f;

  engine::Ref<engine::Button> _button;
  bool useGem = false;
  bool watchAD = false;
  int cost = 0;
  int hintNum = 0;
  int hammerNum = 0;
  int rocketNum = 0;
  int getGemNum = 0;
  engine::Ref<RocketPropCtrl> _rocketPropCtrl;  // found by Init; each may be absent
  engine::Ref<HammerProp> _hammerProp;
  engine::Ref<LampPropCtrl> _lampPropCtrl;

  void OnButtonClick();
  // Grants the bundle; a gem bundle pays its price first and grants nothing when that is refused.
  void UpdateData();
  // Looks up the play screen's booster controls, whose counts a grant refreshes.
  void Init();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnRewarded();
  void Grant();
};

}  // namespace game
