#pragma once
// Where sounds go: the SDL_mixer device, or a null backend that only records. The engine's voice
// table (AudioSource, AudioListener) drives a backend; game code never calls one directly.
#include <cstdint>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = std::uint64_t;  // 0 is no voice

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::string_view name() const = 0;

  // Starts the clip on voice `id` at volume 0..1. A paused start holds the voice silent until
  // SetPaused(id, false). False when it cannot play.
  virtual bool Start(VoiceId id, const AudioClipPtr& clip, float volume, bool loop, bool oneShot,
                     bool paused) = 0;
  // Cuts the voice off.
  virtual void Stop(VoiceId id) = 0;
  // The voice has played to its end by the engine's clock: forget it, letting any buffered tail out.
  virtual void Finish(VoiceId id) = 0;
  virtual void SetVolume(VoiceId id, float volume) = 0;
  virtual void SetPaused(VoiceId id, bool paused) = 0;
};

}  // namespace engine
