/*
 * Works out which canvas governs a tree, and from it the mode, camera, coordinates and placement.
 * Mode and camera come from the topmost enabled canvas, while each canvas that draws its own batch
 * keeps its own sorting order. The parents are walked again on every query, so enabling, disabling
 * or reparenting a canvas counts from the next call.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Object.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace engine {

bool Canvas::isRootCanvas() const {
  for (const Object* p = gameObject().parent(); p; p = p->parent())
    for (Canvas* c : p->GetComponents<Canvas>())
      if (c->enabled()) return false;
  return true;
}

// Each enabled canvas found overwrites the last, so the topmost wins. With none above, the canvas
// is its own root.
Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (const Object* p = gameObject().parent(); p; p = p->parent())
    for (Canvas* c : p->GetComponents<Canvas>())
      if (c->enabled()) root = c;
  return root;
}

Canvas& Canvas::batchCanvas() {
  if (drawsOwnBatch()) return *this;
  // A canvas that reaches this loop has an enabled canvas above it, and the topmost of those is a
  // root, so a batch is found.
  for (const Object* p = gameObject().parent(); p; p = p->parent())
    for (Canvas* c : p->GetComponents<Canvas>())
      if (c->enabled() && c->drawsOwnBatch()) return *c;
  return *this;
}

RenderMode Canvas::effectiveRenderMode() {
  Canvas* root = rootCanvas();
  if (root->renderMode == RenderMode::ScreenSpaceCamera && !root->worldCamera)
    return RenderMode::ScreenSpaceOverlay;
  return root->renderMode;
}

Camera* Canvas::drawingCamera() {
  Canvas* root = rootCanvas();
  switch (effectiveRenderMode()) {
    case RenderMode::ScreenSpaceOverlay:
      return nullptr;
    case RenderMode::ScreenSpaceCamera:
      return root->worldCamera.Get();
    case RenderMode::WorldSpace:
      return root->worldCamera ? root->worldCamera.Get() : Camera::main();
  }
  return nullptr;
}

Vector2 Canvas::WorldToScreenPoint(const Vector3& world) {
  Camera* cam = drawingCamera();
  if (!cam) return {world.x, world.y};
  Vector3 s = cam->WorldToScreenPoint(world);
  return {s.x, s.y};
}

Vector3 Canvas::ScreenToWorldPoint(Vector2 screen) {
  Camera* cam = drawingCamera();
  if (!cam) return {screen.x, screen.y, 0};
  // Measured along world z: a camera at z -10 and a root canvas at z 90 give 100.
  float distance = rootCanvas()->transform().position().z - cam->transform().position().z;
  return cam->ScreenToWorldPoint({screen.x, screen.y, distance});
}

Canvas* Canvas::Of(const Object& object) {
  for (const Object* o = &object; o; o = o->parent())
    for (Canvas* c : o->GetComponents<Canvas>())
      if (c->enabled()) return c;
  return nullptr;
}

bool Canvas::RenderVisible() const {
  // The cast is needed only because effectiveRenderMode is not const; it changes nothing.
  auto* self = const_cast<Canvas*>(this);
  return Alive() && isActiveAndEnabled() && drawsOwnBatch() &&
         self->effectiveRenderMode() != RenderMode::ScreenSpaceOverlay;
}

int Canvas::RenderLayer() const { return gameObject().layer(); }

const Camera* Canvas::RenderCamera() const {
  auto* self = const_cast<Canvas*>(this);
  // A camera canvas is tied to its one camera; null leaves a world canvas open to each camera that
  // sees its layer.
  if (self->effectiveRenderMode() == RenderMode::ScreenSpaceCamera) return self->drawingCamera();
  return nullptr;
}

void Canvas::Render(RenderContext& ctx, const Camera& /*camera*/) {
  std::vector<UiDrawItem> items;
  UiSystem::CollectBatch(*this, items);
  for (const UiDrawItem& item : items) item.graphic->DrawGraphic(ctx, item.alpha);
}

void Canvas::PlaceRoot() {
  RectTransform* rt = rectTransform();
  if (!rt || !isRootCanvas()) return;
  RenderMode mode = effectiveRenderMode();
  if (mode == RenderMode::WorldSpace) return;
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta({kReferenceWidth, kReferenceHeight});
  if (mode == RenderMode::ScreenSpaceOverlay) {
    // With the pivot in the middle, a centre at (540, 960) makes the rectangle span 0 to 1080 and
    // 0 to 1920, so world coordinates equal design pixels, as the overlay conversions assume.
    transform().SetPosition({kReferenceWidth / 2, kReferenceHeight / 2, 0});
    transform().SetRotation(Quaternion(1, 0, 0, 0));
    transform().SetLocalScale({1, 1, 1});
    return;
  }
  // Not null here: without a worldCamera on the root the mode would have been overlay, which
  // returned above.
  Camera* cam = drawingCamera();
  Transform& ct = cam->transform();
  transform().SetPosition(ct.position() + ct.rotation() * Vector3(0, 0, planeDistance));
  transform().SetRotation(ct.rotation());
  // Fits the design height to the camera's view: an orthographicSize of 9.6 gives 19.2 / 1920 =
  // 0.01, or 100 design pixels to a unit.
  float scale = 2 * cam->orthographicSize / kReferenceHeight;
  transform().SetLocalScale({scale, scale, scale});
}

void Canvas::OnEnable() {
  UiSystem::Get().AddCanvas(*this);
  PlaceRoot();
}

}  // namespace engine
