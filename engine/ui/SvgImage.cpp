#include "engine/ui/SvgImage.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SvgSprite.h"

namespace engine {
namespace {

constexpr float kReferencePixelsPerUnit = 100;
// A picture already made up to this much larger than needed is kept: shrinking a little (a
// pressed button) costs no new rasterisation.
constexpr float kKeepLarger = 1.3f;
// A picture made ahead also serves the small start of a pop-in.
constexpr float kKeepPrepared = 1.6f;

float RoundUp(float pixels) {
  if (pixels <= 0) return 0;
  const float step = static_cast<float>(SvgImage::PixelStep(pixels));
  return std::ceil(pixels / step) * step;
}

}  // namespace

int SvgImage::PixelStep(float pixels) {
  if (pixels <= 64) return 4;
  if (pixels <= 256) return 8;
  return 16;
}

bool SvgImage::Rasterise(float outputPixelsPerUnit) {
  if (svg != loaded_) {
    loaded_ = svg;
    failed_ = false;
    box_ = {0, 0};
    sprite = nullptr;
  }
  if (svg.empty() || failed_ || !rectTransform() || !(outputPixelsPerUnit > 0)) return false;
  const Rect rect = rectTransform()->rect();
  const bool sliced = type == Type::Sliced;
  const Vector2 wanted{sliced ? 0 : rect.width * outputPixelsPerUnit, rect.height * outputPixelsPerUnit};
  const Vector2 box{RoundUp(wanted.x), RoundUp(wanted.y)};
  if (box.x <= 0 && box.y <= 0) return sprite != nullptr;
  if (sprite) {
    const Vector2 largest{RoundUp(wanted.x * kKeepLarger), RoundUp(wanted.y * kKeepLarger)};
    if (box_.x >= box.x && box_.y >= box.y && box_.x <= largest.x && box_.y <= largest.y) return true;
    const Vector2 prepared{RoundUp(wanted.x * kKeepPrepared), RoundUp(wanted.y * kKeepPrepared)};
    if (prepared_ && box_.x >= box.x && box_.y >= box.y && box_.x <= prepared.x && box_.y <= prepared.y)
      return true;
  }
  SpritePtr made = LoadSvgSprite(svg, static_cast<int>(box.x), static_cast<int>(box.y));
  if (!made) {
    failed_ = true;
    sprite = nullptr;
    return false;
  }
  // Pixels per unit that make the sprite's native size the picture's size in the rectangle (the
  // side that leads the fit), whatever step the pixel size was rounded to.
  const Vector2 pixels = made->pixelSize();
  float scale = 0;
  if (rect.width > 0 && !sliced) scale = pixels.x / rect.width;
  if (rect.height > 0) scale = std::max(scale, pixels.y / rect.height);
  const Vector4 border = sliced ? Vector4{svgBorder.x * pixels.x, svgBorder.y * pixels.y,
                                          svgBorder.z * pixels.x, svgBorder.w * pixels.y}
                                : Vector4{0, 0, 0, 0};
  sprite = Sprite::Create(made->texture(), {}, made->pivot(), kReferencePixelsPerUnit * scale, border, svg);
  box_ = box;
  prepared_ = false;
  return true;
}

bool SvgImage::Prepare(float outputPixelsPerUnit, float headroom) {
  const bool made = Rasterise(outputPixelsPerUnit * std::max(headroom, 1.0f));
  if (made) prepared_ = true;
  return made;
}

void SvgImage::OnDraw(RenderContext& ctx, const Affine2& xf, const Rect& rect, Color drawColor) {
  if (svg.empty()) {
    Image::OnDraw(ctx, xf, rect, drawColor);
    return;
  }
  if (!Rasterise(xf.scale() * ctx.view().scale() * ctx.pixelScale())) return;
  Image::OnDraw(ctx, xf, rect, drawColor);
}

}  // namespace engine
