/*
 * Flies one rocket from where it stands to a board cell. Init only schedules Fly, so delayTime
 * must be set before it, and the cell and control point before the delay ends. Fly samples the
 * curve into points for a path tween, which turns the nose on each update and calls Arrive at the
 * end. Disabling the object at any stage cancels what is pending and destroys it.
 */
#include "game/boosters/RocketCtrl.h"

#include <cmath>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SFXManager.h"
#include "game/board/MapTipCtrl.h"
#include "game/tools/MyTools.h"

namespace game {

engine::Vector3 RocketCtrl::Bezier_2(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float t) {
  return MyTools::Bezier_2(p0, p1, p2, t);
}

engine::Vector3 RocketCtrl::FacingEuler(engine::Vector3 from, engine::Vector3 to) {
  // The angle is measured from the x axis, while the nose is local up, hence the 90 taken off
  // below: a target straight above gives 90 - 90 = 0, one straight to the right 0 - 90 = -90.
  const float degrees = std::atan2(to.y - from.y, to.x - from.x) * 57.29578f;
  engine::Vector3 euler = engine::ToEulerDegrees(engine::EulerDegrees({0, 0, degrees}));
  euler.z -= 90;
  return euler;
}

void RocketCtrl::Init() { Invoke(&RocketCtrl::Fly, delayTime); }

void RocketCtrl::Fly() {
  // The board was emptied before the flight: nothing to hit.
  if (!targetTransform || !midPos) {
    engine::Object::Destroy(&gameObject());
    return;
  }
  SFXManager::Play(kRocketSound);
  std::vector<engine::Vector3> points;
  points.reserve(kPathPoints);
  // The path is fixed here from the positions at take-off; only the nose follows the cell's live
  // position later.
  for (int i = 0; i < kPathPoints; ++i) {
    const float t = static_cast<float>(i) / kPathPoints;
    points.push_back(Bezier_2(transform().position(), midPos->transform().position(),
                              targetTransform->transform().position(), t));
  }
  // The callbacks hold a Ref and test it, because the rocket can be destroyed before the tween
  // calls them.
  engine::Ref<RocketCtrl> self = this;
  engine::Tweens::Path(transform(), std::move(points), kFlyTime)
      .OnUpdate([self] {
        if (!self || !self->targetTransform) return;
        engine::Transform& t = self->transform();
        t.SetEulerAngles(FacingEuler(t.position(), self->targetTransform->transform().position()));
      })
      .OnComplete([self] {
        if (self) self->Arrive();
      });
}

// Reveals the letter before deactivating, since SetActive(false) leads to OnDisable, which
// destroys the rocket. A cell that is gone or has no tip text only skips the reveal.
void RocketCtrl::Arrive() {
  if (targetTransform)
    if (auto* tip = targetTransform->GetComponent<MapTipCtrl>(); tip && tip->tipText)
      tip->tipText->SetActive(true);
  // Gone by the end of this frame; the tween that called this ends with it.
  gameObject().SetActive(false);
}

void RocketCtrl::OnDisable() {
  // The play screen closed before it landed: the next level must not see it.
  CancelInvoke(&RocketCtrl::Fly);
  engine::Tweens::Kill(transform());
  engine::Object::Destroy(&gameObject());
}

void RocketCtrl::OnDestroy() { engine::Tweens::Kill(transform()); }

}  // namespace game
