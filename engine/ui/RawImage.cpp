/*
 * Turns the rectangle into four transformed corners for one textured quad, or fills it with the
 * colour when there is no texture.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/RenderContext.h"

namespace engine {

void RawImage::OnDraw(RenderContext& ctx, const Affine2& xf, const Rect& rect, Color c) {
  if (!texture) {
    ctx.FillRect(rect, xf, c);
    return;
  }
  Vector2 corners[4] = {xf.Apply(rect.min()), xf.Apply({rect.x, rect.y + rect.height}), xf.Apply(rect.max()),
                        xf.Apply({rect.x + rect.width, rect.y})};
  // Origin and size become two opposite corners: {0.5, 0, 0.5, 1} gives 0.5, 0, 1, 1.
  UvRect uv{uvRect.x, uvRect.y, uvRect.x + uvRect.width, uvRect.y + uvRect.height};
  ctx.DrawQuad(texture.get(), corners, uv, c);
}

}  // namespace engine
