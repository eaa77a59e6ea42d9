/*
 * Plays the swipe hand as one tween sequence. Awake finds the letters and places the hand on the
 * first, so it already stands there when Start begins the fade. Start either queues the whole run,
 * ending in the object's own destruction, or destroys the object at once when the image or a
 * letter is missing.
 */
#include "game/guide/HandCtrl.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"

namespace game {
namespace {

engine::Object* Letter(const char* name) { return engine::Object::Find(name); }

}  // namespace

// Goes from world to screen through the main camera, then from screen to the hand's canvas,
// keeping the hand's own z. Without a camera or canvas the letter's world position is used as it
// is.
engine::Vector3 HandCtrl::PositionOf(const engine::Object& letter) const {
  const engine::Camera* camera = engine::Camera::main();
  engine::Canvas* canvas = engine::Canvas::Of(gameObject());
  if (!camera || !canvas) return letter.transform().position();
  const engine::Vector3 screen = camera->WorldToScreenPoint(letter.transform().position());
  engine::Vector3 at = canvas->ScreenToWorldPoint({screen.x, screen.y});
  at.z = transform().position().z;
  return at;
}

void HandCtrl::Awake() {
  _a = Letter(kFirst);
  _c = Letter(kSecond);
  _t = Letter(kThird);
  if (_a) transform().SetPosition(PositionOf(*_a));
}

void HandCtrl::Start() {
  if (!handImage || !_a || !_c || !_t) {
    engine::Log::Warning("The swipe lesson's hand needs the wheel letters D, O and G");
    engine::Object::Destroy(&gameObject());
    return;
  }
  engine::Object* self = &gameObject();
  engine::TrailRenderer* trail = GetComponentInChildren<engine::TrailRenderer>(true);
  engine::Ref<engine::TrailRenderer> trailRef = trail;
  // The hand reaches the second letter at 1.5 s, leaves at 1.75 s, reaches the third at 2.75 s and
  // starts fading at 3.25 s. Both targets are computed here, so a letter that moves later is not
  // followed.
  _sequence = engine::Sequence::Create();
  _sequence.Append(engine::Tweens::Fade(*handImage, 1, kFadeInTime))
      .AppendCallback([trailRef] {
        if (engine::TrailRenderer* t = trailRef.Get()) t->SetEnabled(true);
      })
      .Append(engine::Tweens::Move(transform(), PositionOf(*_c), kMoveTime))
      .AppendInterval(kFirstPause)
      .Append(engine::Tweens::Move(transform(), PositionOf(*_t), kMoveTime))
      .AppendInterval(kLastPause)
      .Append(engine::Tweens::Fade(*handImage, 0, kFadeOutTime))
      .AppendCallback([self] { engine::Object::Destroy(self); });
  _sequence.SetLink(*this);
}

void HandCtrl::OnDestroy() {
  _sequence.Kill();
  engine::Tweens::Kill(transform());
}

}  // namespace game
