/*
 * Keeps a nested hold count in the current engine's slot and reads the pointer straight from its
 * input state, whatever the count.
 */
#include "engine/input/PointerHold.h"

#include "engine/input/InputSlot.h"

namespace engine {
namespace {

const InputState* Frame() {
  InputSlot* s = InputSlot::Get();
  if (!s) return nullptr;
  // Lets a read made before the Input phase see this frame's events.
  s->Sync();
  return &s->input;
}

}  // namespace

void PointerHold::Acquire() {
  if (InputSlot* s = InputSlot::Get()) ++s->pointerHolds;
}

void PointerHold::Release() {
  // A surplus release stops at zero; a negative count would cancel out a later Acquire.
  if (InputSlot* s = InputSlot::Find(); s && s->pointerHolds > 0) --s->pointerHolds;
}

bool PointerHold::held() {
  const InputSlot* s = InputSlot::Find();
  return s && s->pointerHolds > 0;
}

bool PointerHold::Down() {
  const InputState* f = Frame();
  return f && f->buttonDown();
}

bool PointerHold::Pressed() {
  const InputState* f = Frame();
  return f && f->buttonHeld();
}

bool PointerHold::Up() {
  const InputState* f = Frame();
  return f && f->buttonUp();
}

Vector2 PointerHold::Position() {
  const InputState* f = Frame();
  return f ? f->pointerPosition() : Vector2{0, 0};
}

}  // namespace engine
