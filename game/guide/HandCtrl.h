#pragma once
// One run of the swipe lesson's hand: made at the wheel's "D", it fades in, traces D -> O -> G,
// fades out and removes itself (3.75 s). The wheel names each letter's text object after its
// letter, so the letters are found by name; the lesson's level has these three.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"

namespace game {

class HandCtrl : public engine::Component {
 public:
  static constexpr float kFadeInTime = 0.5f;
  static constexpr float kMoveTime = 1.0f;
  static constexpr float kFirstPause = 0.25f;
  static constexpr float kLastPause = 0.5f;
  static constexpr float kFadeOutTime = 0.5f;
  static constexpr const char* kFirst = "D";
  static constexpr const char* kSecond = "O";
  static constexpr const char* kThird = "G";

  engine::Ref<engine::Object> _a, _c, _t;  // the three wheel letters, in tracing order
  engine::Ref<engine::Image> handImage;    // scene value
  engine::Sequence _sequence;

  // Where a wheel letter stands in the hand's own space (the wheel is drawn by the world camera,
  // the hand by its canvas).
  engine::Vector3 PositionOf(const engine::Object& letter) const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace game
