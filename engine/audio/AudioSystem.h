#pragma once
// Chooses where the current engine's sounds go. Until told otherwise an engine plays into a
// NullAudioBackend, so tests and tools never need a sound device.
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlMixerBackend.h"

namespace engine {

class AudioSystem {
 public:
  // Opens the sound device. When it cannot (no sound card, no driver) this logs one warning,
  // keeps the null backend and returns false; the game plays on in silence.
  static bool UseSdlMixer(const SdlMixerBackend::Options& options = {});
  // A fresh null backend (every voice playing so far stops); tests read what it records.
  // Throws std::logic_error without a current engine.
  static NullAudioBackend& UseNullBackend();
  // The current engine's backend, made on first use; null without an engine.
  static AudioBackend* backend();
};

}  // namespace engine
