#pragma once
// Internal to engine/audio: one engine's sounding voices, the listener's pause and volume, and
// the backend they play on. Playing time is counted on the engine's unscaled clock, so a voice
// ends at the same frame in every run, whatever the device does.
#include <map>
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class Engine;

class AudioVoices {
 public:
  explicit AudioVoices(Engine& engine);  // hooks Reap into the engine's Input phase
  ~AudioVoices();
  AudioVoices(const AudioVoices&) = delete;
  AudioVoices& operator=(const AudioVoices&) = delete;

  // The current engine's voices, made on first use (null backend); null without an engine.
  static AudioVoices* Get();
  // As Get, but never makes one (sources stopping while their engine goes away).
  static AudioVoices* Find();

  AudioBackend& backend() { return *backend_; }
  // Stops every voice on the old backend first.
  void SetBackend(std::unique_ptr<AudioBackend> backend);

  // volume: the source's share (its volume, one-shot scale, mute); the listener's is added here.
  VoiceId Play(const AudioClipPtr& clip, float volume, bool loop, bool oneShot, bool paused);
  void Stop(VoiceId id);
  bool Alive(VoiceId id);       // false once stopped or played to its end
  double Position(VoiceId id);  // seconds into the clip
  void SetVolume(VoiceId id, float volume);
  void SetPaused(VoiceId id, bool paused);

  bool listenerPaused() const { return listenerPaused_; }
  void SetListenerPaused(bool paused);
  float listenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float volume);

  // Ends voices that have played to their end (each frame, and before every question).
  void Reap();

 private:
  struct Voice {
    AudioClipPtr clip;
    float volume = 1;
    bool loop = false;
    bool paused = false;      // by its source
    double played = 0;        // seconds played before the current run
    double runningSince = 0;  // clock reading when the current run began
  };
  static double Now();
  bool Running(const Voice& v) const { return !v.paused && !listenerPaused_; }
  double Elapsed(const Voice& v) const;
  bool Over(const Voice& v) const;
  void Hold(Voice& v, bool wasRunning);  // brings `played` up to date at a pause change
  float Effective(const Voice& v) const;

  std::unique_ptr<AudioBackend> backend_;
  std::map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
  bool listenerPaused_ = false;
  float listenerVolume_ = 1;
};

}  // namespace engine
