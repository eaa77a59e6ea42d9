#pragma once
// The timed gift's page: it runs the countdown (one tick a second of game time, also while its
// content is hidden) and, when it ends, offers the plain claim and the double claim paid by a
// rewarded advertisement. The page's object stays active; `root` is what the player sees.
//
// The double claim takes the gift only when the reward comes: an advertisement that never pays
// leaves the gift where it was. The page can be closed at any time, the countdown goes on.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class DrawLine;
class LampPropCtrl;
class MaskShowFade;
class TimingGiftManager;

class TimingGiftPage : public engine::Component {
 public:
  static constexpr const char* kPlacement = "GetDoubleGem";

  inline static engine::Ref<TimingGiftPage> Instance;

  float remainingTime = 0;
  engine::Ref<engine::Object> timeTextRootNode;
  engine::Ref<engine::Text> timeText;
  engine::Ref<engine::Button> claimRewardsButton;
  engine::Ref<engine::Button> adClaimRewardsDoubleButton;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Text> giftNumText;
  engine::Ref<engine::Object> root;
  engine::Ref<MaskShowFade> maskShowFade;
  int hintNum = 1;
  int moneyNum = 30;
  engine::Ref<DrawLine> _drawLine;          // wired by the scene; else the scene's swipe input
  engine::Ref<LampPropCtrl> _lampPropCtrl;  // wired by the scene; else the scene's lamp
  engine::Vector3 buttonLeft;
  engine::Vector3 buttonRight;
  std::vector<engine::Tween> tweenList;

  void SetRootActive(bool active);
  void StartFirst();
  void Initialized();
  void Onclick();
  void OnclickAd();
  void GetRewards(bool isAd);
  void UpdateTimer();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void Close() { SetRootActive(false); }
  void UpDateText();
  void ShowTime();
  void CheckGiftNum();
  void DoAnimationToButton(bool open);
  void WriteTime();
  bool GiftReady() const;
  void TakeGift();
  void OnDoubleReward();
  void Grant(int times);
  void KillTweens();
  DrawLine* Swipe() const;
  LampPropCtrl* Lamp() const;

  TimingGiftManager* _manager = nullptr;
  bool _swipeWasOn = false;  // the swipe input was on when the page opened
};

}  // namespace game
