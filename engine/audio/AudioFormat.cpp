/*
 * Converts a whole buffer of raw samples through a temporary SDL audio stream: all input is put
 * in, the stream is flushed, and the output is then read in one go. The stream is freed on every
 * return path.
 */
#include "engine/audio/AudioFormat.h"

#include <memory>

namespace engine {

std::optional<std::vector<std::uint8_t>> ConvertAudio(const std::uint8_t* bytes, size_t length,
                                                      const AudioFormat& from, const AudioFormat& to,
                                                      std::string* error) {
  // Equal formats need no stream, so the bytes are simply copied.
  if (from.format == to.format && from.channels == to.channels && from.frequency == to.frequency)
    return std::vector<std::uint8_t>(bytes, bytes + length);
  std::unique_ptr<SDL_AudioStream, decltype(&SDL_FreeAudioStream)> stream(
      SDL_NewAudioStream(from.format, static_cast<Uint8>(from.channels), from.frequency, to.format,
                         static_cast<Uint8>(to.channels), to.frequency),
      &SDL_FreeAudioStream);
  // Must run straight after the failing call, while SDL_GetError still holds its message.
  auto fail = [&]() -> std::optional<std::vector<std::uint8_t>> {
    if (error) *error = SDL_GetError();
    return std::nullopt;
  };
  if (!stream) return fail();
  // Fed in pieces: the stream takes an int length.
  constexpr size_t kPiece = 1 << 20;
  for (size_t at = 0; at < length; at += kPiece) {
    const size_t n = std::min(kPiece, length - at);
    if (SDL_AudioStreamPut(stream.get(), bytes + at, static_cast<int>(n)) != 0) return fail();
  }
  // Marks the end of input; without it the stream could hold back the last samples and the
  // available count would fall short.
  if (SDL_AudioStreamFlush(stream.get()) != 0) return fail();
  std::vector<std::uint8_t> out(static_cast<size_t>(SDL_AudioStreamAvailable(stream.get())));
  if (!out.empty()) {
    const int got = SDL_AudioStreamGet(stream.get(), out.data(), static_cast<int>(out.size()));
    if (got < 0) return fail();
    out.resize(static_cast<size_t>(got));
  }
  return out;
}

}  // namespace engine
