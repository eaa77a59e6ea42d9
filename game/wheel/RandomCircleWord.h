#pragma once
// The shuffle button: a press shrinks it and switches the letters' touch off (no letter can be
// hit while it is held); the release, wherever it happens, shuffles the wheel and switches the
// letters back on. Panels and tutorials lock it by switching its collider off.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/ui/EventHandlers.h"

namespace game {

class Circle;

class RandomCircleWord : public engine::Component,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler {
 public:
  static constexpr float kPressedScale = 0.15f;
  static constexpr float kRestScale = 0.17f;
  static constexpr float kScaleDuration = 0.1f;
  static constexpr int kShuffleSound = 5;

  engine::Ref<Circle> circle;  // scene reference

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

  bool locked() const { return _collider2D && !_collider2D->enabled(); }
  bool pressed() const { return pressed_; }

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void LockRandomButton();
  void UnlockRandomButton();

  engine::Ref<engine::Collider2D> _collider2D;
  bool pressed_ = false;  // a press on the button whose release has not come yet
};

}  // namespace game
