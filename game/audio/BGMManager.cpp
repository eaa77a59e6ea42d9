/*
 * Sets the music source to loop and starts entry 0 on creation, playing nothing when the clip or
 * source is missing.
 */
#include "game/audio/BGMManager.h"

namespace game {

void BGMManager::Awake() {
  // Fetches audiosource, which everything below relies on.
  SoundManagerBase::Awake();
  type = AudioType::BGM;
  if (audiosource) {
    audiosource->SetPlayOnAwake(true);
    audiosource->SetLoop(true);
  }
  PlayBgm(0);
}

void BGMManager::PlayBgm(int index) {
  if (index < 0 || index >= static_cast<int>(bgm_clip_list.size())) return;
  const engine::AudioClipPtr& clip = bgm_clip_list[static_cast<size_t>(index)];
  if (!clip || !audiosource) return;
  audiosource->SetClip(clip);
  audiosource->Play();
}

void BGMManager::PlayBgmClip(int index) {
  if (Instance) Instance->PlayBgm(index);
}

}  // namespace game
