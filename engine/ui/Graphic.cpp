/*
 * Turns a graphic's rectangle into pointer hits and draw calls. Hit testing takes a design-pixel
 * point through the canvas into world space, then into local space, where the rectangle and
 * HitLocal decide. Drawing combines colour, tint and group alpha once, then hands the result
 * either to the subclass's OnDraw or, for a blur material, to DrawBackdrop, which replaces the
 * graphic's own picture.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

bool CoversScreen(const Rect& r) {
  return r.x <= 0 && r.y <= 0 && r.x + r.width >= kDesignWidth && r.y + r.height >= kDesignHeight;
}

}  // namespace

Canvas* Graphic::canvas() const { return Canvas::Of(gameObject()); }

void Graphic::OnEnable() { UiSystem::Get(); }

bool Graphic::ScreenPointToLocal(Vector2 screen, Vector2& local) const {
  RectTransform* rt = rectTransform();
  Canvas* c = canvas();
  if (!rt || !c) return false;
  Vector3 scale = rt->lossyScale();
  // A zero scale on x or y flattens the rectangle, so the transform has no inverse to map the
  // point with.
  if (scale.x == 0 || scale.y == 0) return false;
  Vector3 world = c->ScreenToWorldPoint(screen);
  Vector3 p = rt->InverseTransformPoint(world);
  local = {p.x, p.y};
  return true;
}

bool Graphic::Raycast(Vector2 screen) const {
  if (!raycastTarget || !Alive() || !isActiveAndEnabled()) return false;
  Vector2 local;
  if (!ScreenPointToLocal(screen, local)) return false;
  Rect r = rectTransform()->rect();
  // HitLocal runs only for points already inside the rectangle, so an override can narrow the hit
  // area but not widen it.
  return r.Contains(local) && HitLocal(local, r);
}

void Graphic::DrawGraphic(RenderContext& ctx, float groupAlpha) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Color c{color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * groupAlpha};
  // Raycast itself does not look at alpha, so a graphic skipped here can still be hit.
  if (c.a <= 0) return;
  Affine2 xf = Affine2::FromMatrix(rt->localToWorldMatrix());
  Rect rect = rt->rect();
  if (material && material->effect() == Material::Effect::BackdropBlur)
    DrawBackdrop(ctx, xf, rect, c);
  else
    OnDraw(ctx, xf, rect, c);
}

bool Graphic::ScaledInItsCanvas() const {
  const Canvas* c = canvas();
  if (!c || !rectTransform()) return false;
  const Vector3 own = rectTransform()->lossyScale(), base = c->transform().lossyScale();
  // The tolerance is relative: with a canvas scale of 2, an own scale of 1.9 differs by 0.1, above
  // 0.0002, and counts as scaled.
  return std::fabs(own.x - base.x) > 1e-4f * std::fabs(base.x) ||
         std::fabs(own.y - base.y) > 1e-4f * std::fabs(base.y);
}

void Graphic::DrawBackdrop(RenderContext& ctx, const Affine2& xf, const Rect& rect, Color drawColor) {
  float size = std::clamp(material->GetFloat("_Size"), 0.0f, 3.0f);
  Texture& backdrop = ctx.CaptureBackdrop(size);
  Vector2 corners[4] = {xf.Apply(rect.min()), xf.Apply({rect.x, rect.y + rect.height}), xf.Apply(rect.max()),
                        xf.Apply({rect.x + rect.width, rect.y})};
  // The part of the screen under the graphic, in design pixels.
  Vector2 lo = ctx.view().Apply(corners[0]), hi = lo;
  // Taking the extremes of all four corners keeps the bounds right when the rectangle is rotated
  // or flipped.
  for (const Vector2& corner : corners) {
    Vector2 d = ctx.view().Apply(corner);
    lo = glm::min(lo, d);
    hi = glm::max(hi, d);
  }
  const Rect under{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  // The clip is an upright rectangle and the quad is in design pixels, so this path needs an
  // unrotated graphic and a default view.
  if (ctx.view() == Affine2{} && xf.axisAligned() && !CoversScreen(under) && ScaledInItsCanvas()) {
    // Scaled with its page (a lesson shrinking away): the whole backdrop seen through the
    // rectangle, copied as at rest rather than drawn as a textured quad of its cut part.
    const Vector2 whole[4] = {{0, 0}, {0, kDesignHeight}, {kDesignWidth, kDesignHeight}, {kDesignWidth, 0}};
    ctx.PushClip(under);
    ctx.DrawQuad(&backdrop, whole, UvRect{}, drawColor);
    ctx.PopClip();
    return;
  }
  ctx.DrawQuad(&backdrop, corners, RenderContext::BackdropUv(under), drawColor);
}

}  // namespace engine
