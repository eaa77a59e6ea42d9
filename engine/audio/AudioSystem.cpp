/*
 * Installs a backend in the current engine's AudioVoices, falling back to the silent one when the
 * device does not open.
 */
#include "engine/audio/AudioSystem.h"

#include <stdexcept>

#include "engine/audio/AudioVoices.h"
#include "engine/core/Log.h"

namespace engine {

bool AudioSystem::UseSdlMixer(const SdlMixerBackend::Options& options) {
  AudioVoices* voices = AudioVoices::Get();
  if (!voices) return false;
  std::string error;
  auto device = SdlMixerBackend::Open(options, &error);
  if (!device) {
    Log::Warningf("No sound: {}. The game goes on without it.", error);
    UseNullBackend();
    return false;
  }
  voices->SetBackend(std::move(device));
  return true;
}

NullAudioBackend& AudioSystem::UseNullBackend() {
  auto backend = std::make_unique<NullAudioBackend>();
  // Stays valid after the move below, which passes on ownership without moving the object; it is
  // good until the backend is next replaced.
  NullAudioBackend& ref = *backend;
  if (AudioVoices* voices = AudioVoices::Get()) {
    voices->SetBackend(std::move(backend));
    return ref;
  }
  throw std::logic_error("AudioSystem::UseNullBackend needs a current engine");
}

AudioBackend* AudioSystem::backend() {
  AudioVoices* voices = AudioVoices::Get();
  return voices ? &voices->backend() : nullptr;
}

}  // namespace engine
