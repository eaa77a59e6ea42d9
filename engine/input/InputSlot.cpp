#include "engine/input/InputSlot.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// The slot lives in the engine's Input-phase system, so it goes away with the engine; the list
// only finds it again (an expired entry is an engine that is gone).
struct Entry {
  Engine* engine;
  std::weak_ptr<InputSlot> slot;
};

std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

}  // namespace

void InputSlot::Sync() {
  const int frame = Time::frameCount();
  if (appliedFrame == frame) return;
  appliedFrame = frame;
  input.ApplyFrame();
}

InputSlot* InputSlot::Find() {
  Engine* engine = Engine::TryCurrent();
  if (!engine) return nullptr;
  auto& entries = Entries();
  std::erase_if(entries, [](const Entry& e) { return e.slot.expired(); });
  for (const Entry& e : entries)
    if (e.engine == engine) return e.slot.lock().get();
  return nullptr;
}

InputSlot* InputSlot::Get() {
  if (InputSlot* slot = Find()) return slot;
  Engine* engine = Engine::TryCurrent();
  if (!engine) return nullptr;
  auto slot = std::make_shared<InputSlot>();
  engine->AddSystem(FramePhase::Input, [slot] { slot->Sync(); });
  Entries().push_back({engine, slot});
  return slot.get();
}

}  // namespace engine
