#pragma once
// AudioListener: the ears of the scene. Its static pause holds every sound of the current engine
// (one-shots included) and resumes them where they were; a sound started while paused waits.
// Its volume scales everything. The component itself carries nothing; scenes may add it to the
// camera as a 2D engine's scenes do.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
 public:
  static bool pause();
  static void SetPause(bool paused);
  static float volume();
  static void SetVolume(float volume);  // clamped to 0..1
};

}  // namespace engine
