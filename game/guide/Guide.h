#pragma once
// One tutorial step, a child of the tutorial layer (GuideCtrl): switched on, it pops in over its
// backdrop, hides the gem counter, optionally locks the wheel (swiping and the shuffle button) and,
// a moment later, raises one real control above the backdrop so the player can use it. Close()
// pops it out and puts everything back; the step switches itself off when the pop-out ends.
//
// However a step closes (its layer's CloseGuide, its own button), the layer is told, so the input
// blocker never outlives the last open step; a step reopened while it closes starts afresh.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace game {

class Guide : public engine::Component {
 public:
  static constexpr float kStartScale = 0.7f;
  static constexpr float kOvershoot = 1.05f;
  static constexpr float kGrowTime = 0.2f;
  static constexpr float kSettleTime = 0.1f;
  static constexpr float kFadeTime = 0.3f;
  static constexpr float kHighlightDelay = 0.3f;
  static constexpr float kPressedScale = 0.8f;
  static constexpr float kPressTime = 0.1f;
  static constexpr int kClickClip = 0;

  engine::Ref<engine::Button> button;             // the step's own button, looked up on each opening
  engine::Ref<engine::Image> mask;                // the step's backdrop (with MaskShowFade)
  engine::Ref<engine::CanvasGroup> _canvasGroup;  // looked up on each opening
  engine::Ref<engine::Object> highlightObj;       // scene value: the control raised while open (its object)
  engine::Ref<engine::Object> _highlightObjParent;
  bool closeCircleTouch = false;  // scene value: lock the wheel while open

  void Close();
  void OnButtonPointerDown();
  void OnButtonPointerUp();
  void ShowHighlightObj();
  void HideHighlightObj();

  // Switched on and not closing.
  bool IsOpen() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Closed();

  engine::Tween _fade;
  engine::Tween _scale;
  bool _closing = false;
};

}  // namespace game
