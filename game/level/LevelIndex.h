#pragma once
// Which section resource holds each level id, written by the level tool next to the resources
// (level_index.txt), so that a level start reads one resource instead of searching from the
// first. Its answer is the search's: the first record with the id in resource order. The whole
// text is checked when parsed (its format, every resource listed once, the closing count), and a
// resource it points to must have the size recorded for it, so an index left over from other
// data is caught before it is trusted.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class LevelIndex {
 public:
  static constexpr const char* kFileName = "level_index.txt";  // in the resources folder

  // The index in `text` for resources 1..resourceCount, or nullopt with the first fault in
  // `error` ("line 7: ...").
  static std::optional<LevelIndex> Parse(std::string_view text, int resourceCount, std::string& error);

  // The resource (from 1) holding the first level with this id; 0 when no level has it.
  int ResourceOf(int id) const;
  // Whether a resource's text (byte order mark removed) has the size the index was made with.
  bool Fits(int resource, std::string_view text) const;

 private:
  struct Run {  // ids lo..hi, first found in `resource`
    int lo = 0, hi = 0, resource = 0;
  };
  std::vector<std::size_t> sizes_;  // by resource - 1
  std::vector<Run> runs_;           // by lo, not overlapping
};

}  // namespace game
