#pragma once
// Whether the board and the wheel can show a level record. A record they cannot show (a board
// too small or too large to draw, a word off the board, a word the wheel's letters cannot spell,
// no letters at all) would give an unwinnable or endless level; the lookup skips it as it skips
// a damaged file.
#include <string>
#include <string_view>

namespace game {

class LevelCheck {
 public:
  static constexpr int kMaxSide = 20;  // rows and columns

  // Why the record cannot be shown, or empty when it can. `words` is the raw "w" text; records
  // that are not row,column,word,direction at all are left to the word split, which skips them.
  static std::string Problem(std::string_view letters, std::string_view rows, std::string_view columns,
                             std::string_view words);
};

}  // namespace game
