/*
 * Looks a level id up by binary search and tells whether a resource's text still matches the one
 * the index was made from, by size and then by fingerprint.
 */
#include "game/level/LevelIndex.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Fingerprint.h"

namespace game {

std::uint64_t LevelIndex::Fingerprint(std::string_view text) { return engine::Fingerprint(text); }

// Needs levels_ in ascending id order; of equal ids it gives the first, and null for an id not
// there.
const LevelIndex::Level* LevelIndex::Find(int id) const {
  auto it = std::lower_bound(levels_.begin(), levels_.end(), id,
                             [](const Level& level, int v) { return level.id < v; });
  return it != levels_.end() && it->id == id ? &*it : nullptr;
}

std::string LevelIndex::Differs(int resource, std::string_view text) const {
  if (resource < 1 || resource > static_cast<int>(resources_.size()))
    return fmt::format("the index lists no resource {}", resource);
  // Resources are numbered from 1: resource 3 is resources_[2].
  const Resource& r = resources_[static_cast<size_t>(resource - 1)];
  if (text.size() != r.size)
    return fmt::format("{} bytes, not the {} the index was made from", text.size(), r.size);
  if (const std::uint64_t f = Fingerprint(text); f != r.fingerprint)
    return fmt::format("its fingerprint is {:016x}, not the {:016x} the index was made from", f,
                       r.fingerprint);
  return {};
}

}  // namespace game
