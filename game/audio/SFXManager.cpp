/*
 * Plays one-shot effects: the four list methods hand their own list to PlayEntry, which does the
 * checks, and the static Play goes through Instance to the main list.
 */
#include "game/audio/SFXManager.h"

#include "engine/core/Log.h"

namespace game {

void SFXManager::Awake() {
  // The base step finds audiosource, so it precedes the source settings.
  SoundManagerBase::Awake();
  type = AudioType::SFX;
  if (audiosource) {
    audiosource->SetPlayOnAwake(false);
    audiosource->SetLoop(false);
  }
}

void SFXManager::PlayClip(int index) { PlayEntry(clip_list, index, false); }
void SFXManager::PlaySmallCircle(int index) { PlayEntry(smallCricle_clip_list, index, true); }
void SFXManager::PlayDeselectSmallCircle(int index) { PlayEntry(deselectSmallCricle_clip_list, index, true); }
void SFXManager::PlayComboSound(int index) { PlayEntry(comboSoundEffect_clip_list, index, true); }

void SFXManager::Play(int index) {
  if (Instance) Instance->PlayClip(index);
}

void SFXManager::PlayEntry(const std::vector<engine::AudioClipPtr>& list, int index, bool logged) {
  // Negative indices are refused as well as those past the end: they would read outside the list.
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  const engine::AudioClipPtr& clip = list[static_cast<size_t>(index)];
  // An empty entry stops here, before the log line reads the clip's name.
  if (!clip || !audiosource) return;
  if (logged) engine::Log::Debug("AudioManager:PlaySFX" + clip->name());
  audiosource->PlayOneShot(clip);
}

}  // namespace game
