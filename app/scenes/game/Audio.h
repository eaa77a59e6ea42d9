#pragma once
// The game scene's sound, music and haptics: the effects player, the music player (which starts
// the music loop as soon as it is created), the switch holder and the vibrator manager, each on
// its own object under `parent`, with the generated clips from the resources folder.
#include "engine/core/Object.h"

namespace app {

void BuildAudio(engine::Object& parent);

}  // namespace app
