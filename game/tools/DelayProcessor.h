#pragma once
// Actions after a delay of game time, run by a component. DelayProcess shares one runner object,
// the root "_DelayProcessor" of the active scene, made on first need; its waits end with it.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game::Assets::Scripts::Common {

class DelayProcessor : public engine::Component {
 public:
  static constexpr const char* kRunnerName = "_DelayProcessor";

  // Runs action once after `time` seconds on the shared runner; each call waits on its own.
  static void DelayProcess(float time, std::function<void()> action);
  // The same wait, on this component.
  void DelayProcessFunc(float time, std::function<void()> action);
  // The wait itself; an empty action ends it with no effect.
  engine::Routine IDelayProcess(float time, std::function<void()> action);
};

}  // namespace game::Assets::Scripts::Common
