/*
 * Builds tweens that move, rotate and scale a transform or lead it along a path. Each public
 * function picks a getter, a setter and an end value; the helpers put them in a core, and Start
 * gives the core its duration and target and adds it to the manager. The closures hold a raw
 * pointer to the transform, so they depend on the target set in Start.
 */
#include "engine/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTarget.h"
#include "engine/tween/ValueCore.h"

namespace engine::Tweens {
namespace {

// The transform is reached only while its object lives: the tween's target token guards get/set.
template <class Core>
Tween Start(std::shared_ptr<Core> core, Transform& t, float duration) {
  // Without a manager the core is dropped and the caller gets an empty handle.
  auto* manager = detail::TweenManager::Current(true);
  if (!manager) {
    Log::Error("A tween needs a running engine");
    return {};
  }
  // Negative and NaN durations fail the comparison and become 0.
  core->duration = duration > 0 ? duration : 0;
  core->target = TweenTarget::Of(t);
  manager->Add(core);
  return Tween(core);
}

template <class T>
Tween Value(Transform& t, std::function<T()> get, std::function<void(T)> set, T end, float duration) {
  auto core = std::make_shared<detail::ValueCore<T>>();
  core->get = std::move(get);
  core->set = std::move(set);
  core->end = end;
  return Start(core, t, duration);
}

// A whole vector property, read and written through the transform's own accessors.
template <class Tr, class V, class Set>
Tween Whole(Tr& t, V (Tr::*get)() const, Set set, V end, float duration) {
  // Keeps the derived type: Value takes a plain Transform, but a getter such as anchoredPosition
  // belongs to RectTransform.
  Tr* tr = &t;
  return Value<V>(
      t, [tr, get] { return (tr->*get)(); }, [tr, set](V v) { (tr->*set)(v); }, end, duration);
}

// One axis of such a property: the other axes are read back at each step so they keep their value.
template <class Tr, class V, class Set>
Tween OneAxis(Tr& t, V (Tr::*get)() const, Set set, int axis, float end, float duration) {
  Tr* tr = &t;
  return Value<float>(
      t, [tr, get, axis] { return (tr->*get)()[axis]; },
      [tr, get, set, axis](float a) {
        // Reading the current value here, not once at the start, lets MoveX and MoveY run on one
        // transform together.
        V v = (tr->*get)();
        v[axis] = a;
        (tr->*set)(v);
      },
      end, duration);
}

// Brings an angle into the range above -180 up to and including 180: 350 gives -10, -190 gives 170
// and -180 gives 180. fmod keeps the sign of its input, so both ends need a check.
float WrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

// Tweens Euler angles as three separate numbers, by default taking the shorter way round on each
// axis.
class EulerCore final : public detail::ValueCore<Vector3> {
 public:
  bool shortest = true;

 protected:
  void AdjustChange(Vector3& change) override {
    // From 350 to 10 the plain change is -340, which wraps to 20. A relative change is the turn
    // itself and must stay whole: 720 would wrap to 0.
    if (!shortest || relative) return;
    change = {WrapDegrees(change.x), WrapDegrees(change.y), WrapDegrees(change.z)};
  }
};

// Moves along straight segments through the waypoints. Progress is measured by distance, so under
// a linear ease the speed is the same on short and long segments.
class PathCore final : public detail::PropertyCore {
 public:
  std::function<Vector3()> get;
  std::function<void(Vector3)> set;
  std::vector<Vector3> waypoints;

 protected:
  void Startup() override {
    // Read when the tween starts, not when it is made, so the path begins wherever the transform
    // is by then.
    Vector3 start = get();
    points_.assign(1, start);
    // Relative waypoints are all offsets from the start, not from one another: starting at x = 1,
    // offsets 1 and 2 give 2 and 3.
    for (const Vector3& w : waypoints) points_.push_back(relative ? start + w : w);
    lengths_.assign(1, 0.0);
    for (size_t i = 1; i < points_.size(); ++i)
      lengths_.push_back(lengths_.back() + glm::length(points_[i] - points_[i - 1]));
  }

  void Apply(float eased, int cycles) override {
    // Shifts the whole path by its start-to-end displacement for each cycle counted: a path from x
    // = 0 to 5 with `cycles` at 2 is moved by 10.
    Vector3 offset = (points_.back() - points_.front()) * static_cast<float>(cycles);
    set(PointAt(eased) + offset);
  }

 private:
  Vector3 PointAt(float share) const {
    double total = lengths_.back();
    // With no waypoints the transform stays at its start; a path of zero length has no distance to
    // divide by.
    if (points_.size() < 2 || total <= 0) return points_.back();
    // An overshooting ease is held at the ends of the path instead of leaving it.
    double d = std::clamp(static_cast<double>(share), 0.0, 1.0) * total;
    // Finds the first point farther along than d. The first length is 0 and d is not negative, so
    // i is at least 1 and i - 1 is valid. With lengths 0, 3, 4 and a share of 0.5, d is 2, i is 1
    // and k is 2/3. A full share finds no such point and returns the last one.
    size_t i = static_cast<size_t>(std::upper_bound(lengths_.begin(), lengths_.end(), d) - lengths_.begin());
    if (i >= points_.size()) return points_.back();
    double span = lengths_[i] - lengths_[i - 1];
    float k = span > 0 ? static_cast<float>((d - lengths_[i - 1]) / span) : 1.0f;
    return points_[i - 1] + (points_[i] - points_[i - 1]) * k;
  }

  // The start position followed by the waypoints, index for index with lengths_.
  std::vector<Vector3> points_;
  std::vector<double> lengths_;  // path length up to each point
};

Tween Rotation(Transform& t, Vector3 end, float duration, RotateMode mode, bool local) {
  auto core = std::make_shared<EulerCore>();
  Transform* tr = &t;
  if (local) {
    core->get = [tr] { return tr->localEulerAngles(); };
    core->set = [tr](Vector3 e) { tr->SetLocalEulerAngles(e); };
  } else {
    core->get = [tr] { return tr->eulerAngles(); };
    core->set = [tr](Vector3 e) { tr->SetEulerAngles(e); };
  }
  core->end = end;
  // Other modes keep the full difference, so going from 0 to 720 makes two turns.
  core->shortest = mode == RotateMode::Fast;
  return Start(core, t, duration);
}

// `local` picks the space for both reading and writing; the two must match, since the start point
// and the waypoints form one path.
Tween PathTween(Transform& t, std::vector<Vector3> waypoints, float duration, bool local) {
  auto core = std::make_shared<PathCore>();
  Transform* tr = &t;
  if (local) {
    core->get = [tr] { return tr->localPosition(); };
    core->set = [tr](Vector3 p) { tr->SetLocalPosition(p); };
  } else {
    core->get = [tr] { return tr->position(); };
    core->set = [tr](Vector3 p) { tr->SetPosition(p); };
  }
  core->waypoints = std::move(waypoints);
  return Start(core, t, duration);
}

}  // namespace

Tween LocalMove(Transform& t, Vector3 end, float duration) {
  return Whole(t, &Transform::localPosition, &Transform::SetLocalPosition, end, duration);
}

// The number passed on is the vector index of the axis: 0 for x, 1 for y, 2 for z.
Tween LocalMoveX(Transform& t, float end, float duration) {
  return OneAxis(t, &Transform::localPosition, &Transform::SetLocalPosition, 0, end, duration);
}

Tween LocalMoveY(Transform& t, float end, float duration) {
  return OneAxis(t, &Transform::localPosition, &Transform::SetLocalPosition, 1, end, duration);
}

Tween LocalMoveZ(Transform& t, float end, float duration) {
  return OneAxis(t, &Transform::localPosition, &Transform::SetLocalPosition, 2, end, duration);
}

Tween Move(Transform& t, Vector3 end, float duration) {
  return Whole(t, &Transform::position, &Transform::SetPosition, end, duration);
}

Tween MoveX(Transform& t, float end, float duration) {
  return OneAxis(t, &Transform::position, &Transform::SetPosition, 0, end, duration);
}

Tween MoveY(Transform& t, float end, float duration) {
  return OneAxis(t, &Transform::position, &Transform::SetPosition, 1, end, duration);
}

// The vector type follows from the getter, so the same helper that handles Vector3 properties
// tweens a Vector2 here.
Tween AnchorPos(RectTransform& t, Vector2 end, float duration) {
  return Whole(t, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition, end, duration);
}

Tween AnchorPosX(RectTransform& t, float end, float duration) {
  return OneAxis(t, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition, 0, end, duration);
}

Tween AnchorPosY(RectTransform& t, float end, float duration) {
  return OneAxis(t, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition, 1, end, duration);
}

Tween Scale(Transform& t, Vector3 end, float duration) {
  return Whole(t, &Transform::localScale, &Transform::SetLocalScale, end, duration);
}

// Uniform scale: all three axes head for the same value, each from its own start.
Tween Scale(Transform& t, float end, float duration) { return Scale(t, Vector3(end, end, end), duration); }

Tween ScaleX(Transform& t, float end, float duration) {
  return OneAxis(t, &Transform::localScale, &Transform::SetLocalScale, 0, end, duration);
}

Tween ScaleY(Transform& t, float end, float duration) {
  return OneAxis(t, &Transform::localScale, &Transform::SetLocalScale, 1, end, duration);
}

Tween LocalRotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode) {
  return Rotation(t, endEuler, duration, mode, true);
}

// The end angles are in world space, and the start is read from eulerAngles() to match.
Tween Rotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode) {
  return Rotation(t, endEuler, duration, mode, false);
}

Tween Path(Transform& t, std::vector<Vector3> waypoints, float duration) {
  return PathTween(t, std::move(waypoints), duration, false);
}

// Waypoints are in the parent's space, so the path follows the parent if that moves during the
// tween.
Tween LocalPath(Transform& t, std::vector<Vector3> waypoints, float duration) {
  return PathTween(t, std::move(waypoints), duration, true);
}

}  // namespace engine::Tweens
