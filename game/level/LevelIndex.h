#pragma once
// Where the first record of each level id is in the packaged section resources, compiled into the
// program by the level tool (tools/levels/gen_index.py writes PackagedLevelIndex.cpp), so that a
// first level start reads one resource, and in it only the record's bytes, instead of searching
// from the first. Its answer is the search's: the first record with the id in resource, section,
// set and level order. The tool vouched for every resource's whole text; each one's size and
// fingerprint tell whether the text read now is the one it vouched for.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace game {

class LevelIndex {
 public:
  struct Resource {
    std::uint32_t size = 0;         // of the text without a byte order mark
    std::uint64_t fingerprint = 0;  // Fingerprint() of the same bytes
  };
  struct Level {
    std::int32_t id = 0;
    std::uint16_t resource = 0;  // from 1
    std::uint32_t begin = 0;     // the record object's bytes: [begin, end)
    std::uint32_t end = 0;
  };

  // `levels` ordered by id, one entry per id.
  constexpr LevelIndex(std::span<const Resource> resources, std::span<const Level> levels)
      : resources_(resources), levels_(levels) {}

  // The tables made from the packaged level data.
  static const LevelIndex& Packaged();

  // engine::Fingerprint of a text, which the level tool computes the same way.
  static std::uint64_t Fingerprint(std::string_view text);

  // The entry for this id, or null when the index holds none.
  const Level* Find(int id) const;
  // Empty when resource n's text (byte order mark removed) is the one the index was made from;
  // otherwise what differs, for the log.
  std::string Differs(int resource, std::string_view text) const;

  std::span<const Resource> resources() const { return resources_; }
  std::span<const Level> levels() const { return levels_; }

 private:
  std::span<const Resource> resources_;
  std::span<const Level> levels_;
};

}  // namespace game
