/*
 * Draws a sprite or a plain rectangle and reports the sizes that layout reads. OnDraw looks at the
 * material first, so a water wave replaces whatever type says, and then picks sliced, filled or
 * simple drawing. AspectRect narrows the rectangle beforehand where the aspect is kept; a sprite
 * drawn with its borders ignores that setting.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
constexpr float kReferencePixelsPerUnit = 100;
constexpr int kWaterColumns = 32;
}  // namespace

void Image::SetFillAmount(float amount) {
  // clamp would let not-a-number through, so it is tested first.
  fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

Vector2 Image::NativeSize() const {
  if (!sprite || sprite->pixelsPerUnit() <= 0) return {0, 0};
  // A sprite 200 pixels wide at 50 pixels per unit gives 400.
  return sprite->pixelSize() * (kReferencePixelsPerUnit / sprite->pixelsPerUnit());
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite) return;
  // sizeDelta equals the size itself only while the anchors coincide.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta(NativeSize());
}

float Image::LayoutMinSize(int axis) const {
  if (!sprite || type != Type::Sliced || sprite->pixelsPerUnit() <= 0) return 0;
  Vector4 b = sprite->border();
  float pixels = axis == 0 ? b.x + b.z : b.y + b.w;
  return pixels * kReferencePixelsPerUnit / sprite->pixelsPerUnit();
}

float Image::LayoutPreferredSize(int axis) const {
  if (!sprite) return 0;
  // The middle of a sliced sprite stretches, so only its borders ask for room.
  if (type == Type::Sliced) return LayoutMinSize(axis);
  return NativeSize()[axis];
}

Rect Image::AspectRect(const Rect& rect) const {
  if (!sprite || rect.width <= 0 || rect.height <= 0) return rect;
  Vector2 size = sprite->pixelSize();
  if (size.x <= 0 || size.y <= 0) return rect;
  Vector2 pivot = rectTransform()->pivot();
  Rect r = rect;
  float spriteRatio = size.x / size.y, rectRatio = rect.width / rect.height;
  // A 200 by 100 sprite in a 100 by 100 rectangle gets height 50, and pivot 0.5 puts half of the
  // 50 left over below it.
  if (spriteRatio > rectRatio) {
    r.height = rect.width / spriteRatio;
    r.y += (rect.height - r.height) * pivot.y;
  } else {
    r.width = rect.height * spriteRatio;
    r.x += (rect.width - r.width) * pivot.x;
  }
  return r;
}

void Image::OnDraw(RenderContext& ctx, const Affine2& xf, const Rect& rect, Color c) {
  if (material && material->effect() == Material::Effect::WaterWave) {
    DrawWater(ctx, xf, preserveAspect ? AspectRect(rect) : rect, c);
    return;
  }
  switch (type) {
    case Type::Sliced:
      if (sprite && sprite->hasBorder()) {
        float ppu = sprite->pixelsPerUnit() > 0 ? sprite->pixelsPerUnit() : kReferencePixelsPerUnit;
        float multiplier = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1;
        // The border scale: 200 pixels per unit and a multiplier of 2 give 100 / 200 / 2 = 0.25.
        ctx.DrawSliced(*sprite, rect, xf, c, kReferencePixelsPerUnit / ppu / multiplier, fillCenter);
        return;
      }
      break;
    case Type::Filled:
      if (fillAmount_ <= 0) return;
      ctx.DrawFilled(sprite.get(), preserveAspect ? AspectRect(rect) : rect, xf, c, fillMethod, fillAmount_,
                     fillOrigin, fillClockwise);
      return;
    case Type::Simple:
      break;
  }
  Rect r = preserveAspect ? AspectRect(rect) : rect;
  if (sprite)
    ctx.DrawSprite(*sprite, r, xf, c);
  else
    ctx.FillRect(r, xf, c);
}

// The water's surface is a sine wave that flattens towards empty and full, so 0 shows nothing and
// 1 the whole picture.
void Image::DrawWater(RenderContext& ctx, const Affine2& xf, const Rect& rect, Color c) {
  float level = std::clamp(material->GetFloat("_Y"), 0.0f, 1.0f);
  if (level <= 0 || rect.width <= 0 || rect.height <= 0) return;
  // 4 * level * (1 - level) is 1 at half full and falls to 0 at both ends: for a height of 100 the
  // amplitude is 4 at level 0.5 and 1.44 at 0.1.
  float amplitude = rect.height * 0.04f * std::min(1.0f, 4 * level * (1 - level));
  float phase = Time::unscaledTime() * 2.5f;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (sprite) {
    u0 = sprite->u0();
    v0 = sprite->v0();
    u1 = sprite->u1();
    v1 = sprite->v1();
  }
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  vertices.reserve(2 * (kWaterColumns + 1));
  for (int i = 0; i <= kWaterColumns; ++i) {
    float t = static_cast<float>(i) / kWaterColumns;
    float x = rect.x + rect.width * t;
    float top = rect.y + rect.height * level + amplitude * std::sin(t * 3 * 3.14159265f + phase);
    top = std::clamp(top, rect.y, rect.y + rect.height);
    // The picture is cut off at the surface, not squeezed under it: a surface at half height uses
    // the first half of the v range.
    float vt = (top - rect.y) / rect.height;
    float u = u0 + (u1 - u0) * t;
    vertices.push_back(Vertex{xf.Apply({x, rect.y}), c, {u, v0}});
    vertices.push_back(Vertex{xf.Apply({x, top}), c, {u, v0 + (v1 - v0) * vt}});
    if (i > 0) {
      int b = 2 * i;
      // Each step adds a bottom and then a top vertex, so at i = 1, b is 2 and the triangles are
      // 0, 1, 3 and 0, 3, 2.
      indices.insert(indices.end(), {b - 2, b - 1, b + 1, b - 2, b + 1, b});
    }
  }
  ctx.DrawGeometry(sprite ? sprite->texture().get() : nullptr, vertices, indices);
}

}  // namespace engine
