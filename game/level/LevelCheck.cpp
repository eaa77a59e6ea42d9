#include "game/level/LevelCheck.h"

#include <algorithm>
#include <array>
#include <optional>

#include <fmt/format.h>

#include "engine/core/NumberText.h"

namespace game {
namespace {

// Letters are UTF-8 characters, as the wheel counts them. A level start checks its record, so
// this walks the short texts in place instead of building maps and lists.
size_t LetterEnd(std::string_view text, size_t i) {
  size_t next = i + 1;
  while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
  return next;
}

int Occurrences(std::string_view text, std::string_view letter) {
  int n = 0;
  for (size_t i = 0; i < text.size();) {
    const size_t next = LetterEnd(text, i);
    n += text.substr(i, next - i) == letter;
    i = next;
  }
  return n;
}

bool Ascii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; });
}

// The wheel's letters, counted once for all the board words (a table when they are ASCII).
class Wheel {
 public:
  explicit Wheel(std::string_view letters) : letters_(letters), ascii_(Ascii(letters)) {
    if (ascii_)
      for (char c : letters) ++counts_[static_cast<unsigned char>(c)];
  }
  // Whether the word uses no letter more often than the wheel holds it.
  bool CanSpell(std::string_view word) const {
    if (ascii_ && Ascii(word)) {
      std::array<int, 128> used{};
      for (char c : word)
        if (++used[static_cast<unsigned char>(c)] > counts_[static_cast<unsigned char>(c)]) return false;
      return true;
    }
    for (size_t i = 0; i < word.size();) {
      const size_t next = LetterEnd(word, i);
      const std::string_view letter = word.substr(i, next - i);
      if (Occurrences(word.substr(0, i), letter) == 0 &&
          Occurrences(word, letter) > Occurrences(letters_, letter))
        return false;
      i = next;
    }
    return true;
  }

 private:
  std::string_view letters_;
  bool ascii_;
  std::array<int, 128> counts_{};
};

size_t LetterCount(std::string_view word) {
  return static_cast<size_t>(std::count_if(
      word.begin(), word.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Calls each(piece) for the pieces of `text` between separators, while it returns true.
template <class Each>
void ForEachPiece(std::string_view text, char separator, Each&& each) {
  for (size_t start = 0;;) {
    const size_t end = text.find(separator, start);
    if (!each(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)) ||
        end == std::string_view::npos)
      return;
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

  const Wheel wheel(letters);
  int shown = 0;
  std::string problem;
  ForEachPiece(words, '|', [&](std::string_view record) {
    std::array<std::string_view, 4> fields;
    size_t count = 0;
    ForEachPiece(record, ',', [&](std::string_view piece) {
      fields[count++] = piece;
      return count < fields.size();  // a fifth field and after are not read
    });
    const std::optional<int> row = count == 4 ? engine::ParseInteger(fields[0]) : std::nullopt;
    const std::optional<int> column = count == 4 ? engine::ParseInteger(fields[1]) : std::nullopt;
    const std::string_view word = fields[2];
    if (!row || !column || word.empty()) return true;
    const int length = static_cast<int>(LetterCount(word));
    const std::string_view direction = fields[3];
    const int lastRow = *row + (direction == "V" ? length - 1 : 0);
    const int lastColumn = *column + (direction == "H" ? length - 1 : 0);
    if (direction != "H" && direction != "V")
      problem = fmt::format("the board word \"{}\" runs neither across (H) nor down (V)", record);
    else if (*row < 0 || *column < 0 || lastRow >= *rows || lastColumn >= *columns)
      problem = fmt::format("the board word \"{}\" lies outside its {} x {} board", record, *rows, *columns);
    else if (!wheel.CanSpell(word))
      problem =
          fmt::format("the board word \"{}\" cannot be spelled with the wheel letters \"{}\"", word, letters);
    else
      ++shown;
    return problem.empty();
  });
  if (!problem.empty()) return problem;
  if (shown == 0) return "it has no board words";
  return {};
}

}  // namespace game
