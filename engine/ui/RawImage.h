#pragma once
// RawImage: a texture (or, with none, a plain rectangle) drawn over the rectangle through uvRect.
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
 public:
  TexturePtr texture;
  Rect uvRect{0, 0, 1, 1};  // texture coordinates 0..1, v up

 protected:
  void OnDraw(RenderContext& ctx, const Affine2& xf, const Rect& rect, Color drawColor) override;
};

}  // namespace engine
