/*
 * Fills in a sprite's fields once, in Create, so the texture coordinate getters can divide by the
 * texture's size without a null check.
 */
#include "engine/render/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       Vector4 border, std::string name) {
  if (!texture) return nullptr;
  std::shared_ptr<Sprite> s(new Sprite());
  // One empty side is enough to drop the whole rect, offset included; this must read the texture
  // before the move below.
  if (rect.width <= 0 || rect.height <= 0) rect = {0, 0, texture->size().x, texture->size().y};
  s->texture_ = std::move(texture);
  s->rect_ = rect;
  s->pivot_ = pivot;
  s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
  s->border_ = border;
  s->name_ = name.empty() ? s->texture_->name() : std::move(name);
  return s;
}

float Sprite::u0() const { return rect_.x / texture_->size().x; }
float Sprite::v0() const { return rect_.y / texture_->size().y; }
// A rect at x 32, 64 wide, in a 128-pixel texture gives u0 0.25 and u1 0.75.
float Sprite::u1() const { return (rect_.x + rect_.width) / texture_->size().x; }
float Sprite::v1() const { return (rect_.y + rect_.height) / texture_->size().y; }

}  // namespace engine
