#pragma once
// Internal to engine/input: the pointer, touch and key state of one engine and the queue of
// events injected since it was last applied. ApplyFrame runs once per frame.
#include <optional>
#include <set>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

struct InputEvent {
  enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };
  Kind kind = Kind::PointerMove;
  PointerId pointer = kMousePointer;
  std::optional<Vector2> position;  // none: where the pointer already is (a release in a script)
  KeyCode key = KeyCode::None;
};

class InputState {
 public:
  void Enqueue(const InputEvent& event) { queue_.push_back(event); }

  // Starts a frame: clears this-frame flags, then applies queued events in order. An event that
  // would undo a press or release made earlier in the same frame waits, with everything after
  // it, for the next frame, so each transition is visible for a whole frame.
  void ApplyFrame();

  bool buttonDown() const { return buttonDown_; }
  bool buttonHeld() const { return buttonHeld_; }
  bool buttonUp() const { return buttonUp_; }
  Vector2 pointerPosition() const { return pointerPosition_; }
  // Every position the pointer took in this frame, in order: where it stood when the frame began
  // (where it went down, on the press frame), then each move; the last is pointerPosition().
  const std::vector<Vector2>& pointerPath() const { return pointerPath_; }

  bool KeyDown(KeyCode key) const { return keysDown_.contains(key); }
  bool KeyHeld(KeyCode key) const { return keysHeld_.contains(key); }
  bool KeyUp(KeyCode key) const { return keysUp_.contains(key); }

  const std::vector<Touch>& touches() const { return touches_; }

  bool multiTouch() const { return multiTouch_; }
  void SetMultiTouch(bool on);

  size_t queued() const { return queue_.size(); }

 private:
  bool HeldBack(const InputEvent& e) const;
  void Apply(const InputEvent& e);
  void PointerDown(PointerId id, std::optional<Vector2> pos);
  void PointerMove(PointerId id, Vector2 pos);
  void PointerUp(PointerId id, std::optional<Vector2> pos);
  Touch* FindTouch(PointerId id);

  std::vector<InputEvent> queue_;

  // The pointer: the mouse, or the finger that went down first while none was held.
  std::optional<PointerId> primary_;
  bool buttonDown_ = false, buttonHeld_ = false, buttonUp_ = false;
  Vector2 pointerPosition_{0, 0};
  std::vector<Vector2> pointerPath_{Vector2{0, 0}};

  std::vector<Touch> touches_;       // fingers, in the order they went down
  std::vector<Vector2> frameStart_;  // each touch's position when the frame began
  std::set<PointerId> downThisFrame_, upThisFrame_;

  std::set<KeyCode> keysHeld_, keysDown_, keysUp_;
  bool multiTouch_ = true;
};

}  // namespace engine
