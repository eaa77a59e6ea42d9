/*
 * Draws one engine frame: cameras sorted by depth, then overlay passes sorted by order, all
 * through one RenderContext over one backend. For each camera a draw list is collected into shared
 * scratch storage and drawn at once, so collecting for another camera replaces it. Exceptions from
 * a renderable or a pass are logged, and the rest of the frame still draws. Screenshots are read
 * from the finished frame before it ends, and one taken on demand runs the same path without
 * presenting.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderable.h"

namespace engine {
namespace {
std::vector<Renderer*>& Stack() {
  static std::vector<Renderer*> stack;
  return stack;
}

// Guarantees a non-null backend, because the constructor dereferences it straight away to build
// the context.
std::unique_ptr<RenderBackend> OrNull(std::unique_ptr<RenderBackend> b) {
  if (b) return b;
  Log::Error("Renderer made without a backend: drawing to the null backend instead.");
  return std::make_unique<NullBackend>();
}
}  // namespace

Renderer::Renderer(Engine& engine, std::unique_ptr<RenderBackend> backend)
    : engine_(&engine), backend_(OrNull(std::move(backend))), context_(*backend_) {
  frameBackend_.backend = backend_.get();
  renderSystem_ = engine.AddSystem(FramePhase::Render, [this] { RenderFrame(); });
  Stack().push_back(this);
}

Renderer::~Renderer() {
  // The registered system captures this, so it must be gone before the object is.
  engine_->RemoveSystem(renderSystem_);
  auto& s = Stack();
  // Erases by value rather than popping, so renderers may be destroyed in any order.
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
}

Renderer* Renderer::Current() { return Stack().empty() ? nullptr : Stack().back(); }

int Renderer::AddOverlayPass(int order, Pass pass) {
  const int id = nextPassId_++;
  auto shared = std::make_shared<Pass>(std::move(pass));
  // Kept sorted by order; equal orders keep their registration order.
  auto at = std::upper_bound(passes_.begin(), passes_.end(), order,
                             [](int o, const OverlayPass& p) { return o < p.order; });
  // With orders 0, 10, 20 registered, a new 10 lands just before the 20.
  passes_.insert(at, OverlayPass{id, order, std::move(shared)});
  return id;
}

void Renderer::RemoveOverlayPass(int id) {
  passes_.erase(
      std::remove_if(passes_.begin(), passes_.end(), [id](const OverlayPass& p) { return p.id == id; }),
      passes_.end());
}

void Renderer::RenderFrame() { DrawFrame(true); }

void Renderer::DrawFrame(bool present) {
  cameraScratch_ = Camera::allCameras();
  // Cameras with an overlay order are left to DrawOverlayCamera, which draws them inside a pass.
  std::erase_if(cameraScratch_, [](const Camera* c) { return c->overlaySortingOrder.has_value(); });
  std::stable_sort(cameraScratch_.begin(), cameraScratch_.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  // The first camera's clear is the frame's own clear: one fill of the screen, not two. When the
  // first thing it draws is an opaque picture over the whole screen, nothing of it would show.
  Camera* first = cameraScratch_.empty() ? nullptr : cameraScratch_.front();
  const bool firstClears = first && first->clearFlags == CameraClearFlags::SolidColor;
  // Collected before BeginFrame because the choice to skip the clear depends on the list's first
  // entry; the loop below reuses this list.
  if (first) CollectDrawList(*first);
  const bool hidden = !drawScratch_.empty() && drawScratch_.front()->CoversScreen(*first);
  // Returning here leaves pendingShots_ filled, so requests wait for a later frame.
  if (!context_.BeginFrame(firstClears ? first->backgroundColor : Color::Black(), !hidden)) return;
  for (Camera* cam : cameraScratch_) {
    if (cam != first) CollectDrawList(*cam);
    DrawCamera(*cam, cam == first && (firstClears || hidden));
  }

  context_.SetView({});
  // The copies share ownership of each callable, so a pass that removes itself stays alive while
  // running. One added now first runs next frame.
  passScratch_ = passes_;  // a pass may add or remove passes
  for (const OverlayPass& p : passScratch_) {
    try {
      (*p.pass)(context_);
    } catch (const std::exception& e) {
      Log::Errorf("Overlay pass {} failed: {}", p.id, e.what());
    } catch (...) {
      Log::Errorf("Overlay pass {} failed", p.id);
    }
    context_.SetView({});
  }
  // Drawing calls may still be only recorded, so they must reach the backend before it is read.
  if (!pendingShots_.empty()) context_.FlushFrame();
  for (const std::string& path : pendingShots_) lastShotOk_ = backend_->SaveScreenshot(path);
  pendingShots_.clear();
  if (present) {
    context_.EndFrame();
    ++framesRendered_;
  } else {
    context_.Flush();
    backend_->SetClip(nullptr);
  }
}

void Renderer::DrawOverlayCamera(Camera& cam) {
  CollectDrawList(cam);
  DrawCamera(cam, true);
  context_.SetView({});
}

void Renderer::CollectDrawList(const Camera& cam) {
  drawScratch_.clear();
  for (Renderable* r : Renderable::All()) {
    if (!r->RenderVisible()) continue;
    const int layer = r->RenderLayer();
    // The range test comes first because shifting by a negative or too large layer is undefined.
    // Layer 5 tests mask bit 32.
    if (layer < 0 || layer > 31 || !(cam.cullingMask & (1u << layer))) continue;
    if (const Camera* only = r->RenderCamera(); only && only != &cam) continue;
    drawScratch_.push_back(r);
  }
  // Stable, so equal sorting orders keep the creation order of All().
  std::stable_sort(drawScratch_.begin(), drawScratch_.end(), [](const Renderable* a, const Renderable* b) {
    return a->RenderSortingOrder() < b->RenderSortingOrder();
  });
}

void Renderer::DrawCamera(Camera& cam, bool cleared) {
  // A later camera's solid clear is a full-screen fill that replaces what earlier cameras drew,
  // hence the forced alpha of 1.
  if (cam.clearFlags == CameraClearFlags::SolidColor && !cleared) {
    context_.SetView({});
    Color bg = cam.backgroundColor;
    bg.a = 1;
    context_.FillRect({0, 0, kDesignWidth, kDesignHeight}, bg);
  }
  const Affine2 view = cam.WorldToScreenMatrix();
  for (Renderable* r : drawScratch_) {
    // Set again for each renderable, since the previous one may have changed the view.
    context_.SetView(view);
    try {
      r->Render(context_, cam);
    } catch (const std::exception& e) {
      Log::Errorf("Drawing failed: {}", e.what());
    } catch (...) {
      Log::Error("Drawing failed");
    }
  }
}

bool Renderer::SaveScreenshot(const std::string& path) {
  if (backend_->readsAfterPresent() && framesRendered_ > 0) return backend_->SaveScreenshot(path);
  // Draw a frame now without showing it, and read it before it is shown.
  std::vector<std::string> requested = std::move(pendingShots_);
  // Earlier requests are set aside so this unshown frame writes only this path; they are restored
  // below for the next frame.
  pendingShots_ = {path};
  lastShotOk_ = false;
  DrawFrame(false);
  // DrawFrame empties the list only once it gets past BeginFrame, so an empty list means a frame
  // was drawn.
  const bool drawn = pendingShots_.empty();
  pendingShots_ = std::move(requested);
  if (!drawn)
    Log::Errorf("Screenshot {} not taken: no frame could be drawn (is the window minimised?).", path);
  return drawn && lastShotOk_;
}

void Renderer::RequestScreenshot(std::string path) { pendingShots_.push_back(std::move(path)); }

}  // namespace engine
