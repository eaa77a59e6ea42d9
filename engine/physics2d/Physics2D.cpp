/*
 * Answers 2D ray and point queries by testing the current engine's colliders one after another.
 * The four public queries share Collect, which filters by enabled state and layer, gathers the
 * hits and orders them; the callers only convert the result. A point query is a ray with zero
 * direction.
 */
#include "engine/physics2d/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace engine {
namespace {

struct Candidate {
  Collider2D* collider;
  float distance;        // along the ray; 0 when the origin is inside
  float centreDistance;  // origin to the collider's centre, for containing colliders
  size_t order;          // creation order
};

// The range check comes first because shifting by a negative number or by 32 is undefined.
bool InMask(int layer, int layerMask) {
  return layer >= 0 && layer < 32 && (static_cast<unsigned>(layerMask) >> layer) & 1u;
}

// Colliders found by the ray, nearest first.
std::vector<Candidate> Collect(Vector2 origin, Vector2 direction, float distance, int layerMask,
                               bool firstOnly) {
  std::vector<Candidate> found;
  Engine* engine = Engine::TryCurrent();
  if (!engine) return found;
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y)) return found;
  const float length = glm::length(direction);
  // A zero, NaN or infinite direction cannot be normalised, so the query becomes a point test at
  // the origin.
  const bool pointTest = !(length > 1e-12f) || !std::isfinite(length);
  const Vector2 unit = pointTest ? Vector2(0, 0) : direction / length;
  // A negative or NaN distance becomes 0, which still finds shapes containing the origin.
  const float maxDistance = pointTest || std::isnan(distance) ? 0.0f : std::max(distance, 0.0f);

  size_t order = 0;
  for (Collider2D* c : engine->ComponentsOfType<Collider2D>(true)) {
    ++order;
    if (!c->enabled() || !InMask(c->layer(), layerMask)) continue;
    const auto t = pointTest ? (c->OverlapPoint(origin) ? std::optional<float>(0.0f) : std::nullopt)
                             : c->Cast(origin, unit, maxDistance);
    if (!t) continue;
    // Ranks shapes that all contain the origin: one centred 1 unit away comes before one centred 5
    // away. Hits from outside get 0 and fall through to creation order.
    const float centre = *t == 0 ? glm::length(c->worldCenter() - origin) : 0.0f;
    found.push_back({c, *t, centre, order});
  }
  auto nearer = [](const Candidate& a, const Candidate& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    if (a.centreDistance != b.centreDistance) return a.centreDistance < b.centreDistance;
    // Order numbers are unique, so ties are settled the same way every time although std::sort is
    // not stable.
    return a.order < b.order;
  };
  if (firstOnly && !found.empty()) {
    // Copied out first, because assign overwrites the element it would otherwise read from.
    const Candidate best = *std::min_element(found.begin(), found.end(), nearer);
    found.assign(1, best);
  } else {
    std::sort(found.begin(), found.end(), nearer);
  }
  return found;
}

RaycastHit2D ToHit(const Candidate& c, Vector2 origin, Vector2 direction) {
  const float length = glm::length(direction);
  // Uses the same limits as Collect, so a point test reports the origin itself as its hit point.
  const Vector2 unit = length > 1e-12f && std::isfinite(length) ? direction / length : Vector2(0, 0);
  return {Ref<Collider2D>(c.collider), origin + unit * c.distance, c.distance};
}

}  // namespace

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  const auto found = Collect(origin, direction, distance, layerMask, true);
  if (found.empty()) return {};
  return ToHit(found.front(), origin, direction);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int layerMask) {
  std::vector<RaycastHit2D> hits;
  for (const Candidate& c : Collect(origin, direction, distance, layerMask, false))
    hits.push_back(ToHit(c, origin, direction));
  return hits;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  // The zero direction selects the point test, so the distance argument has no effect.
  const auto found = Collect(point, Vector2(0, 0), 0, layerMask, true);
  return found.empty() ? nullptr : found.front().collider;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
  std::vector<Collider2D*> out;
  for (const Candidate& c : Collect(point, Vector2(0, 0), 0, layerMask, false)) out.push_back(c.collider);
  return out;
}

}  // namespace engine
