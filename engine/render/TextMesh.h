#pragma once
// Text in the world: lines split at '\n', each aligned left, centre or right inside the block,
// the block placed on the object by `anchor` (0..1 of its width and height; (0.5, 0.5) centres
// it). fontSize is in design pixels as seen through a camera of 100 pixels per unit (the main
// camera), scaled by the object's transform.
#include <string>

#include "engine/render/WorldRenderer.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

class TextMesh : public WorldRenderer {
 public:
  std::string text;
  Color color = Color::White();
  float fontSize = 40;
  bool bold = false;
  TextAlignment alignment = TextAlignment::Center;
  Vector2 anchor{0.5f, 0.5f};
  float lineSpacing = 1;

  // Width and height of the block in world units (before the transform).
  Vector2 Size() const;
  void Render(RenderContext& ctx, const Camera& camera) override;

 protected:
  bool HasContent() const override { return !text.empty() && color.a > 0; }
};

}  // namespace engine
