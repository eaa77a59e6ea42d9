#pragma once
// The idle prompt's pulse: the hint and hammer buttons breathe between scale 1 and 1.1 until the
// next right word. A button pulses only from the level that shows it; a button hidden by its own
// mode (scale 0, the hammer while it is in use) stays hidden under the pulse.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace game {

class TipButtonAnimation : public engine::Component {
 public:
  static constexpr float kPulseScale = 1.1f;
  static constexpr float kPulseTime = 1;
  static constexpr float kBackTime = 0.5f;

  // A pulsed button and the level from which it is shown.
  struct PulsedButton {
    engine::Ref<engine::Object> button;
    int showLevel = 1;
  };

  // The scene's, found on first use.
  static TipButtonAnimation* Instance();

  // Scene values: the lamp (hint) and hammer buttons; either may be missing.
  PulsedButton _lampPropCtrl;
  PulsedButton _hammerProp;

  std::vector<engine::Tween> _tweenList;

  void PlayAnimation();
  void ClearTweenList();

 protected:
  void Awake() override { _tipButtonAnimation = this; }

 private:
  void BreathingAnimation(engine::Object* playTransform, int unlockLevel);
  void ClosedAnimation(engine::Object* playTransform, int unlockLevel);

  inline static engine::Ref<TipButtonAnimation> _tipButtonAnimation;
};

}  // namespace game
