/*
 * Stores a line's points and, at each render, flattens them to x and y in a reused scratch list
 * passed to DrawPolyline.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/render/RenderContext.h"

namespace engine {

// A negative count empties the line; growing it keeps the points already set.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, const Vector3& p) {
  // An index outside the current count is ignored, so SetPositionCount must come first.
  if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {0, 0, 0};
  return positions_[static_cast<size_t>(index)];
}

void LineRenderer::Render(RenderContext& ctx, const Camera&) {
  scratch_.clear();
  if (useWorldSpace) {
    for (const Vector3& p : positions_) scratch_.push_back({p.x, p.y});
  } else {
    const Affine2 m = WorldMatrix();
    for (const Vector3& p : positions_) scratch_.push_back(m.Apply({p.x, p.y}));
  }
  ctx.DrawPolyline(scratch_, startWidth, endWidth, startColor, endColor, loop, numCapVertices);
}

}  // namespace engine
