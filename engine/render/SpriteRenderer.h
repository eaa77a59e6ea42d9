#pragma once
// Draws a sprite at its object's transform: world size = the sprite's pixel size / its pixels
// per unit (Simple), or `size` with the border kept (Sliced); the pivot sits on the object.
#include "engine/render/Sprite.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced };

class SpriteRenderer : public WorldRenderer {
 public:
  SpritePtr sprite;
  Color color = Color::White();
  bool flipX = false, flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  Vector2 size{1, 1};  // world units, for Sliced

  // The drawn rectangle around the pivot, in the object's local units.
  Rect LocalRect() const;
  void Render(RenderContext& ctx, const Camera& camera) override;
  // A whole opaque picture, not rotated, drawn over at least the whole design screen.
  bool CoversScreen(const Camera& camera) const override;

 protected:
  bool HasContent() const override { return sprite && sprite->texture() && color.a > 0; }
};

}  // namespace engine
