#include "engine/input/InputSlot.h"

#include "engine/core/PerEngine.h"
#include "engine/core/Time.h"

namespace engine {

void InputSlot::Sync() {
  const int frame = Time::frameCount();
  if (appliedFrame == frame) return;
  appliedFrame = frame;
  input.ApplyFrame();
}

InputSlot* InputSlot::Find() { return detail::PerEngine<InputSlot>::Find(); }

InputSlot* InputSlot::Get() {
  return detail::PerEngine<InputSlot>::Get(FramePhase::Input, [](InputSlot& slot) { slot.Sync(); });
}

}  // namespace engine
