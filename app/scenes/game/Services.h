#pragma once
// The service objects the game scene carries until the start-up scene takes them over: the
// analytics manager, the publisher tracker, the publisher SDK object, the provider switch and the
// bridge's reward queue. Each keeps itself across scene loads.
#include "engine/core/Object.h"

namespace app {

void BuildServices();

}  // namespace app
