#pragma once
// A shape sprite drawn at a chosen size in its object's local units, whatever its texture's pixel
// size: the picture stays sharp where the object is scaled up and light where it is scaled down.
// AddSprite puts one on an object, tinted, at its sorting order.
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace app {

inline engine::SpritePtr SizedSprite(const engine::SpritePtr& shape, float localSize) {
  if (!shape || localSize <= 0) return shape;
  return engine::Sprite::Create(shape->texture(), shape->rect(), shape->pivot(),
                                shape->pixelSize().x / localSize, shape->border(), shape->name());
}

inline engine::SpriteRenderer& AddSprite(engine::Object& o, engine::SpritePtr sprite, engine::Color color,
                                         int order) {
  auto& renderer = o.AddComponent<engine::SpriteRenderer>();
  renderer.sprite = std::move(sprite);
  renderer.color = color;
  renderer.sortingOrder = order;
  return renderer;
}

}  // namespace app
