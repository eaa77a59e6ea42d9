/*
 * Registers an overlay pass with the current renderer that calls the layer's draw function while
 * the layer is shown, and keeps at most one pointer hold per layer, released on destruction.
 */
#include "engine/render/TopLayer.h"

#include <utility>

#include "engine/input/PointerHold.h"
#include "engine/render/Renderer.h"

namespace engine {

TopLayer::TopLayer(Draw draw, int order) : draw_(std::make_shared<Draw>(std::move(draw))) {
  renderer_ = Renderer::Current();
  if (!renderer_) return;
  // The pass keeps only weak links, so a renderer that outlives the layer calls nothing.
  std::weak_ptr<bool> shown = shown_;
  std::weak_ptr<Draw> drawn = draw_;
  pass_ = renderer_->AddOverlayPass(kBaseOrder + order, [shown, drawn](RenderContext& ctx) {
    auto on = shown.lock();
    auto call = drawn.lock();
    if (on && *on && call && *call) (*call)(ctx);
  });
}

TopLayer::~TopLayer() {
  HoldPointer(false);
  // The stored pointer is compared before use, because the renderer may have been replaced or
  // destroyed since.
  if (renderer_ && Renderer::Current() == renderer_) renderer_->RemoveOverlayPass(pass_);
}

void TopLayer::SetShown(bool shown) { *shown_ = shown; }

void TopLayer::HoldPointer(bool hold) {
  if (hold == holds_) return;
  holds_ = hold;
  if (hold)
    PointerHold::Acquire();
  else
    PointerHold::Release();
}

}  // namespace engine
