#pragma once
// Camera: an orthographic view of the world looking along +z from its object's position.
// Screen points are design pixels (1080x1920, origin lower-left); with orthographicSize 9.6
// one world unit is 100 design pixels and world (camera x, camera y) is the screen centre.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Affine2.h"
#include "engine/render/Ray.h"

namespace engine {

template <class T>
class LiveList;

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Component {
 public:
  Camera();
  ~Camera() override;

  float orthographicSize = 9.6f;  // half the view's height, in world units
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  std::uint32_t cullingMask = 0xFFFFFFFFu;  // bit n: layer n is drawn
  float depth = 0;                          // lower draws first
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  // Set: the camera draws among the screen-space overlay canvases instead of before them, after
  // the canvases of this sorting order or lower (never clearing), so world objects on its layers
  // can stand over a page. Unset: it draws with the other cameras, before every overlay.
  std::optional<int> overlaySortingOrder;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;

  // The enabled, active camera tagged "MainCamera" (the first made), looked up at every call.
  static Camera* main();
  // Every enabled camera on an active object, in creation order.
  static std::vector<Camera*> allCameras();

  // Screen point (design pixels; z = distance in front of the camera) to world and back.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  // The ray through a screen point, from the near plane along the view direction.
  Ray ScreenPointToRay(const Vector3& screen) const;
  // Design pixels per world unit (100 at size 9.6).
  float pixelsPerUnit() const;
  // World x/y -> design pixels.
  Affine2 WorldToScreenMatrix() const;
  // The world rectangle the camera sees.
  Rect ViewRect() const;

  std::uint64_t sequence() const { return sequence_; }

 private:
  LiveList<Camera>* list_;  // the list of the engine it was made in (it outlives its objects)
  std::uint64_t sequence_;
};

}  // namespace engine
