/*
 * Ties an engine's input state to its frame loop through the Input phase and through reads that
 * call Sync themselves.
 */
#include "engine/input/InputSlot.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

void InputSlot::Sync() {
  const int frame = Time::frameCount();
  // Later calls in the same frame stop here; applying twice would clear the Down and Up flags
  // early.
  if (appliedFrame == frame) return;
  appliedFrame = frame;
  input.ApplyFrame();
}

InputSlot::InputSlot(Engine& engine) {
  engine.AddSystem(FramePhase::Input, [this] { Sync(); });  // the engine's systems go before its services
}

InputSlot* InputSlot::Find() {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->FindService<InputSlot>() : nullptr;
}

InputSlot* InputSlot::Get() {
  Engine* engine = Engine::TryCurrent();
  return engine ? &engine->Service<InputSlot>() : nullptr;
}

}  // namespace engine
