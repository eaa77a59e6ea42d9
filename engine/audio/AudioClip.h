#pragma once
// AudioClip: a sound, 16-bit interleaved samples at the file's own rate and channel count.
// Clips are shared: sources and playing voices hold them, so a clip outlives its last use.
// A plain PCM WAV file is read only as far as its header when loaded (its length is known at
// once) and decoded when its samples are first wanted, so a scene with many sounds starts
// without decoding the ones it does not play yet.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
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
  int samples() const { return frames_; }                                                        // frames
  float length() const { return static_cast<float>(frames_) / static_cast<float>(frequency_); }  // seconds
  // The samples, decoded on the first call for a clip loaded from its header. Empty (with one
  // error naming the file) when the file can no longer be read as it was at load.
  const std::vector<std::int16_t>& data() const;
  // Whether the samples are in memory (always, except for a header-only clip not yet played).
  bool decoded() const;

 private:
  struct Header;
  AudioClip(std::string name, std::string path, const Header& header);
  void Decode() const;

  std::string name_;
  std::string path_;  // the file to decode on first use; empty for a clip made from samples
  int channels_;
  int frequency_;
  int frames_;
  mutable std::once_flag decodeOnce_;
  mutable std::vector<std::int16_t> data_;
  mutable std::atomic<bool> decodedFile_{false};
};

// The resources loader's name for AudioClip::Load.
inline std::shared_ptr<AudioClip> LoadAudio(std::string_view name) { return AudioClip::Load(name); }

}  // namespace engine
