/*
 * Watches the sprite on its own object and passes it, dimmed, to the render context as the bar
 * picture, a SpriteRenderer taking precedence over an Image. The last sprite is remembered, so the
 * context is called on a change and not every frame.
 */
#include "app/scenes/game/BarBackground.h"

#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace app {
namespace {

constexpr engine::Color kDim{0.62f, 0.62f, 0.62f, 1};  // the design screen stays the brighter part

}  // namespace

void BarBackground::LateUpdate() {
  engine::SpritePtr picture;
  if (auto* renderer = GetComponent<engine::SpriteRenderer>())
    picture = renderer->sprite;
  else if (auto* image = GetComponent<engine::Image>())
    picture = image->sprite;
  if (picture == shown_) return;
  shown_ = picture;
  if (engine::Renderer* r = engine::Renderer::Current()) r->context().SetBarPicture(picture, kDim);
}

void BarBackground::OnDestroy() {
  // An object that had no picture to show leaves the context's bar picture alone.
  if (!shown_) return;
  if (engine::Renderer* r = engine::Renderer::Current()) r->context().SetBarPicture(nullptr);
}

}  // namespace app
