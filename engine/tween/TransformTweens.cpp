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
  auto* manager = detail::TweenManager::Current(true);
  if (!manager) {
    Log::Error("A tween needs a running engine");
    return {};
  }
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

float WrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

class EulerCore final : public detail::ValueCore<Vector3> {
 public:
  bool shortest = true;

 protected:
  void AdjustChange(Vector3& change) override {
    if (!shortest || relative) return;
    change = {WrapDegrees(change.x), WrapDegrees(change.y), WrapDegrees(change.z)};
  }
};

class PathCore final : public detail::PropertyCore {
 public:
  std::function<Vector3()> get;
  std::function<void(Vector3)> set;
  std::vector<Vector3> waypoints;

 protected:
  void Startup() override {
    Vector3 start = get();
    points_.assign(1, start);
    for (const Vector3& w : waypoints) points_.push_back(relative ? start + w : w);
    lengths_.assign(1, 0.0);
    for (size_t i = 1; i < points_.size(); ++i)
      lengths_.push_back(lengths_.back() + glm::length(points_[i] - points_[i - 1]));
  }

  void Apply(float eased, int cycles) override {
    Vector3 offset = (points_.back() - points_.front()) * static_cast<float>(cycles);
    set(PointAt(eased) + offset);
  }

 private:
  Vector3 PointAt(float share) const {
    double total = lengths_.back();
    if (points_.size() < 2 || total <= 0) return points_.back();
    double d = std::clamp(static_cast<double>(share), 0.0, 1.0) * total;
    size_t i = static_cast<size_t>(std::upper_bound(lengths_.begin(), lengths_.end(), d) - lengths_.begin());
    if (i >= points_.size()) return points_.back();
    double span = lengths_[i] - lengths_[i - 1];
    float k = span > 0 ? static_cast<float>((d - lengths_[i - 1]) / span) : 1.0f;
    return points_[i - 1] + (points_[i] - points_[i - 1]) * k;
  }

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
  core->shortest = mode == RotateMode::Fast;
  return Start(core, t, duration);
}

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
  Transform* tr = &t;
  return Value<Vector3>(
      t, [tr] { return tr->localPosition(); }, [tr](Vector3 v) { tr->SetLocalPosition(v); }, end, duration);
}

Tween LocalMoveX(Transform& t, float end, float duration) {
  Transform* tr = &t;
  return Value<float>(
      t, [tr] { return tr->localPosition().x; },
      [tr](float x) {
        Vector3 p = tr->localPosition();
        p.x = x;
        tr->SetLocalPosition(p);
      },
      end, duration);
}

Tween LocalMoveY(Transform& t, float end, float duration) {
  Transform* tr = &t;
  return Value<float>(
      t, [tr] { return tr->localPosition().y; },
      [tr](float y) {
        Vector3 p = tr->localPosition();
        p.y = y;
        tr->SetLocalPosition(p);
      },
      end, duration);
}

Tween LocalMoveZ(Transform& t, float end, float duration) {
  Transform* tr = &t;
  return Value<float>(
      t, [tr] { return tr->localPosition().z; },
      [tr](float z) {
        Vector3 p = tr->localPosition();
        p.z = z;
        tr->SetLocalPosition(p);
      },
      end, duration);
}

Tween Move(Transform& t, Vector3 end, float duration) {
  Transform* tr = &t;
  return Value<Vector3>(
      t, [tr] { return tr->position(); }, [tr](Vector3 v) { tr->SetPosition(v); }, end, duration);
}

Tween MoveX(Transform& t, float end, float duration) {
  Transform* tr = &t;
  return Value<float>(
      t, [tr] { return tr->position().x; },
      [tr](float x) {
        Vector3 p = tr->position();
        p.x = x;
        tr->SetPosition(p);
      },
      end, duration);
}

Tween MoveY(Transform& t, float end, float duration) {
  Transform* tr = &t;
  return Value<float>(
      t, [tr] { return tr->position().y; },
      [tr](float y) {
        Vector3 p = tr->position();
        p.y = y;
        tr->SetPosition(p);
      },
      end, duration);
}

Tween AnchorPos(RectTransform& t, Vector2 end, float duration) {
  RectTransform* tr = &t;
  return Value<Vector2>(
      t, [tr] { return tr->anchoredPosition(); }, [tr](Vector2 v) { tr->SetAnchoredPosition(v); }, end,
      duration);
}

Tween AnchorPosX(RectTransform& t, float end, float duration) {
  RectTransform* tr = &t;
  return Value<float>(
      t, [tr] { return tr->anchoredPosition().x; },
      [tr](float x) {
        Vector2 p = tr->anchoredPosition();
        p.x = x;
        tr->SetAnchoredPosition(p);
      },
      end, duration);
}

Tween AnchorPosY(RectTransform& t, float end, float duration) {
  RectTransform* tr = &t;
  return Value<float>(
      t, [tr] { return tr->anchoredPosition().y; },
      [tr](float y) {
        Vector2 p = tr->anchoredPosition();
        p.y = y;
        tr->SetAnchoredPosition(p);
      },
      end, duration);
}

Tween Scale(Transform& t, Vector3 end, float duration) {
  Transform* tr = &t;
  return Value<Vector3>(
      t, [tr] { return tr->localScale(); }, [tr](Vector3 v) { tr->SetLocalScale(v); }, end, duration);
}

Tween Scale(Transform& t, float end, float duration) { return Scale(t, Vector3(end, end, end), duration); }

Tween ScaleX(Transform& t, float end, float duration) {
  Transform* tr = &t;
  return Value<float>(
      t, [tr] { return tr->localScale().x; },
      [tr](float x) {
        Vector3 s = tr->localScale();
        s.x = x;
        tr->SetLocalScale(s);
      },
      end, duration);
}

Tween ScaleY(Transform& t, float end, float duration) {
  Transform* tr = &t;
  return Value<float>(
      t, [tr] { return tr->localScale().y; },
      [tr](float y) {
        Vector3 s = tr->localScale();
        s.y = y;
        tr->SetLocalScale(s);
      },
      end, duration);
}

Tween LocalRotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode) {
  return Rotation(t, endEuler, duration, mode, true);
}

Tween Rotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode) {
  return Rotation(t, endEuler, duration, mode, false);
}

Tween Path(Transform& t, std::vector<Vector3> waypoints, float duration) {
  return PathTween(t, std::move(waypoints), duration, false);
}

Tween LocalPath(Transform& t, std::vector<Vector3> waypoints, float duration) {
  return PathTween(t, std::move(waypoints), duration, true);
}

}  // namespace engine::Tweens
