/*
 * Turns sound files into clips of 16-bit samples, now or on first use. Load resolves a name to a
 * path and hands it to LoadFile, which sends anything but .wav through SDL_mixer, keeps only the
 * header of a plain PCM WAV file and decodes other WAV files at once. A header-only clip remembers
 * its path; its first data() call runs Decode, which accepts the file only if it still matches the
 * header. Load failures come back as null, with the reason logged where a file was tried.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <atomic>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

namespace engine {
namespace {

constexpr std::string_view kExtensions[] = {".wav", ".ogg"};

// Changes only the sample type: the target repeats the source's channels and rate, so frame counts
// survive and can be compared with a header's. For example, 1000 bytes of 8-bit mono become 2000
// bytes, which is 1000 samples. `path` serves only the error text.
std::shared_ptr<AudioClip> FromBytes(const std::string& name, const std::uint8_t* bytes, size_t length,
                                     const AudioFormat& format, const std::string& path) {
  std::string error;
  const AudioFormat s16{AUDIO_S16SYS, format.channels, format.frequency};
  auto converted = ConvertAudio(bytes, length, format, s16, &error);
  if (!converted) {
    Log::Errorf("Sound '{}' cannot be converted: {}.", path, error);
    return nullptr;
  }
  std::vector<std::int16_t> samples(converted->size() / sizeof(std::int16_t));
  std::memcpy(samples.data(), converted->data(), samples.size() * sizeof(std::int16_t));
  return std::make_shared<AudioClip>(name, std::move(samples), format.channels, format.frequency);
}

std::shared_ptr<AudioClip> DecodeWav(const std::string& name, const std::string& path) {
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &spec, &buffer, &length)) {
    Log::Errorf("Sound '{}' cannot be read as WAV: {}.", path, SDL_GetError());
    return nullptr;
  }
  // The AudioClip constructor throws on these values, so they are turned away first, and the SDL
  // buffer is freed before leaving.
  if (spec.channels < 1 || spec.channels > 8 || spec.freq <= 0) {
    SDL_FreeWAV(buffer);
    Log::Errorf("Sound '{}' has an unusable format ({} channels at {} Hz).", path, spec.channels, spec.freq);
    return nullptr;
  }
  auto clip = FromBytes(name, buffer, length, {spec.format, spec.channels, spec.freq}, path);
  SDL_FreeWAV(buffer);
  return clip;
}

// SDL_mixer decodes OGG only into the format of its open device.
std::shared_ptr<AudioClip> DecodeWithMixer(const std::string& name, const std::string& path) {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  const MixerLibrary* mix = MixerLibrary::Loaded();  // no library open: no device either
  if (!mix || mix->QuerySpec(&frequency, &format, &channels) == 0) {
    Log::Errorf("Sound '{}' is not WAV and cannot be decoded while the sound device is closed; use WAV.",
                path);
    return nullptr;
  }
  Mix_Chunk* chunk = mix->LoadWAV(path.c_str());
  if (!chunk) {
    Log::Errorf("Sound '{}' cannot be decoded: {}.", path, SDL_GetError());
    return nullptr;
  }
  // The chunk holds the device's format, so the clip reports the device's rate and channel count,
  // which may differ from the file's.
  auto clip = FromBytes(name, chunk->abuf, chunk->alen, {format, channels, frequency}, path);
  mix->FreeChunk(chunk);
  return clip;
}

// What a plain PCM WAV file's header says, read without its samples; nullopt for anything else
// (compressed or float samples, odd chunks, a data chunk longer than the file), which is decoded
// at load as before.
struct WavHeader {
  int channels = 0, frequency = 0, frames = 0;
};

// Reads a little-endian number from its top byte down: 44 AC 00 00 gives 0xAC44, or 44100. The
// unsigned cast keeps bytes from 0x80 up from sign-extending into the higher bits.
std::uint32_t Le(const char* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(p[i]);
  return v;
}

std::optional<WavHeader> ReadWavHeader(const std::string& path) {
  // Opened at the end so that tellg gives the file's size, against which chunk lengths are
  // checked.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const auto fileSize = static_cast<std::uint64_t>(in.tellg());
  in.seekg(0);
  char riff[12];
  if (!in.read(riff, sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0)
    return std::nullopt;
  std::optional<WavHeader> header;
  int bits = 0;
  for (std::uint64_t at = 12; at + 8 <= fileSize;) {
    char chunk[8];
    in.seekg(static_cast<std::streamoff>(at));
    if (!in.read(chunk, sizeof chunk)) return std::nullopt;
    const std::uint32_t size = Le(chunk + 4, 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      char fmt[16];
      if (size < sizeof fmt || !in.read(fmt, sizeof fmt)) return std::nullopt;
      bits = static_cast<int>(Le(fmt + 14, 2));
      if (Le(fmt, 2) != 1 || (bits != 8 && bits != 16)) return std::nullopt;  // plain PCM only
      header = WavHeader{static_cast<int>(Le(fmt + 2, 2)), static_cast<int>(Le(fmt + 4, 4)), 0};
      if (header->channels < 1 || header->channels > 8 || header->frequency <= 0) return std::nullopt;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // Without an earlier "fmt " chunk the size of a frame is unknown, so the frames cannot be
      // counted.
      if (!header || at + 8 + size > fileSize) return std::nullopt;
      // Bytes divided by bytes per frame: 176400 bytes of 16-bit stereo are 176400 / (2 * 16 / 8)
      // = 44100 frames. The divisor is at least 1, since a header is kept only with one or more
      // channels and 8 or 16 bits. Decode must later arrive at this same count.
      header->frames = static_cast<int>(size / static_cast<std::uint32_t>(header->channels * bits / 8));
      return header;
    }
    at += 8 + size + (size & 1);  // chunks are padded to an even length
  }
  return std::nullopt;
}

}  // namespace

struct AudioClip::Header {
  int channels = 0, frequency = 0, frames = 0;
};

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int frequency)
    : name_(std::move(name)),
      channels_(channels),
      frequency_(frequency),
      frames_(0),
      data_(std::move(samples)) {
  if (channels < 1 || channels > 8) throw std::invalid_argument("AudioClip: channels must be 1..8");
  if (frequency <= 0) throw std::invalid_argument("AudioClip: frequency must be positive");
  // Leaves whole frames only: 7 stereo samples become 6, so frames_ is 3. The channel check has to
  // come first, as zero would be a division by zero.
  data_.resize(data_.size() - data_.size() % static_cast<size_t>(channels));
  frames_ = static_cast<int>(data_.size() / static_cast<size_t>(channels));
  // Spends the flag, so that data() does not run Decode on the empty path and log an error.
  std::call_once(decodeOnce_, [] {});  // nothing to decode
}

// Checks nothing itself: the values must already have passed ReadWavHeader's limits.
AudioClip::AudioClip(std::string name, std::string path, const Header& header)
    : name_(std::move(name)),
      path_(std::move(path)),
      channels_(header.channels),
      frequency_(header.frequency),
      frames_(header.frames) {}

// Callers on several threads wait for the one decode and then share its result. A failed decode
// also spends the flag, so the file is not tried again and the samples stay empty.
const std::vector<std::int16_t>& AudioClip::data() const {
  std::call_once(decodeOnce_, [this] { Decode(); });
  return data_;
}

bool AudioClip::decoded() const { return path_.empty() || decodedFile_.load(); }

void AudioClip::Decode() const {
  // One line says why when it cannot: the file is gone, damaged or not what it was at load.
  std::shared_ptr<AudioClip> clip = DecodeWav(name_, path_);
  // samples() and length() have been answering from the header since load, so samples that
  // disagree with it are discarded.
  if (clip && (clip->channels_ != channels_ || clip->frequency_ != frequency_ || clip->frames_ != frames_)) {
    Log::Errorf(
        "Sound '{}' has changed since it was loaded ({} frames of {} channels at {} Hz, now {} of {} at {}); "
        "it plays as silence.",
        path_, frames_, channels_, frequency_, clip->frames_, clip->channels_, clip->frequency_);
    clip.reset();
  }
  if (clip) data_ = std::move(clip->data_);
  // Set after data_ is in place, and on failure too: decoded() then means the attempt is over.
  decodedFile_.store(true);
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& path) {
  const std::filesystem::path p(path);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(p, ec)) {
    Log::Errorf("Sound '{}' not found.", path);
    return nullptr;
  }
  const std::string name = p.stem().string();
  std::string ext = p.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext != ".wav") return DecodeWithMixer(name, path);
  // No header here is not an error: DecodeWav below takes the file and logs if it fails too. Plain
  // `new` is used because make_shared cannot reach the private constructor.
  if (std::optional<WavHeader> h = ReadWavHeader(path))
    return std::shared_ptr<AudioClip>(
        new AudioClip(name, path, Header{h->channels, h->frequency, h->frames}));
  return DecodeWav(name, path);
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view name) {
  const auto path = Resources::ResolvePath(name, kExtensions);
  if (!path) {
    // A name that IsSafeName refuses gives null without being reported as missing.
    if (Resources::IsSafeName(name)) Resources::ReportMissing(name, kExtensions);
    return nullptr;
  }
  return LoadFile(*path);
}

}  // namespace engine
