#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

namespace engine {
namespace {

constexpr std::string_view kExtensions[] = {".wav", ".ogg"};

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
  auto clip = FromBytes(name, chunk->abuf, chunk->alen, {format, channels, frequency}, path);
  mix->FreeChunk(chunk);
  return clip;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int frequency)
    : name_(std::move(name)), data_(std::move(samples)), channels_(channels), frequency_(frequency) {
  if (channels < 1 || channels > 8) throw std::invalid_argument("AudioClip: channels must be 1..8");
  if (frequency <= 0) throw std::invalid_argument("AudioClip: frequency must be positive");
  data_.resize(data_.size() - data_.size() % static_cast<size_t>(channels));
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
  return ext == ".wav" ? DecodeWav(name, path) : DecodeWithMixer(name, path);
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view name) {
  const auto path = Resources::ResolvePath(name, kExtensions);
  if (!path) {
    if (Resources::IsSafeName(name)) Resources::ReportMissing(name, kExtensions);
    return nullptr;
  }
  return LoadFile(*path);
}

}  // namespace engine
