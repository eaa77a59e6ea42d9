#pragma once
// Image: a sprite (or, with none, a plain rectangle of its colour) in the rectangle.
//   Simple: stretched over the rectangle (preserveAspect: fitted inside it, placed by the pivot).
//   Sliced: 9-slice by the sprite's border (a sprite without one draws as Simple).
//   Filled: the part shown by fillAmount (0..1, clamped) along fillMethod from fillOrigin.
// A WaterWave material fills the image up to a wavy level "_Y".
#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

class Image : public Graphic, public ILayoutElement {
 public:
  enum class Type { Simple, Sliced, Filled };

  SpritePtr sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  // Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool fillCenter = true;  // Sliced: draw the middle
  bool preserveAspect = false;
  float pixelsPerUnitMultiplier = 1;  // Sliced: border size divisor

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to 0..1; not-a-number counts as 0

  // The sprite's size in canvas pixels (pixel size at 100 pixels per unit); 0 without a sprite.
  Vector2 NativeSize() const;
  // Makes the rectangle the sprite's native size (anchors collapse to anchorMin).
  void SetNativeSize();

  float LayoutMinSize(int axis) const override;
  float LayoutPreferredSize(int axis) const override;
  float LayoutFlexibleSize(int /*axis*/) const override { return -1; }

 protected:
  void OnDraw(RenderContext& ctx, const Affine2& xf, const Rect& rect, Color drawColor) override;

 private:
  Rect AspectRect(const Rect& rect) const;
  void DrawWater(RenderContext& ctx, const Affine2& xf, const Rect& rect, Color drawColor);
  float fillAmount_ = 1;
};

}  // namespace engine
