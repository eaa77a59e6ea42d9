#pragma once
// The loaders' shared routine: loads the game scene with its activation held, and lets it take
// over once the engine has it ready (progress 0.9) and the loader's go-ahead is given. Two loaders
// of one start-up scene share one load (either's go-ahead opens it); while the loading screen's
// consent question is open, neither does.
#include <functional>

#include "engine/core/Routine.h"

namespace services {

inline constexpr int kGameSceneIndex = 1;

engine::Routine LoadGameScene(std::function<bool()> goAhead);

}  // namespace services
