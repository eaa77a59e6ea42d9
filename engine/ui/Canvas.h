#pragma once
// Canvas: the root of a UI tree. A root canvas covers the design screen (1080x1920): in
// ScreenSpaceOverlay it draws over every camera, in design pixels; in ScreenSpaceCamera it stands
// in front of worldCamera (1 world unit = 100 design pixels there) and sorts among that camera's
// sprites by sortingOrder; WorldSpace canvases keep their own transform and draw with every camera
// that sees their layer. A nested canvas is part of its parent canvas unless overrideSorting is on,
// then it draws as a batch of its own at its own sortingOrder. A disabled canvas hides its tree.
// Inside a batch graphics draw in hierarchy order, parents before children.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderable.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component, public Renderable {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;    // ScreenSpaceCamera: the camera that draws it (none: drawn as overlay)
  float planeDistance = 100;  // ScreenSpaceCamera: distance in front of the camera
  int sortingOrder = 0;
  bool overrideSorting = false;  // nested canvases only

  static constexpr float kReferenceWidth = 1080;
  static constexpr float kReferenceHeight = 1920;

  // No enabled canvas on the parents.
  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // Draws a batch of its own: a root canvas, or a nested one with overrideSorting.
  bool drawsOwnBatch() const { return isRootCanvas() || overrideSorting; }
  // The canvas whose batch this one's graphics join.
  Canvas& batchCanvas();
  // The mode and camera the whole tree uses (the root canvas's).
  RenderMode effectiveRenderMode();
  // The camera that draws the tree; null for an overlay.
  Camera* drawingCamera();

  // Design pixels <-> this canvas's world space (for overlay canvases they are the same).
  Vector2 WorldToScreenPoint(const Vector3& world);
  Vector3 ScreenToWorldPoint(Vector2 screen);

  // The closest enabled canvas on the object or its parents.
  static Canvas* Of(const Object& object);

  // Renderable (camera and world canvases that draw a batch).
  bool RenderVisible() const override;
  int RenderLayer() const override;
  int RenderSortingOrder() const override { return sortingOrder; }
  const Camera* RenderCamera() const override;
  void Render(RenderContext& ctx, const Camera& camera) override;

  // Root canvases: sets the rectangle to the design screen, placed for the mode.
  void PlaceRoot();

 protected:
  void OnEnable() override;
};

}  // namespace engine
