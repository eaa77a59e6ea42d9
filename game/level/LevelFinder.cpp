#include "game/level/LevelFinder.h"

#include <simdjson.h>

#include <array>

namespace game {
namespace {

using simdjson::dom::array;
using simdjson::dom::element;
using simdjson::dom::object;

// The members of `value` named in `keys`: present[i] says whether key i is there. False when
// `value` is not an object, has a key not in `keys`, or gives one twice (which member would count
// is the full parse's business).
template <size_t N>
bool Members(element value, const std::array<std::string_view, N>& keys, std::array<element, N>& found,
             std::array<bool, N>& present) {
  object members;
  if (value.get_object().get(members)) return false;
  present = {};
  for (auto [key, member] : members) {
    size_t i = 0;
    while (i < N && key != keys[i]) ++i;
    if (i == N || present[i]) return false;
    present[i] = true;
    found[i] = member;
  }
  return true;
}

constexpr std::array<std::string_view, 1> kDocumentKeys{"Sections"};
constexpr std::array<std::string_view, 2> kSectionKeys{"S", "Sets"};
constexpr std::array<std::string_view, 3> kSetKeys{"T", "S", "Levels"};
constexpr std::array<std::string_view, 7> kLevelKeys{"l", "t", "x", "r", "c", "w", "o"};

// An object of `keys` whose members before `listAt` are strings and whose member `listAt` (if
// any, and present) is a list with every item accepted by each(item).
template <size_t N, class Each>
bool Walk(element value, const std::array<std::string_view, N>& keys, size_t listAt, Each&& each,
          std::array<std::string_view, N>* strings = nullptr) {
  std::array<element, N> found;
  std::array<bool, N> present;
  if (!Members(value, keys, found, present)) return false;
  for (size_t i = 0; i < N; ++i) {
    if (!present[i]) continue;
    if (i == listAt) {
      array items;
      if (found[i].get_array().get(items)) return false;
      for (element item : items)
        if (!each(item)) return false;
    } else {
      std::string_view s;
      if (found[i].get_string().get(s)) return false;
      if (strings) (*strings)[i] = s;
    }
  }
  return true;
}

}  // namespace

LevelFinder::LevelFinder() = default;
LevelFinder::~LevelFinder() = default;

LevelFinder::Result LevelFinder::Find(const std::string& text, std::string_view id) {
  Result result;
  if (!parser_) parser_ = std::make_unique<simdjson::dom::parser>();
  const bool padded = text.capacity() - text.size() >= simdjson::SIMDJSON_PADDING;
  element doc;
  if (parser_->parse(text.data(), text.size(), !padded).get(doc)) return result;
  auto none = [](element) { return false; };
  auto level = [&](element lv) {
    std::array<std::string_view, 7> f{};
    if (!Walk(lv, kLevelKeys, kLevelKeys.size(), none, &f)) return false;
    if (!result.record && f[0] == id)
      result.record = Record{std::string(f[0]), std::string(f[1]), std::string(f[2]), std::string(f[3]),
                             std::string(f[4]), std::string(f[5]), std::string(f[6])};
    return true;
  };
  auto set = [&](element s) { return Walk(s, kSetKeys, 2, level); };
  auto section = [&](element s) { return Walk(s, kSectionKeys, 1, set); };
  // The whole text is walked, not only up to the record: a fault after it would make the full
  // parse refuse the resource, and then this answer would differ from the search's.
  result.vouched = Walk(doc, kDocumentKeys, 0, section);
  if (!result.vouched) result.record.reset();
  return result;
}

}  // namespace game
