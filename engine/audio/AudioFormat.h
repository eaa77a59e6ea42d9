#pragma once
// Internal to engine/audio: sample conversion between SDL audio formats.
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AudioFormat {
  SDL_AudioFormat format = AUDIO_S16SYS;
  int channels = 2;
  int frequency = 44100;
};

// Converts raw sample bytes from one format to another; the error text on failure.
std::optional<std::vector<std::uint8_t>> ConvertAudio(const std::uint8_t* bytes, size_t length,
                                                      const AudioFormat& from, const AudioFormat& to,
                                                      std::string* error);

}  // namespace engine
