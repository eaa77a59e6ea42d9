#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Viewport.h"

namespace engine {

Rect SpriteRenderer::LocalRect() const {
  if (!sprite) return {};
  const Vector2 s = drawMode == SpriteDrawMode::Sliced ? size : sprite->worldSize();
  const Vector2 p = sprite->pivot();
  return {-p.x * s.x, -p.y * s.y, s.x, s.y};
}

void SpriteRenderer::Render(RenderContext& ctx, const Camera&) {
  const Rect r = LocalRect();
  if (drawMode == SpriteDrawMode::Sliced && sprite->hasBorder()) {
    // Borders are texture pixels: at the sprite's own scale in world units.
    Affine2 xf = WorldMatrix();
    if (flipX) xf = xf * Affine2::Scaling({-1, 1});
    if (flipY) xf = xf * Affine2::Scaling({1, -1});
    ctx.DrawSliced(*sprite, r, xf, color, 1.0f / sprite->pixelsPerUnit());
  } else {
    ctx.DrawSprite(*sprite, r, WorldMatrix(), color, flipX, flipY);
  }
}

bool SpriteRenderer::CoversScreen(const Camera& camera) const {
  if (!HasContent() || color.a < 1 || drawMode != SpriteDrawMode::Simple || !sprite->texture()->opaque())
    return false;
  const Affine2 toDesign = camera.WorldToScreenMatrix() * WorldMatrix();
  if (toDesign.b != 0 || toDesign.c != 0) return false;  // rotated or sheared: not worth the geometry
  const Rect r = LocalRect();
  const Vector2 p0 = toDesign.Apply(r.min()), p1 = toDesign.Apply(r.max());
  // A picture fitted to the screen lands on its edges up to float rounding.
  constexpr float kRounding = 0.01f;
  return std::min(p0.x, p1.x) <= kRounding && std::min(p0.y, p1.y) <= kRounding &&
         std::max(p0.x, p1.x) >= kDesignWidth - kRounding &&
         std::max(p0.y, p1.y) >= kDesignHeight - kRounding;
}

}  // namespace engine
