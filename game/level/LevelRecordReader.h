#pragma once
// Reads the one level record a first start needs, from the bytes the level index names in a
// section resource whose size and fingerprint matched. simdjson parses those bytes alone, so a start
// pays for a document of one record, not for the whole text. Bytes that are not exactly one
// record of the level data's shape (not JSON, something after the object, a key given twice, a
// key the data do not have, a value that is not a string) are refused: the caller then searches
// the usual way, so the answer never depends on this path. One reader keeps one parser.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace simdjson::dom {
class parser;
}

namespace game {

class LevelRecordReader {
 public:
  // The seven fields of a level record; a missing key is "".
  struct Record {
    std::string l, t, x, r, c, w, o;
  };

  LevelRecordReader();
  ~LevelRecordReader();
  LevelRecordReader(const LevelRecordReader&) = delete;
  LevelRecordReader& operator=(const LevelRecordReader&) = delete;

  // The record in text[begin, end), or nullopt with the reason in `why`. The bytes are parsed
  // where they lie when at least 64 readable bytes follow them in the string's capacity (as they
  // do in a text engine::FileIO read); otherwise they are copied first.
  std::optional<Record> Read(const std::string& text, std::size_t begin, std::size_t end, std::string& why);

 private:
  std::unique_ptr<simdjson::dom::parser> parser_;
};

}  // namespace game
