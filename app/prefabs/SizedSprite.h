#pragma once
// A shape sprite drawn at a chosen size in its object's local units, whatever its texture's pixel
// size: the picture stays sharp where the object is scaled up and light where it is scaled down.
#include "engine/render/Sprite.h"

namespace app {

inline engine::SpritePtr SizedSprite(const engine::SpritePtr& shape, float localSize) {
  if (!shape || localSize <= 0) return shape;
  return engine::Sprite::Create(shape->texture(), shape->rect(), shape->pivot(),
                                shape->pixelSize().x / localSize, shape->border(), shape->name());
}

}  // namespace app
