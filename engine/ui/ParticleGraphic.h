#pragma once
// ParticleGraphic: draws the ParticleSystem on its own object as part of the canvas it is on, in
// hierarchy order, tinted by its colour and the canvas groups above it. A particle system on a UI
// object works in that canvas's units (design pixels on an overlay canvas) and is left to this
// graphic: cameras do not draw it. Takes no pointer hits.
#include "engine/ui/Graphic.h"

namespace engine {

class ParticleGraphic : public Graphic {
 public:
  ParticleGraphic() { raycastTarget = false; }

 protected:
  void OnDraw(RenderContext& ctx, const Affine2& xf, const Rect& rect, Color drawColor) override;
};

}  // namespace engine
