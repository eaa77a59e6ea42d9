#pragma once
// Finds the first level with an id in one section resource's text, for a start that the level
// index has sent to that resource. simdjson's parser checks the whole text as JSON; the walk then
// checks every record's shape. A text it cannot vouch for (not JSON, another shape, a key given
// twice, a key the level data do not have) is for the caller to search the usual way, so the
// answer never depends on this path. One finder keeps one parser, so its buffers are made once.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace simdjson::dom {
class parser;
}

namespace game {

class LevelFinder {
 public:
  // The seven fields of a level record; a missing key is "".
  struct Record {
    std::string l, t, x, r, c, w, o;
  };
  struct Result {
    bool vouched = false;          // false: search the text another way
    std::optional<Record> record;  // the first level with the id, when there is one
  };

  LevelFinder();
  ~LevelFinder();
  LevelFinder(const LevelFinder&) = delete;
  LevelFinder& operator=(const LevelFinder&) = delete;

  // A text with engine::FileIO::kReadSlack spare bytes of capacity (as FileIO reads it) is
  // parsed where it lies; any other is copied first.
  Result Find(const std::string& text, std::string_view id);

 private:
  std::unique_ptr<simdjson::dom::parser> parser_;
};

}  // namespace game
