#pragma once
// Renderable: anything a camera draws (sprites, lines, trails, particles, world text, and UI
// canvases that render with a camera). Each registers itself while it exists; a camera draws
// those whose layer is in its culling mask, sorted by sortingOrder, then by creation order.
#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class RenderContext;
template <class T>
class LiveList;

class Renderable {
 public:
  Renderable();
  virtual ~Renderable();
  Renderable(const Renderable&) = delete;
  Renderable& operator=(const Renderable&) = delete;

  // Drawn this frame at all (object active, component enabled, something to draw).
  virtual bool RenderVisible() const = 0;
  virtual int RenderLayer() const = 0;  // 0..31, tested against the camera's culling mask
  virtual int RenderSortingOrder() const = 0;
  // Only this camera draws it (null: every camera whose mask has its layer).
  virtual const Camera* RenderCamera() const { return nullptr; }
  // Draws in world units: ctx.view() maps them onto the screen.
  virtual void Render(RenderContext& ctx, const Camera& camera) = 0;
  // Whether what it draws through this camera is opaque over the whole design screen (then
  // whatever is under it, the frame's clear included, is never seen). False when unsure.
  virtual bool CoversScreen(const Camera&) const { return false; }

  std::uint64_t renderSequence() const { return sequence_; }

  // Every live renderable of the current engine, in creation order.
  static const std::vector<Renderable*>& All();

 private:
  LiveList<Renderable>* list_;  // the list of the engine it was made in (it outlives its objects)
  std::uint64_t sequence_;
};

}  // namespace engine
