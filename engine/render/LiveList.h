#pragma once
// Every live object of one kind in one engine, in creation order, with a creation sequence number
// (for stable sorting). An engine service: cameras and camera-drawn renderables register in the
// current engine's list from their constructors and leave it from their destructors.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

template <class T>
class LiveList {
 public:
  // The current engine's list, made on first use; null without an engine.
  static LiveList* Current() {
    Engine* engine = Engine::TryCurrent();
    return engine ? &engine->Service<LiveList>() : nullptr;
  }
  // The current engine's members (none without an engine or list).
  static const std::vector<T*>& CurrentAll() {
    static const std::vector<T*> none;
    Engine* engine = Engine::TryCurrent();
    const LiveList* list = engine ? engine->FindService<LiveList>() : nullptr;
    return list ? list->all_ : none;
  }

  // Registers t and returns its sequence number.
  std::uint64_t Add(T* t) {
    all_.push_back(t);
    return next_++;
  }
  void Remove(T* t) {
    // Usually among the newest: search from the back.
    auto it = std::find(all_.rbegin(), all_.rend(), t);
    if (it != all_.rend()) all_.erase(std::next(it).base());
  }

 private:
  std::uint64_t next_ = 1;
  std::vector<T*> all_;
};

}  // namespace engine
