/*
 * Converts between world units and design pixels with one factor, pixelsPerUnit, and one anchor,
 * the camera's position at the screen centre. WorldToScreenPoint and ScreenToWorldPoint undo each
 * other, so a change to one must be matched in the other and in WorldToScreenMatrix. Cameras join
 * a live list when made, and main and allCameras search it.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/render/LiveList.h"
#include "engine/render/Viewport.h"

namespace engine {
using Cameras = LiveList<Camera>;

// list_ is declared before sequence_, so it is already set when sequence_ reads it.
Camera::Camera() : list_(Cameras::Current()), sequence_(list_ ? list_->Add(this) : 0) {}

Camera::~Camera() {
  if (list_) list_->Remove(this);
}

Camera* Camera::main() {
  for (Camera* c : Cameras::CurrentAll())
    if (c->isActiveAndEnabled() && c->gameObject().CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : Cameras::CurrentAll())
    if (c->isActiveAndEnabled()) out.push_back(c);
  return out;
}

float Camera::pixelsPerUnit() const {
  // A zero, negative or NaN size becomes 1e-6, which keeps the division below from meeting zero.
  const float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  return kDesignHeight / (2.0f * size);
}

Affine2 Camera::WorldToScreenMatrix() const {
  const float k = pixelsPerUnit();
  const Vector3 p = transform().position();
  return {k, 0, 0, k, kDesignWidth / 2 - p.x * k, kDesignHeight / 2 - p.y * k};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const {
  const float k = pixelsPerUnit();
  const Vector3 p = transform().position();
  return {p.x + (s.x - kDesignWidth / 2) / k, p.y + (s.y - kDesignHeight / 2) / k, p.z + s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& w) const {
  const float k = pixelsPerUnit();
  const Vector3 p = transform().position();
  return {kDesignWidth / 2 + (w.x - p.x) * k, kDesignHeight / 2 + (w.y - p.y) * k, w.z - p.z};
}

Ray Camera::ScreenPointToRay(const Vector3& s) const {
  return {ScreenToWorldPoint({s.x, s.y, nearClipPlane}), {0, 0, 1}};
}

Rect Camera::ViewRect() const {
  const float k = pixelsPerUnit();
  const float w = kDesignWidth / k, h = kDesignHeight / k;
  const Vector3 p = transform().position();
  // At size 9.6 the factor is 100, giving 10.8 by 19.2 units centred on the camera.
  return {p.x - w / 2, p.y - h / 2, w, h};
}

}  // namespace engine
