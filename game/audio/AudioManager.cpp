/*
 * Keeps the sound and music switches and applies them to the two players' volumes. The setters
 * hold the shared path: update the engine's state, save the preference, adjust the player if an
 * Instance exists, then tell the listeners.
 */
#include "game/audio/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

namespace game {

void AudioManager::Awake() {
  // Set before the switches are restored, since the setters reach the players through Instance.
  Instance = this;
  SoundOn(engine::Prefs::GetInt(kSoundEnableKey, 1) == 1);
  MusicOn(engine::Prefs::GetInt(kMusicEnableKey, 1) == 1);
}

void AudioManager::OnDestroy() {
  // A later AudioManager may have taken over Instance; destroying the older one must not clear it.
  if (Instance == this) Instance.Reset();
}

void AudioManager::SetPlayerVolume(engine::Component* player, bool on) {
  if (!player) return;
  if (auto* source = player->gameObject().GetComponent<engine::AudioSource>())
    source->SetVolume(on ? 1.0f : 0.0f);
}

void AudioManager::SoundOn(bool value) {
  Held()._soundOn = value;
  engine::Prefs::SetInt(kSoundEnableKey, value ? 1 : 0);
  if (Instance) SetPlayerVolume(Instance->sfxManager.Get(), value);
  OnSwitch().Invoke(value);
}

void AudioManager::MusicOn(bool value) {
  Held()._musicOn = value;
  engine::Prefs::SetInt(kMusicEnableKey, value ? 1 : 0);
  if (Instance) SetPlayerVolume(Instance->bgmManager.Get(), value);
  OnSwitch().Invoke(value);
}

void AudioManager::MusicSwitch(bool isOn) {
  engine::Log::Debug(std::string("BGM开关：") + (isOn ? "True" : "False"));
  MusicOn(isOn);
}

void AudioManager::SoundSwitch(bool isOn) { SoundOn(isOn); }

void AudioManager::Switch() { SoundOn(!SoundOn()); }

void AudioManager::PlaySFX(int index) {
  if (Instance && Instance->sfxManager) Instance->sfxManager->PlayClip(index);
}

void AudioManager::PlayBgm(int /*index*/) {}

void AudioManager::BindEvent(const CallBack<bool>& callback) {
  OnSwitch() = OnSwitch().Combine(callback);
  // Gives the new listener the current value at once, without waiting for a change.
  OnSwitch().Invoke(SoundOn());
}

}  // namespace game
