#include "game/level/LevelRecordReader.h"

#include <simdjson.h>

#include <array>
#include <string_view>

#include <fmt/format.h>

namespace game {
namespace {

constexpr std::array<std::string_view, 7> kKeys{"l", "t", "x", "r", "c", "w", "o"};
// A record is one object of strings, so its parser needs two levels of nesting (an object or a
// list inside it is then refused as "not a string"), not the default thousand: that buffer alone
// was a new reader's largest allocation. Longer records grow the buffers as simdjson needs.
constexpr size_t kMaxDepth = 2;
constexpr size_t kFirstCapacity = 1024;

}  // namespace

LevelRecordReader::LevelRecordReader() = default;
LevelRecordReader::~LevelRecordReader() = default;

std::optional<LevelRecordReader::Record> LevelRecordReader::Read(const std::string& text, std::size_t begin,
                                                                 std::size_t end, std::string& why) {
  if (begin >= end || end > text.size()) {
    why = fmt::format("bytes {}-{} are not within its {} bytes", begin, end, text.size());
    return std::nullopt;
  }
  if (!parser_) {
    parser_ = std::make_unique<simdjson::dom::parser>();
    if (auto error = parser_->allocate(kFirstCapacity, kMaxDepth)) {
      parser_.reset();
      why = fmt::format("no memory for its parser ({})", simdjson::error_message(error));
      return std::nullopt;
    }
  }
  // The bytes after the span (the rest of the text, then the read's spare capacity) are only
  // read as padding, never taken as part of the record.
  const bool padded = text.capacity() - end >= simdjson::SIMDJSON_PADDING;
  simdjson::dom::element doc;
  if (auto error = parser_->parse(text.data() + begin, end - begin, !padded).get(doc)) {
    why = fmt::format("not one JSON value ({})", simdjson::error_message(error));
    return std::nullopt;
  }
  simdjson::dom::object members;
  if (doc.get_object().get(members)) {
    why = "not an object";
    return std::nullopt;
  }
  std::array<std::string_view, kKeys.size()> fields{};
  std::array<bool, kKeys.size()> present{};
  for (auto [key, member] : members) {
    size_t i = 0;
    while (i < kKeys.size() && key != kKeys[i]) ++i;
    // Which of two members would count is the full parse's business, so a repeat is refused.
    if (i == kKeys.size()) {
      why = fmt::format("it has the key \"{}\", which level records do not have", key);
      return std::nullopt;
    }
    if (present[i]) {
      why = fmt::format("it gives the key \"{}\" twice", key);
      return std::nullopt;
    }
    if (member.get_string().get(fields[i])) {
      why = fmt::format("its \"{}\" is not a string", key);
      return std::nullopt;
    }
    present[i] = true;
  }
  return Record{std::string(fields[0]), std::string(fields[1]), std::string(fields[2]),
                std::string(fields[3]), std::string(fields[4]), std::string(fields[5]),
                std::string(fields[6])};
}

}  // namespace game
