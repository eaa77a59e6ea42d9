#include "game/level/LevelIndex.h"

#include <algorithm>

#include <fmt/format.h>
#include <zlib.h>

namespace game {

const LevelIndex::Level* LevelIndex::Find(int id) const {
  auto it = std::lower_bound(levels_.begin(), levels_.end(), id,
                             [](const Level& level, int v) { return level.id < v; });
  return it != levels_.end() && it->id == id ? &*it : nullptr;
}

std::string LevelIndex::Differs(int resource, std::string_view text) const {
  if (resource < 1 || resource > static_cast<int>(resources_.size()))
    return fmt::format("the index lists no resource {}", resource);
  const Resource& r = resources_[static_cast<size_t>(resource - 1)];
  if (text.size() != r.size)
    return fmt::format("{} bytes, not the {} the index was made from", text.size(), r.size);
  const auto crc = static_cast<std::uint32_t>(
      crc32_z(crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef*>(text.data()), text.size()));
  if (crc != r.crc)
    return fmt::format("its CRC-32 is {:08x}, not the {:08x} the index was made from", crc, r.crc);
  return {};
}

}  // namespace game
