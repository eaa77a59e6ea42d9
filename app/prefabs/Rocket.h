#pragma once
// One rocket of the rocket booster's volley: the rocket picture, nose up (its local up axis is
// where it flies), with the RocketCtrl that flies it.
#include "engine/core/Object.h"

namespace app {

engine::Object& BuildRocket(engine::Object* parent);

}  // namespace app
