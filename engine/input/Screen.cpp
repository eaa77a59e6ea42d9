/*
 * Reads and writes the logical screen size and orientation kept in the current engine's slot, with
 * the portrait design values as the answer when there is no slot.
 */
#include "engine/input/Screen.h"

#include "engine/input/InputSlot.h"

namespace engine {

int Screen::width() {
  const InputSlot* s = InputSlot::Find();
  return s ? s->screenWidth : kDesignWidth;
}

int Screen::height() {
  const InputSlot* s = InputSlot::Find();
  return s ? s->screenHeight : kDesignHeight;
}

ScreenOrientation Screen::orientation() {
  const InputSlot* s = InputSlot::Find();
  return s ? s->orientation : ScreenOrientation::Portrait;
}

void Screen::SetSize(int width, int height) {
  // Both sides must be positive, so 1080 by 0 changes neither.
  if (InputSlot* s = InputSlot::Get(); s && width > 0 && height > 0) {
    s->screenWidth = width;
    s->screenHeight = height;
  }
}

void Screen::SetOrientation(ScreenOrientation orientation) {
  if (InputSlot* s = InputSlot::Get()) s->orientation = orientation;
}

}  // namespace engine
