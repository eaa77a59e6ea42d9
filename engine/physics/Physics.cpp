#include "engine/physics/Physics.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
  std::vector<RaycastHit> hits;
  Engine* engine = Engine::TryCurrent();
  const float length = glm::length(ray.direction);
  if (!engine || !(length > 1e-12f) || !std::isfinite(length) || std::isnan(maxDistance)) return hits;
  const Vector3 unit = ray.direction / length;
  for (Collider* c : engine->ComponentsOfType<Collider>(true)) {
    const int layer = c->layer();
    if (!c->enabled() || layer < 0 || layer > 31 || !((static_cast<unsigned>(layerMask) >> layer) & 1u))
      continue;
    // In the object's own space the shape is simple; the ray parameter is the same in both spaces
    // because the map is affine and the world direction has unit length.
    const Matrix4 toLocal = c->transform().worldToLocalMatrix();
    const Ray local{Vector3(toLocal * Vector4(ray.origin, 1)), Vector3(toLocal * Vector4(unit, 0))};
    const auto t = c->CastLocal(local);
    if (!t || *t > maxDistance) continue;
    hits.push_back({Ref<Collider>(c), ray.origin + unit * *t, *t});
  }
  return hits;
}

}  // namespace engine
