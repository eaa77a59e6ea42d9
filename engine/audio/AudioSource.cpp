/*
 * Turns play, pause and volume calls into voices held by AudioVoices, keeping just their ids:
 * main_ for the clip and oneShots_ for the rest. An id of 0 means no voice; the id of an ended
 * voice may stay in main_, since ids are not reused. Starting a sound goes through Get, which
 * makes the service if needed, while the other paths use Find and leave it unmade.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioVoices.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

void AudioSource::SetClip(AudioClipPtr clip) {
  if (clip == clip_) return;
  if (AudioVoices* voices = AudioVoices::Find(); voices && main_) voices->Stop(main_);
  main_ = 0;
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  AudioVoices* voices = AudioVoices::Find();
  if (!voices) return;
  if (main_) voices->SetVolume(main_, Share(1));
  // With volume_ at 0.5 and a scale of 0.8 a one-shot gets 0.4; the scale is kept per voice so
  // that later changes can recompute this.
  for (const OneShot& s : oneShots_) voices->SetVolume(s.id, Share(s.scale));
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  // The volume is unchanged; this call pushes the new Share, 0 while muted, to the sounding
  // voices.
  SetVolume(volume_);
}

bool AudioSource::CanPlay(const char* what) const {
  if (isActiveAndEnabled()) return true;
  Log::Warningf("{} on the audio source of '{}' ignored: the source is disabled or its object inactive.",
                what, gameObject().name());
  return false;
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  AudioVoices* voices = AudioVoices::Get();
  if (!voices) return;
  if (main_) voices->Stop(main_);
  main_ = 0;
  // Must come before the new voice, which starts unheld: with paused_ left true, isPlaying would
  // deny it. Held one-shots resume too.
  if (paused_) UnPause();
  if (clip_) main_ = voices->Play(clip_, Share(1), loop_, false, false);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  if (!CanPlay("PlayOneShot")) return;
  if (!clip) {
    Log::Warningf("PlayOneShot on the audio source of '{}' was given no clip.", gameObject().name());
    return;
  }
  AudioVoices* voices = AudioVoices::Get();
  if (!voices) return;
  Prune();
  const float scale = std::max(volumeScale, 0.0f);
  // A failed start returns 0 and is not recorded; on a paused source the voice starts held and
  // waits for UnPause.
  if (VoiceId id = voices->Play(clip, Share(scale), false, true, paused_)) oneShots_.push_back({id, scale});
}

void AudioSource::Stop() {
  paused_ = false;
  AudioVoices* voices = AudioVoices::Find();
  if (voices) {
    if (main_) voices->Stop(main_);
    for (const OneShot& s : oneShots_) voices->Stop(s.id);
  }
  main_ = 0;
  oneShots_.clear();
}

void AudioSource::Pause() { SetPaused(true); }

void AudioSource::UnPause() { SetPaused(false); }

void AudioSource::SetPaused(bool paused) {
  paused_ = paused;
  AudioVoices* voices = AudioVoices::Find();
  if (!voices) return;
  if (main_) voices->SetPaused(main_, paused);
  for (const OneShot& s : oneShots_) voices->SetPaused(s.id, paused);
}

void AudioSource::Prune() const {
  AudioVoices* voices = AudioVoices::Find();
  if (!voices) {
    oneShots_.clear();
    return;
  }
  std::erase_if(oneShots_, [voices](const OneShot& s) { return !voices->Alive(s.id); });
}

bool AudioSource::isPlaying() const {
  if (paused_) return false;
  AudioVoices* voices = AudioVoices::Find();
  if (!voices) return false;
  if (main_ && voices->Alive(main_)) return true;
  Prune();
  return !oneShots_.empty();
}

float AudioSource::time() const {
  AudioVoices* voices = AudioVoices::Find();
  return voices && main_ ? static_cast<float>(voices->Position(main_)) : 0.0f;
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
