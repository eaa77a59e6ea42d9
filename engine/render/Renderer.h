#pragma once
// Renderer: draws the frame in the engine's render phase. Cameras draw in depth order (each
// clears as its clearFlags say and draws its renderables), then the screen-space overlay passes
// (registered by the UI with an order) draw over everything, lowest order first.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameRunner.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderContext.h"

namespace engine {

class Engine;
class Camera;

class Renderer {
 public:
  // Hooks into the engine's Render phase (the frame). Destroy the Renderer before the Engine.
  // The window's events come in through frameBackend(), which the frame runner polls.
  Renderer(Engine& engine, std::unique_ptr<RenderBackend> backend);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The most recently made renderer still alive, or null.
  static Renderer* Current();

  RenderBackend& backend() { return *backend_; }
  RenderContext& context() { return context_; }
  // For RunFrames: polls the backend's events before each frame (false once the window closed).
  // Showing the frame happens in the render phase, so its Present does nothing.
  Backend& frameBackend() { return frameBackend_; }

  // Overlay passes draw in design pixels (view identity) after every camera, by order, then by
  // registration. Returns an id for RemoveOverlayPass.
  using Pass = std::function<void(RenderContext&)>;
  int AddOverlayPass(int order, Pass pass);
  void RemoveOverlayPass(int id);

  // Draws an overlay camera (Camera::overlaySortingOrder) now, inside an overlay pass; the view is
  // identity again afterwards.
  void DrawOverlayCamera(Camera& camera);

  // Draws one frame now (the render phase calls this).
  void RenderFrame();
  // Writes the frame to a PNG: the last frame drawn (headless), or a frame drawn now without
  // showing it (window). False and one error line when it cannot.
  bool SaveScreenshot(const std::string& path);
  // Takes the screenshot at the end of the next frame drawn (before it is shown).
  void RequestScreenshot(std::string path);
  int framesRendered() const { return framesRendered_; }

 private:
  void DrawFrame(bool present);
  // The renderables the camera draws, in drawing order, into drawScratch_.
  void CollectDrawList(const Camera& camera);
  // Draws drawScratch_ (collected for this camera).
  void DrawCamera(Camera& camera, bool cleared);

  struct FrameBackend final : Backend {
    RenderBackend* backend = nullptr;
    bool PollEvents() override { return backend->PollEvents(); }
  };
  struct OverlayPass {
    int id;
    int order;
    std::shared_ptr<Pass> pass;
  };
  Engine* engine_;
  std::unique_ptr<RenderBackend> backend_;
  RenderContext context_;
  std::vector<OverlayPass> passes_;
  std::vector<OverlayPass> passScratch_;
  std::vector<Camera*> cameraScratch_;
  std::vector<class Renderable*> drawScratch_;
  std::vector<std::string> pendingShots_;
  int nextPassId_ = 1;
  FrameBackend frameBackend_;
  int renderSystem_ = 0;
  int framesRendered_ = 0;
  bool lastShotOk_ = false;
};

}  // namespace engine
