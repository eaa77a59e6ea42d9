#pragma once
// TopLayer: what draws over everything else (every camera, every canvas and overlay pass), such
// as an advertisement shown over the game. While shown it draws each frame; while it also holds
// the pointer, nothing under it sees a press (PointerHold) and its owner reads the real pointer.
// Layers draw by their order (higher on top), then by creation. Main thread.
#include <functional>
#include <memory>

#include "engine/render/RenderContext.h"

namespace engine {

class Renderer;

class TopLayer {
 public:
  static constexpr int kBaseOrder = 1 << 20;  // above every overlay pass of the UI

  using Draw = std::function<void(RenderContext&)>;
  // Draws through the current renderer (none: nothing draws; the pointer hold still works).
  explicit TopLayer(Draw draw, int order = 0);
  ~TopLayer();
  TopLayer(const TopLayer&) = delete;
  TopLayer& operator=(const TopLayer&) = delete;

  void SetShown(bool shown);
  bool shown() const { return *shown_; }
  // Takes the pointer from everything under the layer, or gives it back.
  void HoldPointer(bool hold);
  bool holdsPointer() const { return holds_; }

 private:
  std::shared_ptr<bool> shown_ = std::make_shared<bool>(false);  // the pass reads it
  std::shared_ptr<Draw> draw_;
  Renderer* renderer_ = nullptr;
  int pass_ = 0;
  bool holds_ = false;
};

}  // namespace engine
