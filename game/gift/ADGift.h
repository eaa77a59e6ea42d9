#pragma once
// The advertisement gift: 30 s after it is enabled it pops up with a 45 s countdown; a tap asks
// for a rewarded advertisement worth 40 gems. When the countdown ends, or the reward comes, it
// goes (scale 0) and comes back 30 s later. One chain of calls runs at a time: every new step
// cancels the pending ones first, and a reward during the pop-in stops the pop-in too.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class ADGift : public engine::Component {
 public:
  static constexpr float kWait = 30;
  static constexpr int kUpSeconds = 45;
  static constexpr int kGems = 40;
  static constexpr const char* kPlacement = "WatchADToGetGems";

  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Text> timeText;
  int _time = 0;

  void Show();
  void ReduceTime();
  void WatchADToGetGems();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnRewarded();
  void WriteTime();
  void StopAll();
};

}  // namespace game
