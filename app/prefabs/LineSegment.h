#pragma once
// The swipe's line segment template: a two-point world line (the swipe colours it).
#include "engine/core/Object.h"

namespace app {

engine::Object& BuildLineSegment(engine::Object* parent);

}  // namespace app
