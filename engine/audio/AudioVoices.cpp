/*
 * Keeps a table of voices and decides from the clock, not the device, when a voice has ended.
 * Playing time is the sum of past runs plus the current one, so whatever changes a pause flag must
 * first call Hold under the old flags. Reap compares that time with the clip's length each frame
 * and before Alive and Position answer. Volume reaches the backend as the voice's own share times
 * the listener's.
 */
#include "engine/audio/AudioVoices.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

AudioVoices::AudioVoices(Engine& engine) : backend_(std::make_unique<NullAudioBackend>()) {
  engine.AddSystem(FramePhase::Input, [this] { Reap(); });  // the engine's systems go before its services
}

AudioVoices::~AudioVoices() {
  for (auto& [id, v] : voices_) backend_->Stop(id);
}

AudioVoices* AudioVoices::Find() {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->FindService<AudioVoices>() : nullptr;
}

AudioVoices* AudioVoices::Get() {
  Engine* engine = Engine::TryCurrent();
  return engine ? &engine->Service<AudioVoices>() : nullptr;
}

void AudioVoices::SetBackend(std::unique_ptr<AudioBackend> backend) {
  for (auto& [id, v] : voices_) backend_->Stop(id);
  voices_.clear();
  backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

double AudioVoices::Now() { return Time::unscaledTime(); }

double AudioVoices::Elapsed(const Voice& v) const {
  // With 2.0 s played and a run begun at 10.0, a clock at 11.5 gives 3.5; while the voice is held
  // the result stays at played.
  return v.played + (Running(v) ? std::max(0.0, Now() - v.runningSince) : 0.0);
}

bool AudioVoices::Over(const Voice& v) const { return !v.loop && Elapsed(v) >= v.clip->length(); }

float AudioVoices::Effective(const Voice& v) const {
  // Clamped after the product, so a share of 1.5 under a listener at 0.5 still gives 0.75.
  return std::clamp(v.volume * listenerVolume_, 0.0f, 1.0f);
}

void AudioVoices::Hold(Voice& v, bool wasRunning) {
  const double now = Now();
  if (wasRunning) v.played += std::max(0.0, now - v.runningSince);
  v.runningSince = now;
}

VoiceId AudioVoices::Play(const AudioClipPtr& clip, float volume, bool loop, bool oneShot, bool paused) {
  if (!clip) return 0;
  const VoiceId id = next_++;
  Voice v{clip, std::max(volume, 0.0f), loop, paused, 0, Now()};
  // A refused start leaves no entry and returns 0, which cannot be mistaken for a voice because
  // next_ begins at 1.
  if (!backend_->Start(id, clip, Effective(v), loop, oneShot, paused || listenerPaused_)) return 0;
  voices_.emplace(id, std::move(v));
  return id;
}

void AudioVoices::Stop(VoiceId id) {
  if (voices_.erase(id) > 0) backend_->Stop(id);
}

bool AudioVoices::Alive(VoiceId id) {
  Reap();
  return voices_.contains(id);
}

double AudioVoices::Position(VoiceId id) {
  Reap();
  auto it = voices_.find(id);
  if (it == voices_.end()) return 0;
  const double t = Elapsed(it->second);
  const double length = it->second.clip->length();
  // A loop of 4 s after 9.5 s is at 1.5; the length test avoids fmod by zero, which gives NaN.
  return it->second.loop && length > 0 ? std::fmod(t, length) : t;
}

void AudioVoices::SetVolume(VoiceId id, float volume) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  it->second.volume = std::max(volume, 0.0f);
  backend_->SetVolume(id, Effective(it->second));
}

void AudioVoices::SetPaused(VoiceId id, bool paused) {
  auto it = voices_.find(id);
  if (it == voices_.end() || it->second.paused == paused) return;
  Voice& v = it->second;
  Hold(v, Running(v));
  v.paused = paused;
  backend_->SetPaused(id, paused || listenerPaused_);
}

void AudioVoices::SetListenerPaused(bool paused) {
  if (paused == listenerPaused_) return;
  Reap();
  for (auto& [id, v] : voices_) Hold(v, Running(v));
  listenerPaused_ = paused;
  // A voice paused by its source is already held and must stay so when the listener resumes.
  for (auto& [id, v] : voices_)
    if (!v.paused) backend_->SetPaused(id, paused);
}

void AudioVoices::SetListenerVolume(float volume) {
  listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
  for (auto& [id, v] : voices_) backend_->SetVolume(id, Effective(v));
}

void AudioVoices::Reap() {
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (Over(it->second)) {
      // Finish, unlike Stop, lets a device play out the tail still in its buffer.
      backend_->Finish(it->first);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
