#pragma once
// Sprite: a rectangle of a texture with a pivot, a slicing border and a pixels-per-unit scale.
// Shared through std::shared_ptr (SpritePtr); null means "no sprite".
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite {
 public:
  // rect: in texture pixels, origin at the texture's lower-left (y up); empty = the whole texture.
  // pivot: 0..1 inside rect. border: left, bottom, right, top in texture pixels (9-slice).
  static std::shared_ptr<Sprite> Create(TexturePtr texture, Rect rect = {}, Vector2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.0f, Vector4 border = {0, 0, 0, 0},
                                        std::string name = {});

  const TexturePtr& texture() const { return texture_; }
  const Rect& rect() const { return rect_; }
  Vector2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  Vector4 border() const { return border_; }  // x left, y bottom, z right, w top
  bool hasBorder() const { return border_.x > 0 || border_.y > 0 || border_.z > 0 || border_.w > 0; }
  const std::string& name() const { return name_; }
  // Size in pixels and in world units (pixels / pixelsPerUnit).
  Vector2 pixelSize() const { return {rect_.width, rect_.height}; }
  Vector2 worldSize() const { return pixelSize() / pixelsPerUnit_; }
  // Texture coordinates (0..1, v up) of the rect.
  float u0() const;
  float v0() const;
  float u1() const;
  float v1() const;

 private:
  Sprite() = default;
  TexturePtr texture_;
  Rect rect_;
  Vector2 pivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = 100.0f;
  Vector4 border_{0, 0, 0, 0};
  std::string name_;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
