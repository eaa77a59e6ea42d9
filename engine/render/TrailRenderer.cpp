/*
 * Samples the object's position once per late update into a queue ordered by age, drops the points
 * that are too old from its front, and draws the rest as one line from the object backwards.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Time.h"
#include "engine/render/RenderContext.h"

namespace engine {

void TrailRenderer::OnEnable() {
  points_.clear();
  Sample();
}

void TrailRenderer::LateUpdate() { Sample(); }

void TrailRenderer::Sample() {
  const float now = Time::time();
  while (!points_.empty() && now - points_.front().time > time) points_.pop_front();
  // Ageing comes first, so a trail that stops emitting still shrinks away point by point.
  if (!emitting) return;
  const Vector3 p3 = transform().position();
  const Vector2 p{p3.x, p3.y};
  if (points_.empty() || glm::distance(points_.back().position, p) >= minVertexDistance) {
    points_.push_back({p, now});
  }
}

void TrailRenderer::Render(RenderContext& ctx, const Camera&) {
  // Head first: the object's current position, then older points.
  scratchPoints_.clear();
  const Vector3 head = transform().position();
  if (emitting) scratchPoints_.push_back({head.x, head.y});
  for (auto it = points_.rbegin(); it != points_.rend(); ++it) scratchPoints_.push_back(it->position);
  ctx.DrawPolyline(scratchPoints_, startWidth, endWidth, startColor, endColor, false, numCapVertices);
}

}  // namespace engine
