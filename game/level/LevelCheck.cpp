#include "game/level/LevelCheck.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "engine/core/NumberText.h"

namespace game {
namespace {

// Letters are UTF-8 characters, as the wheel counts them.
std::map<std::string_view, int> CountLetters(std::string_view text) {
  std::map<std::string_view, int> counts;
  for (size_t i = 0; i < text.size();) {
    size_t next = i + 1;
    while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
    ++counts[text.substr(i, next - i)];
    i = next;
  }
  return counts;
}

size_t LetterCount(std::string_view word) {
  return static_cast<size_t>(std::count_if(
      word.begin(), word.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (size_t start = 0;;) {
    const size_t end = text.find(separator, start);
    pieces.push_back(
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}

}  // namespace

std::string LevelCheck::Problem(std::string_view letters, std::string_view rowText,
                                std::string_view columnText, std::string_view words) {
  if (letters.empty()) return "it has no wheel letters";
  const std::optional<int> rows = engine::ParseInteger(rowText);
  const std::optional<int> columns = engine::ParseInteger(columnText);
  auto inRange = [](const std::optional<int>& side) { return side && *side >= 1 && *side <= kMaxSide; };
  if (!inRange(rows) || !inRange(columns))
    return fmt::format("its board of \"{}\" rows and \"{}\" columns is not 1 to {} each way", rowText,
                       columnText, kMaxSide);
  // Cell names are the row and the column written one after the other: "111" would be both 1,11
  // and 11,1 on a board this large.
  if (*rows >= 12 && *columns >= 11)
    return fmt::format("its board of {} rows and {} columns is too large to name every cell", *rows,
                       *columns);

  const std::map<std::string_view, int> wheel = CountLetters(letters);
  int shown = 0;
  for (std::string_view record : Split(words, '|')) {
    const std::vector<std::string_view> fields = Split(record, ',');
    if (fields.size() < 4) continue;
    const std::optional<int> row = engine::ParseInteger(fields[0]);
    const std::optional<int> column = engine::ParseInteger(fields[1]);
    const std::string_view word = fields[2];
    if (!row || !column || word.empty()) continue;
    const int length = static_cast<int>(LetterCount(word));
    const std::string_view direction = fields[3];
    if (direction != "H" && direction != "V")
      return fmt::format("the board word \"{}\" runs neither across (H) nor down (V)", record);
    const int lastRow = *row + (direction == "V" ? length - 1 : 0);
    const int lastColumn = *column + (direction == "H" ? length - 1 : 0);
    if (*row < 0 || *column < 0 || lastRow >= *rows || lastColumn >= *columns)
      return fmt::format("the board word \"{}\" lies outside its {} x {} board", record, *rows, *columns);
    for (const auto& [letter, count] : CountLetters(word)) {
      const auto have = wheel.find(letter);
      if (have == wheel.end() || have->second < count)
        return fmt::format("the board word \"{}\" cannot be spelled with the wheel letters \"{}\"", word,
                           letters);
    }
    ++shown;
  }
  if (shown == 0) return "it has no board words";
  return {};
}

}  // namespace game
