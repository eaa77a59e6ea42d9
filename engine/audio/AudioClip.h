#pragma once
// AudioClip: a decoded sound, 16-bit interleaved samples at the file's own rate and channel count.
// Clips are shared: sources and playing voices hold them, so a clip outlives its last use.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  // channels 1..8 and frequency > 0, else std::invalid_argument. A partial last frame is dropped.
  AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int frequency);

  // The sound resource <name>.wav or <name>.ogg under the resources folder. Missing: null and one
  // warning; undecodable: null and an error line naming the file.
  static std::shared_ptr<AudioClip> Load(std::string_view name);
  // A WAV file (or OGG, which needs the SDL_mixer device open); named after the file's stem.
  static std::shared_ptr<AudioClip> LoadFile(const std::string& path);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  int samples() const { return static_cast<int>(data_.size() / static_cast<size_t>(channels_)); }  // frames
  float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }  // seconds
  const std::vector<std::int16_t>& data() const { return data_; }

 private:
  std::string name_;
  std::vector<std::int16_t> data_;
  int channels_;
  int frequency_;
};

// The resources loader's name for AudioClip::Load.
inline std::shared_ptr<AudioClip> LoadAudio(std::string_view name) { return AudioClip::Load(name); }

}  // namespace engine
