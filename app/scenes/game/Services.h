#pragma once
// The service objects the start-up scene creates and the game keeps across scene loads: the
// analytics manager, the publisher tracker, the publisher SDK object, the provider switch and the
// bridge's reward queue. Tests that build the game scene alone create them first.
#include <vector>

#include "engine/core/Object.h"

namespace app {

// Returns the objects that read or send the advertising id (all but the reward queue), for the
// start-up scene to hold back until the player has answered the consent question.
std::vector<engine::Object*> BuildServices();

}  // namespace app
