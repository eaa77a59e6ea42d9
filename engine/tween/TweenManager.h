#pragma once
// Internal: the running tweens of one engine, an engine service. Made on the first tween of an
// engine, stepped in its Tweens phase, and dropped with the engine.
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {
class Engine;
}

namespace engine::detail {

class TweenManager {
 public:
  explicit TweenManager(Engine& engine);  // hooks Step into the engine's Tweens phase
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The current engine's manager; create: make it (and hook it into the engine) if missing.
  // Null when no engine is current, or when it has none and create is false.
  static TweenManager* Current(bool create);

  void Add(std::shared_ptr<TweenCore> tween);
  // One frame: every top-level tween that existed when the step began moves on by its dt
  // (Time::deltaTime, or unscaledDeltaTime when unscaled); a dt of 0 leaves it as it is.
  void Step(float scaledDt, float unscaledDt);

  // Every live tween aimed at one of keys: top-level tweens and sequences die (complete: at their
  // end, with OnComplete), nested tweens stop where they are inside their sequence.
  int KillTargets(std::initializer_list<const void*> keys, bool complete);
  // The same for every live tween whose target or link key is one of keys.
  int KillTargetsOrLinks(const std::unordered_set<const void*>& keys, bool complete);
  int KillById(std::string_view id, bool complete);
  int KillAll(bool complete);
  bool IsTweening(const void* key) const;
  int ActiveCount() const;

 private:
  int KillWhere(const std::function<bool(const TweenCore&)>& hit, bool complete);
  void ForEachLive(const std::function<void(TweenCore&)>& visit) const;
  void Compact();

  std::vector<std::shared_ptr<TweenCore>> tweens_;
  int depth_ = 0;  // steps and kills in progress: no compaction under them
};

}  // namespace engine::detail
