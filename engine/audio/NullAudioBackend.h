#pragma once
// A backend without sound that records what played, for tests and machines without a device.
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
 public:
  struct Record {  // one Start, as asked
    VoiceId id = 0;
    std::string clip;
    float volume = 0;
    bool loop = false;
    bool oneShot = false;
    bool paused = false;  // started held (the listener was paused)
  };
  struct Voice {  // a voice sounding now, with its current volume and pause
    VoiceId id = 0;
    std::string clip;
    float volume = 0;
    bool loop = false;
    bool oneShot = false;
    bool paused = false;
  };

  std::string_view name() const override { return "null"; }
  bool Start(VoiceId id, const AudioClipPtr& clip, float volume, bool loop, bool oneShot,
             bool paused) override;
  void Stop(VoiceId id) override;
  void Finish(VoiceId id) override;
  void SetVolume(VoiceId id, float volume) override;
  void SetPaused(VoiceId id, bool paused) override;

  const std::vector<Record>& plays() const { return plays_; }
  const std::vector<Voice>& voices() const { return voices_; }  // in start order
  const Voice* Find(VoiceId id) const;
  int stops() const { return stops_; }
  void ClearPlays() { plays_.clear(); }

 private:
  Voice* FindVoice(VoiceId id);
  void Remove(VoiceId id);

  std::vector<Record> plays_;
  std::vector<Voice> voices_;
  int stops_ = 0;
};

}  // namespace engine
