#pragma once
// The shapes the look is drawn from, made as white textures (coverage in alpha, anti-aliased
// edges) the first time they are asked for and cached; tint them when drawing. Rounded
// rectangles and shadows are sliced sprites (borders = the corner size), so one texture serves
// every size. Sizes are in pixels; sprites use 100 pixels per unit.
#include "engine/render/Sprite.h"

namespace engine {

class ShapeFactory {
 public:
  static SpritePtr White();                            // 4x4 white, border 1 (stretches cleanly)
  static SpritePtr RoundedRect(int radius);            // (2r+2) square, border r
  static SpritePtr Circle(int diameter);               // a filled disc
  static SpritePtr Ring(int diameter, int thickness);  // a circle outline
  static SpritePtr SoftShadow(int radius, int blur);   // blurred rounded rect, border r+blur
  static SpritePtr SoftCircle(int diameter);           // a disc fading to its edge (particles)
  static void ClearCache();
};

}  // namespace engine
