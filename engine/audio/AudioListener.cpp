/*
 * Passes the listener's pause and volume through to the voice table, which holds both. Without a
 * table, the getters answer not paused and volume 1, and the setters do nothing.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioVoices.h"

namespace engine {

bool AudioListener::pause() {
  const AudioVoices* voices = AudioVoices::Find();
  return voices && voices->listenerPaused();
}

void AudioListener::SetPause(bool paused) {
  if (AudioVoices* voices = AudioVoices::Get()) voices->SetListenerPaused(paused);
}

float AudioListener::volume() {
  const AudioVoices* voices = AudioVoices::Find();
  return voices ? voices->listenerVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
  if (AudioVoices* voices = AudioVoices::Get()) voices->SetListenerVolume(volume);
}

}  // namespace engine
