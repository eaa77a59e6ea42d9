/*
 * Turns the queued events into the pointer, touch and key state of one frame. ApplyFrame clears
 * the previous frame's transitions, then asks HeldBack about each event before Apply hands it on,
 * and stops at the first one that must wait. touches_ and frameStart_ run in parallel, so an entry
 * is added to or erased from both at the same index.
 */
#include "engine/input/InputState.h"

#include <algorithm>

namespace engine {

void InputState::SetMultiTouch(bool on) {
  multiTouch_ = on;
  if (on) return;
  // Only the pointer's own finger stays.
  for (size_t i = touches_.size(); i-- > 0;) {
    // Other fingers are dropped without an Ended phase, and their later moves and releases find no
    // touch and do nothing. If the mouse is the pointer, every touch goes.
    if (primary_ && touches_[i].fingerId == *primary_) continue;
    touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
    frameStart_.erase(frameStart_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void InputState::ApplyFrame() {
  buttonDown_ = buttonUp_ = false;
  keysDown_.clear();
  keysUp_.clear();
  downThisFrame_.clear();
  upThisFrame_.clear();
  pointerPath_.assign(1, pointerPosition_);
  // A lifted finger stays listed for the frame of its release and leaves here. Walking backwards
  // keeps the indices still to be visited valid.
  for (size_t i = touches_.size(); i-- > 0;) {
    const TouchPhase p = touches_[i].phase;
    if (p == TouchPhase::Ended || p == TouchPhase::Canceled) {
      touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
      frameStart_.erase(frameStart_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  for (size_t i = 0; i < touches_.size(); ++i) {
    touches_[i].phase = TouchPhase::Stationary;
    touches_[i].deltaPosition = {0, 0};
    frameStart_[i] = touches_[i].position;
  }

  size_t applied = 0;
  for (; applied < queue_.size(); ++applied) {
    // With down, up, move queued for one pointer, this frame applies the down and the next applies
    // up and move; stopping here keeps the order.
    if (HeldBack(queue_[applied])) break;
    Apply(queue_[applied]);
  }
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(applied));
}

bool InputState::HeldBack(const InputEvent& e) const {
  switch (e.kind) {
    case InputEvent::Kind::PointerDown:
      return upThisFrame_.contains(e.pointer);
    case InputEvent::Kind::PointerUp:
      return downThisFrame_.contains(e.pointer);
    case InputEvent::Kind::KeyDown:
      return keysUp_.contains(e.key);
    case InputEvent::Kind::KeyUp:
      return keysDown_.contains(e.key);
    case InputEvent::Kind::PointerMove:
      return false;
  }
  return false;
}

void InputState::Apply(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::PointerDown:
      PointerDown(e.pointer, e.position);
      break;
    case InputEvent::Kind::PointerMove:
      if (e.position) PointerMove(e.pointer, *e.position);
      break;
    case InputEvent::Kind::PointerUp:
      PointerUp(e.pointer, e.position);
      break;
    case InputEvent::Kind::KeyDown:
      // A repeated key-down for a held key fails the insert, so KeyDown reports only the first
      // press.
      if (e.key != KeyCode::None && keysHeld_.insert(e.key).second) keysDown_.insert(e.key);
      break;
    case InputEvent::Kind::KeyUp:
      if (keysHeld_.erase(e.key) > 0) keysUp_.insert(e.key);
      break;
  }
}

Touch* InputState::FindTouch(PointerId id) {
  for (Touch& t : touches_)
    if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
  return nullptr;
}

void InputState::PointerDown(PointerId id, std::optional<Vector2> pos) {
  const Vector2 at = pos.value_or(pointerPosition_);
  if ((buttonHeld_ && primary_ == id) || FindTouch(id)) {
    PointerMove(id, at);  // pressed again without a release in between
    return;
  }
  const bool finger = id != kMousePointer;
  if (buttonHeld_) {
    // Another pointer holds the button: an extra finger is only a touch, and only with multi-touch.
    if (!multiTouch_ || !finger) return;
  } else {
    primary_ = id;
    buttonHeld_ = buttonDown_ = true;
    pointerPosition_ = at;
    pointerPath_.assign(1, at);  // the way there was hovering, not part of this press
  }
  // Reached only by accepted presses: the release of an ignored pointer is never held back on its
  // account.
  downThisFrame_.insert(id);
  if (finger) {
    touches_.push_back({id, at, {0, 0}, TouchPhase::Began});
    frameStart_.push_back(at);
  }
}

void InputState::PointerMove(PointerId id, Vector2 pos) {
  if ((primary_ == id && buttonHeld_) || (id == kMousePointer && !buttonHeld_)) {
    // The pointer's finger or button, or the mouse hovering.
    pointerPosition_ = pos;
    if (pointerPath_.back() != pos) pointerPath_.push_back(pos);
  }
  for (size_t i = 0; i < touches_.size(); ++i) {
    Touch& t = touches_[i];
    if (t.fingerId != id || t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
    t.position = pos;
    // Measured from the frame's start, not the last event: from x = 0, moves to 5 and then 9 give
    // a delta of 9, and a return to 0 reads Stationary again.
    t.deltaPosition = pos - frameStart_[i];
    if (t.phase != TouchPhase::Began)
      t.phase = pos == frameStart_[i] ? TouchPhase::Stationary : TouchPhase::Moved;
  }
}

void InputState::PointerUp(PointerId id, std::optional<Vector2> pos) {
  Touch* touch = FindTouch(id);
  const bool isPrimary = buttonHeld_ && primary_ == id;
  if (!isPrimary && !touch) return;  // never pressed, or an ignored finger
  // The move must come before the state changes below, because PointerMove skips ended touches and
  // a finger that no longer holds the button.
  if (pos) PointerMove(id, *pos);
  if (isPrimary) {
    buttonHeld_ = false;
    buttonUp_ = true;
    // Fingers still down do not take over the pointer; it goes to the next new press.
    primary_.reset();
  }
  if (touch) touch->phase = TouchPhase::Ended;
  upThisFrame_.insert(id);
}

}  // namespace engine
