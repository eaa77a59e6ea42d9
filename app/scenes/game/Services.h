#pragma once
// The service objects the start-up scene creates and the game keeps across scene loads: the
// analytics manager, the publisher tracker, the publisher SDK object, the provider switch and the
// bridge's reward queue. Tests that build the game scene alone create them first.
#include "engine/core/Object.h"

namespace app {

void BuildServices();

}  // namespace app
