/*
 * Answers input queries from the current engine's InputSlot and feeds injected events into its
 * queue. Frame syncs the slot before handing out the state, so the first read of a frame can be
 * what applies the queue. Button and touch reads go through PointerFrame and see nothing during a
 * hold, while position, path and keys use Frame directly and keep reporting.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/input/InputSlot.h"

namespace engine {
namespace {

// The state as this frame sees it; null without an engine.
const InputState* Frame() {
  InputSlot* s = InputSlot::Get();
  if (!s) return nullptr;
  s->Sync();
  return &s->input;
}

// The pointer as this frame sees it; nothing while a top-most layer holds it (PointerHold).
const InputState* PointerFrame() {
  const InputState* f = Frame();
  // Frame runs first, so the queue is applied even while the pointer is held; a non-null result
  // also means the slot exists for the second Get.
  return f && InputSlot::Get()->pointerHolds == 0 ? f : nullptr;
}

void Enqueue(InputEvent::Kind kind, std::optional<Vector2> pos, PointerId pointer, KeyCode key) {
  // Without an engine the event is dropped.
  if (InputSlot* s = InputSlot::Get()) s->input.Enqueue({kind, pointer, pos, key});
}

}  // namespace

bool Input::GetMouseButtonDown(int button) {
  const InputState* f = PointerFrame();
  return button == 0 && f && f->buttonDown();
}

bool Input::GetMouseButton(int button) {
  const InputState* f = PointerFrame();
  return button == 0 && f && f->buttonHeld();
}

bool Input::GetMouseButtonUp(int button) {
  const InputState* f = PointerFrame();
  return button == 0 && f && f->buttonUp();
}

Vector3 Input::mousePosition() {
  const InputState* f = Frame();
  if (!f) return {0, 0, 0};
  const Vector2 p = f->pointerPosition();
  return {p.x, p.y, 0};
}

std::vector<Vector2> Input::pointerPath() {
  const InputState* f = Frame();
  // One point rather than an empty path, so a caller may take the first or last element without a
  // check.
  if (!f) return {Vector2{0, 0}};
  return f->pointerPath();
}

bool Input::GetKeyDown(KeyCode key) {
  const InputState* f = Frame();
  return f && f->KeyDown(key);
}

bool Input::GetKey(KeyCode key) {
  const InputState* f = Frame();
  return f && f->KeyHeld(key);
}

bool Input::GetKeyUp(KeyCode key) {
  const InputState* f = Frame();
  return f && f->KeyUp(key);
}

int Input::touchCount() {
  const InputState* f = PointerFrame();
  return f ? static_cast<int>(f->touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
  const InputState* f = PointerFrame();
  // During a hold every index is out of range, even with fingers down; loops should be bounded by
  // touchCount().
  if (!f || index < 0 || index >= static_cast<int>(f->touches().size())) {
    Log::Errorf("Input::GetTouch: no touch {} ({} on the screen)", index, f ? f->touches().size() : 0);
    return {};
  }
  return f->touches()[static_cast<size_t>(index)];
}

bool Input::multiTouchEnabled() {
  // Find keeps this query from creating a slot; the fallback matches the default of a new
  // InputState.
  const InputSlot* s = InputSlot::Find();
  return s ? s->input.multiTouch() : true;
}

void Input::SetMultiTouchEnabled(bool on) {
  // Takes effect at once instead of through the queue, so touches can vanish from the list in
  // mid-frame.
  if (InputSlot* s = InputSlot::Get()) s->input.SetMultiTouch(on);
}

void Input::InjectPointerDown(Vector2 position, PointerId pointer) {
  Enqueue(InputEvent::Kind::PointerDown, position, pointer, KeyCode::None);
}

void Input::InjectPointerMove(Vector2 position, PointerId pointer) {
  Enqueue(InputEvent::Kind::PointerMove, position, pointer, KeyCode::None);
}

void Input::InjectPointerUp(Vector2 position, PointerId pointer) {
  Enqueue(InputEvent::Kind::PointerUp, position, pointer, KeyCode::None);
}

void Input::InjectPointerUp(PointerId pointer) {
  // With no position, the release skips the final move and happens where the pointer stands.
  Enqueue(InputEvent::Kind::PointerUp, std::nullopt, pointer, KeyCode::None);
}

void Input::InjectKeyDown(KeyCode key) {
  Enqueue(InputEvent::Kind::KeyDown, std::nullopt, kMousePointer, key);
}

void Input::InjectKeyUp(KeyCode key) { Enqueue(InputEvent::Kind::KeyUp, std::nullopt, kMousePointer, key); }

}  // namespace engine
