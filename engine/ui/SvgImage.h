#pragma once
// SvgImage: an Image whose sprite is an SVG file (LoadSvgSprite) rasterised at the size it is
// drawn at, so it stays sharp in any window. The size follows the rectangle on the output (window
// scale and transform scales included), rounded up to steps, so a scale tween re-rasterises only
// now and then and a steady picture never.
//   Simple, Filled: the picture fitted inside the rectangle.
//   Sliced: rasterised at the rectangle's drawn height and cut by svgBorder (shares of the
//   picture: left, bottom, right, top), so a ribbon's ends keep their shape at any width.
// A missing or broken file draws nothing (the loader logs it once). With no svg set it is a plain
// Image.
#include <string>

#include "engine/ui/Image.h"

namespace engine {

class SvgImage : public Image {
 public:
  std::string svg;                // resource name, e.g. "icons/gem"
  Vector4 svgBorder{0, 0, 0, 0};  // Sliced: shares of the picture's width (x, z) and height (y, w)

  // Makes the sprite for a drawing of this many output pixels per local unit (drawing calls it).
  // False when the picture cannot be loaded.
  bool Rasterise(float outputPixelsPerUnit);
  // Makes the picture before its first drawing (an image under a page not yet open): for its size
  // with every scale at 1, up to `headroom` larger. A drawing from a little under that size up to
  // it is then served without a new rasterisation, so a page's pop-in draws from the ready picture.
  bool Prepare(float outputPixelsPerUnit, float headroom);

  // The step a drawn size in pixels is rounded up to (fine for small pictures, coarser for large).
  static int PixelStep(float pixels);

 protected:
  void OnDraw(RenderContext& ctx, const Affine2& xf, const Rect& rect, Color drawColor) override;

 private:
  std::string loaded_;  // the svg the sprite was made from ("" = none yet)
  Vector2 box_{0, 0};   // the pixel box it was made for
  bool failed_ = false;
  bool prepared_ = false;  // the sprite was made ahead by Prepare
};

}  // namespace engine
