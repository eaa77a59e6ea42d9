#pragma once
// The text every label of the game starts from: bold, in one colour, on one line that may run
// past its box, and never a tap target (the button or card under it takes the tap).
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace app {

engine::Text& AddLabelText(engine::Object& object, float fontSize, engine::Color color,
                           engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);

}  // namespace app
