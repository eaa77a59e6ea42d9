#pragma once
// The crossword board: one cell per grid position of the current level, named row then column
// ("21" is row 2, column 1), laid out by the grid and then cut down to the cells that words use.
// Whether a cell's letter is shown is read from the cell itself (IsLetterShown); the board keeps
// no other state. Also answers the boosters: reveal a random hidden letter, and switch the hint
// and hammer buttons off once nothing is hidden.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/level/LevelMessage.h"

namespace game {

class MapCtrl : public engine::Component {
 public:
  static constexpr float kLayoutDelay = 0.05f;  // lets the grid place the cells first
  static constexpr float kPopDuration = 0.3f;
  static constexpr float kPopStartScale = 0.7f;
  static constexpr float kBoardWidth = 950.0f;  // cells of 4 or more columns share this width
  static constexpr float kCellGap = 10.0f;
  // The shape of a cell as its template (app/prefabs/BoardCell) builds it: that many children of
  // its own, the letter among them; a found word's letters join after them.
  static constexpr int kCellChildren = 3;
  static constexpr int kLetterChild = 2;

  // One grid position of the current board; the entry stays after its cell is removed.
  struct Letter {
    engine::Vector2 coordinate{0, 0};  // x: row, y: column
    engine::Ref<engine::Object> img;   // the cell made for this position
  };

  int totalRow = 0;
  int totalColumn = 0;
  engine::Template square;  // scene value: the cell template
  engine::Ref<engine::Button> lampButton;
  engine::Ref<engine::Button> hammerButton;
  std::vector<Letter> letters;

  // Builds the board for the current level (LevelMessage::Instance).
  void Init();
  // Reveals one hidden letter at random; switches both boosters off when none is left.
  void ShowRandomLetter();
  // Switches both boosters off when no letter is hidden; never switches them on.
  void FindUnshowedLetter();

  // A cell's letter is shown once a found word's letter was moved in (more than kCellChildren
  // children) or its own letter (child kLetterChild) was switched on.
  static bool IsLetterShown(const engine::Object& cell);
  // The cell name of a grid position: row then column in decimal, no separator.
  static std::string CellName(int row, int column);
  // The grid position (x: row, y: column) of letter i of a word record: down the column for "V",
  // along the row for "H"; none for any other direction.
  static std::optional<engine::Vector2> LetterCoordinate(const LevelMessage::WordInfo& info, int letter);
  // The cells of a word record's letters, in letter order (null where the board has no cell). A
  // record whose direction is neither "H" nor "V" has no cells: an empty list, and a logged error.
  // The one way the board, the strip and the boosters find a word's cells.
  std::vector<engine::Object*> WordCells(const LevelMessage::WordInfo& info) const;
  // The grid's cell side for a number of columns; none (the scene's size stays) below 4.
  static float CellSizeFor(int columns);

  // Draws the cell after every cell whose letter is hidden and before those whose letter is shown
  // (a shown cell is just drawn last): grown, it covers hidden neighbours, never a shown letter.
  void DrawUnderShownCells(engine::Object& cell);

  // Hidden letters over all cells of the board that carry a letter.
  int CountUnshowedLetters() const;
  // Whether a cell holds a word's letter. Until the grid is cut down (the first 0.05 s) the board
  // also holds the cells about to be removed; those carry none.
  bool CarriesLetter(const engine::Object& cell) const;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void DisableLayoutGroup();
  void ShowMap();
  const Letter* FindMap(engine::Vector2 coordinate) const;
  void SwitchBoostersOff();

  engine::Ref<engine::GridLayoutGroup> _layoutGroup;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  bool laidOut_ = false;  // the grid was cut down to the word cells
};

}  // namespace game
