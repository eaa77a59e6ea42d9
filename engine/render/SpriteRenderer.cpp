#include "engine/render/SpriteRenderer.h"

#include "engine/render/RenderContext.h"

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

}  // namespace engine
