/*
 * Ties each switch to three things: its stored value, the manager that acts on it and the face on
 * its button. A click reads the store, passes the opposite state to the matching Change method and
 * then plays the click sound. Opening a page passes the stored states through the same methods, so
 * the faces and the managers are set together.
 */
#include "game/ui/SettingSwitches.h"

#include "engine/storage/Prefs.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SFXManager.h"
#include "game/audio/VibratorManager.h"

namespace game {
namespace {

// A key never stored counts as on; a stored value other than 1 counts as off.
bool StoredOn(const char* key) { return engine::Prefs::GetInt(key, 1) == 1; }

// The face goes on the button's target graphic when that is an image (an icon over the button's
// body), else on the button's own image.
void ShowFace(const engine::Ref<engine::Button>& button, const engine::SpritePtr& face) {
  if (!button) return;
  // The cast gives null both for a missing target graphic and for one that is not an image, so
  // either case falls back to the button's own image.
  auto* image = dynamic_cast<engine::Image*>(button->targetGraphic.Get());
  if (!image) image = button->GetComponent<engine::Image>();
  if (image) image->sprite = face;
}

}  // namespace

void SettingSwitches::ChangeSound(bool on) {
  AudioManager::SoundOn(on);
  ShowFace(soundButton, on ? soundOn : soundOff);
}

void SettingSwitches::ChangeMusic(bool on) {
  AudioManager::MusicSwitch(on);
  ShowFace(musicButton, on ? musicOn : musicOff);
}

void SettingSwitches::ChangeVibrator(bool on) {
  VibratorManager::OpenVibrator(on);
  ShowFace(vibratorButton, on ? vibratorOn : vibratorOff);
}

void SettingSwitches::SoundButtonClick() {
  // The new state comes from the store, not from the face: a stored 1 gives ChangeSound(false) and
  // the soundOff face.
  ChangeSound(!StoredOn(AudioManager::kSoundEnableKey));
  SFXManager::Play(kClickClip);
}

void SettingSwitches::MusicButtonClick() {
  ChangeMusic(!StoredOn(AudioManager::kMusicEnableKey));
  SFXManager::Play(kClickClip);
}

void SettingSwitches::VibratorButtonClick() {
  ChangeVibrator(!StoredOn(VibratorManager::kVibratorEnableKey));
  SFXManager::Play(kClickClip);
}

void SettingSwitches::ApplyStoredSwitches() {
  ChangeSound(StoredOn(AudioManager::kSoundEnableKey));
  ChangeMusic(StoredOn(AudioManager::kMusicEnableKey));
  ChangeVibrator(StoredOn(VibratorManager::kVibratorEnableKey));
}

// Meant to run once per page: each call adds listeners, and a press handled twice would turn a
// switch over and back.
void SettingSwitches::BindSwitches() {
  if (soundButton) soundButton->onClick.AddListener(this, &SettingSwitches::SoundButtonClick);
  if (musicButton) musicButton->onClick.AddListener(this, &SettingSwitches::MusicButtonClick);
  if (vibratorButton) vibratorButton->onClick.AddListener(this, &SettingSwitches::VibratorButtonClick);
  // Close is virtual, so the call through this pointer reaches the derived page's override.
  if (closeButton) closeButton->onClick.AddListener(this, &SettingSwitches::Close);
}

}  // namespace game
