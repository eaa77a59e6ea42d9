#pragma once
// The sound device through SDL_mixer. Every voice gets a mixer channel of its own (there are 64
// to begin with, doubled when all are busy, up to 1024), so dozens of one-shots overlap; a loop
// plays on its channel until stopped. Clips are converted to the device's format once and kept
// while the clip lives.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/MixerLibrary.h"

namespace engine {

class SdlMixerBackend final : public AudioBackend {
 public:
  struct Options {
    int frequency = 44100;
    int channels = 2;  // output channels
    int bufferSamples = 1024;
    int mixChannels = 64;                              // voices at the start
    std::string library = MixerLibrary::kDefaultName;  // opened on the first Open
  };
  static constexpr int kMaxMixChannels = 1024;

  // Opens SDL_mixer's library, then the device; null and the reason in *error when either cannot be
  // opened. One at a time per process.
  static std::unique_ptr<SdlMixerBackend> Open(const Options& options, std::string* error);
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  std::string_view name() const override { return "sdl_mixer"; }
  bool Start(VoiceId id, const AudioClipPtr& clip, float volume, bool loop, bool oneShot,
             bool paused) override;
  void Stop(VoiceId id) override;
  void Finish(VoiceId id) override;
  void SetVolume(VoiceId id, float volume) override;
  void SetPaused(VoiceId id, bool paused) override;

  int mixChannels() const { return mixChannels_; }
  const AudioFormat& deviceFormat() const { return device_; }

 private:
  SdlMixerBackend() = default;
  using Samples = std::shared_ptr<const std::vector<std::uint8_t>>;
  struct Voice {
    int channel = -1;
    Samples samples;  // what the chunk points into
    Mix_Chunk chunk{};
    bool finished = false;
  };
  struct Converted {
    std::weak_ptr<const AudioClip> clip;  // tells a live clip from a new one at the same address
    Samples samples;
  };

  Samples DeviceSamples(const AudioClipPtr& clip);
  int PlayOnFreeChannel(Mix_Chunk* chunk, bool loop);
  Voice* Playing(VoiceId id);  // the voice while its channel is still its own

  const MixerLibrary* mix_ = nullptr;
  AudioFormat device_;
  int mixChannels_ = 0;
  bool warnedFull_ = false;
  std::map<VoiceId, std::unique_ptr<Voice>> voices_;
  std::unordered_map<int, VoiceId> channelVoice_;
  std::unordered_map<const AudioClip*, Converted> converted_;
};

}  // namespace engine
