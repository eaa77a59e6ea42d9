/*
 * Looks up level ids in a sorted table and checks a resource's text against its recorded size and
 * fingerprint. An entry from Find gives byte offsets that hold only for the recorded text, so
 * Differs belongs before they are used. Changing the hash here without the level tool makes the
 * recorded fingerprints stop matching.
 */
#include "game/level/LevelIndex.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include <fmt/format.h>

namespace game {
namespace {

constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
constexpr std::uint64_t kSeeds[4] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull,
                                     0x082EFA98EC4E6C89ull};

// memcpy because p may be unaligned; the swap gives big-endian machines the same value.
std::uint64_t Word(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
  return w;
}

}  // namespace

std::uint64_t LevelIndex::Fingerprint(std::string_view text) {
  std::uint64_t lanes[4] = {kSeeds[0], kSeeds[1], kSeeds[2], kSeeds[3]};
  auto block = [&](const char* p) {
    for (int j = 0; j < 4; ++j) lanes[j] = (lanes[j] ^ Word(p + 8 * j)) * kMultiplier;
  };
  // For 70 bytes whole is 64: two full blocks, then the last 6 bytes padded to 32.
  const size_t whole = text.size() / 32 * 32;
  for (size_t i = 0; i < whole; i += 32) block(text.data() + i);
  if (whole < text.size()) {
    char last[32] = {};
    std::memcpy(last, text.data() + whole, text.size() - whole);
    block(last);
  }
  // Starting from the length separates texts that differ only in trailing zero bytes, which
  // padding would make equal.
  std::uint64_t h = text.size();
  for (std::uint64_t lane : lanes) {
    h = (h ^ lane) * kMultiplier;
    h ^= h >> 29;
  }
  return h;
}

const LevelIndex::Level* LevelIndex::Find(int id) const {
  auto it = std::lower_bound(levels_.begin(), levels_.end(), id,
                             [](const Level& level, int v) { return level.id < v; });
  return it != levels_.end() && it->id == id ? &*it : nullptr;
}

std::string LevelIndex::Differs(int resource, std::string_view text) const {
  if (resource < 1 || resource > static_cast<int>(resources_.size()))
    return fmt::format("the index lists no resource {}", resource);
  // Resources count from 1, the span from 0.
  const Resource& r = resources_[static_cast<size_t>(resource - 1)];
  if (text.size() != r.size)
    return fmt::format("{} bytes, not the {} the index was made from", text.size(), r.size);
  if (const std::uint64_t f = Fingerprint(text); f != r.fingerprint)
    return fmt::format("its fingerprint is {:016x}, not the {:016x} the index was made from", f,
                       r.fingerprint);
  return {};
}

}  // namespace game
