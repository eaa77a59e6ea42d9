#pragma once
// EventSystem: routes the pointer to handlers (one per scene; one pointer). Every frame, in its
// Update, it reads the pointer from Input and finds the target: the top-most UI graphic under it
// (reverse draw order) that is active and enabled, has raycastTarget, a non-zero scale, and no
// canvas group above it that lets the pointer through; when no UI graphic is there, the 2D
// collider under the pointer's world point (of worldCamera, or the main camera) on a layer in the
// camera's culling mask and worldEventMask. Handlers are looked up on the target and its parents:
// the first object that has one gets the event.
//   press:   pointer down to the target's handler; that object takes the press (or, with no down
//            handler, the object with a click handler).
//   release: pointer up to the object that took the press, wherever the pointer is; then a click
//            to it if the release is over it (its click handler is the one under the pointer).
//   moving:  enter and exit to the objects the pointer comes onto and leaves (a pointer that
//            stands still is tested again only when it presses or releases).
// An exception thrown by a handler is logged and the frame goes on.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Graphic;

class EventSystem : public Component {
 public:
  Ref<Camera> worldCamera;           // for world colliders; none: the main camera
  std::int32_t worldEventMask = ~0;  // layers whose colliders take the pointer

  // The first enabled event system on an active object, or null.
  static EventSystem* current();

  // The pointer is over a UI graphic that takes it (as of the last processed frame).
  bool IsPointerOverGameObject() const;
  // The graphics under a screen point that take the pointer, top-most first.
  std::vector<Graphic*> RaycastAll(Vector2 screen) const;
  // The top-most UI object under a screen point, or null.
  Object* RaycastUI(Vector2 screen) const;
  // The object of the 2D collider under a screen point (ignoring UI), or null.
  Object* RaycastWorld(Vector2 screen) const;

  const PointerEventData& pointerEventData() const { return data_; }

  // One frame of pointer handling with the given state (Update passes Input's). Public for tests
  // that drive the pointer without Input.
  void ProcessPointer(Vector2 position, bool pressed, bool released);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void HandleEnterExit(Object* target);

  PointerEventData data_;
  std::vector<Ref<Object>> hovered_;  // objects the pointer is inside, target first
  bool overUI_ = false;
  bool hasPosition_ = false;
  bool lastHitValid_ = false;
  Vector2 lastHitPosition_{0, 0};
};

}  // namespace engine
