/*
 * Carries a strip's tiles to the bonus-words button. Fly asks MatchWords whether the word is new,
 * gathers the tiles under one container, samples the curve into points and moves the container
 * along them with a float tween. The end of that tween hands the word to AddNewOtherWord and
 * destroys the container.
 */
#include "game/bonus/OtherWordFlight.h"

#include <memory>
#include <vector>

#include "engine/storage/Prefs.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/bonus/OtherWordCtrl.h"
#include "game/economy/TagIDs.h"
#include "game/tools/MyTools.h"

namespace game {
namespace {

using engine::Object;
using engine::Vector3;

// Interpolates between neighbouring samples and needs at least two of them. With 30 points, t =
// 0.5 gives 14.5, halfway between points 14 and 15. Capping the index at 28 lets t = 1 reach point
// 29 with f = 1 without reading past the end.
Vector3 PathPoint(const std::vector<Vector3>& points, float t) {
  const float at = t * static_cast<float>(points.size() - 1);
  const size_t i = std::min(static_cast<size_t>(at), points.size() - 2);
  const float f = at - static_cast<float>(i);
  return points[i] + (points[i + 1] - points[i]) * f;
}

}  // namespace

Vector3 OtherWordFlight::Bezier_2(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
  return MyTools::Bezier_2(p0, p1, p2, t);
}

bool OtherWordFlight::Fly(Object& strip, const std::string& word) const {
  OtherWordCtrl* ctrl = otherWordCtrl.Get();
  // This call also records the word, so it must run once per try.
  if (ctrl && ctrl->MatchWords(word)) return false;
  // The first word ever would fly to a button still at scale 0, as the flag is set only on
  // landing.
  if (engine::Prefs::GetInt(TagIDs::FirstUsedOtherWords, 0) == 0 && otherWordButton)
    otherWordButton->transform().SetLocalScale({1, 1, 1});

  Object* parent = strip.transform().parent() ? &strip.transform().parent()->gameObject() : nullptr;
  Object& container =
      otherWordParent ? engine::Instantiate(otherWordParent, parent) : Object::CreateUI("OtherWord", parent);
  container.transform().SetLocalPosition({0, 0, 0});
  // Runs backwards because each move takes a child out of the strip and would shift the indices
  // after it.
  for (int i = strip.childCount() - 1; i >= 0; --i) strip.GetChild(i).SetParent(&container, true);
  if (otherWordButton) container.SetParent(otherWordButton.Get(), true);

  const Vector3 p0 = container.transform().position();
  const Vector3 p1 = otherWordMinPos ? otherWordMinPos->transform().position() : p0;
  const Vector3 p2 = otherWordButton ? otherWordButton->transform().position() : p0;
  std::vector<Vector3> points;
  for (int i = 0; i < kPathPoints; ++i)
    points.push_back(Bezier_2(p0, p1, p2, static_cast<float>(i) / static_cast<float>(kPathPoints)));

  // The word counts however the flight ends: run to its end, or killed with the play screen's tweens.
  auto landed = std::make_shared<bool>(false);
  engine::Ref<Object> box = &container;
  engine::Ref<OtherWordCtrl> ctrlRef = ctrl;
  auto land = [landed, box, ctrlRef, word] {
    if (*landed) return;
    *landed = true;
    if (OtherWordCtrl* c = ctrlRef.Get()) c->AddNewOtherWord(word);
    if (Object* b = box.Get()) Object::DestroyImmediate(b);
  };
  engine::Transform& t = container.transform();
  engine::Tweens::Scale(t, kEndScale, kFlightTime);
  engine::Tweens::Float(0, 1, kFlightTime,
                        [box, points](float v) {
                          if (Object* b = box.Get()) b->transform().SetPosition(PathPoint(points, v));
                        })
      .SetEase(engine::Ease::Linear)
      .SetTarget(t)
      .OnKill(land);
  return true;
}

}  // namespace game
