/*
 * Runs the input through four independent lanes, 32 bytes a step, then folds the lanes in order
 * into one number.
 */
#include "engine/core/Fingerprint.h"

#include <bit>
#include <cstring>

namespace engine {
namespace {

constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
constexpr std::uint64_t kSeeds[4] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull,
                                     0x082EFA98EC4E6C89ull};

std::uint64_t Word(const char* p) {
  std::uint64_t w;
  // Copied because p may not be aligned for a 64-bit read.
  std::memcpy(&w, p, sizeof w);
  if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
  return w;
}

}  // namespace

std::uint64_t Fingerprint(std::string_view bytes) {
  std::uint64_t lanes[4] = {kSeeds[0], kSeeds[1], kSeeds[2], kSeeds[3]};
  auto block = [&](const char* p) {
    for (int j = 0; j < 4; ++j) lanes[j] = (lanes[j] ^ Word(p + 8 * j)) * kMultiplier;
  };
  // 70 bytes give 64 here and leave a 6-byte tail.
  const size_t whole = bytes.size() / 32 * 32;
  for (size_t i = 0; i < whole; i += 32) block(bytes.data() + i);
  if (whole < bytes.size()) {
    char last[32] = {};
    std::memcpy(last, bytes.data() + whole, bytes.size() - whole);
    block(last);
  }
  // Starting from the length separates inputs that pad to the same last block, such as "a" with
  // and without a trailing zero byte.
  std::uint64_t h = bytes.size();
  for (std::uint64_t lane : lanes) {
    h = (h ^ lane) * kMultiplier;
    // Multiplication carries changes only towards higher bits; this brings them back down.
    h ^= h >> 29;
  }
  return h;
}

}  // namespace engine
