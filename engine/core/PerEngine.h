#pragma once
// Internal to the engine modules: one T per engine, made on first use and owned by a system of
// that engine, so it goes away with the engine. The list only finds it again: an expired entry is
// an engine that is gone, dropped before each look-up so that a new engine at the same address
// never sees its predecessor's.
#include <memory>
#include <vector>

#include "engine/core/Engine.h"

namespace engine::detail {

template <class T>
class PerEngine {
 public:
  // The current engine's T; null without an engine or before one is made. Never makes one.
  static T* Find() {
    Engine* engine = Engine::TryCurrent();
    if (!engine) return nullptr;
    auto& entries = Entries();
    std::erase_if(entries, [](const Entry& e) { return e.item.expired(); });
    for (const Entry& e : entries)
      if (e.engine == engine) return e.item.lock().get();
    return nullptr;
  }

  // As Find, but the first call makes it, and step(T&) runs in the engine's `phase` every frame.
  template <class Step>
  static T* Get(FramePhase phase, Step step) {
    if (T* found = Find()) return found;
    Engine* engine = Engine::TryCurrent();
    if (!engine) return nullptr;
    auto item = std::make_shared<T>();
    engine->AddSystem(phase, [item, step] { step(*item); });
    Entries().push_back({engine, item});
    return item.get();
  }

 private:
  struct Entry {
    Engine* engine;
    std::weak_ptr<T> item;
  };

  static std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
  }
};

}  // namespace engine::detail
