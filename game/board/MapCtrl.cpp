/*
 * Builds a level's letter board and answers which letters are still hidden. Init creates a full
 * grid of cells and lets the layout group place them; after a delay, DisableLayoutGroup freezes
 * the positions, removes the cells no word uses and fades the rest in. Boosters can act before or
 * after that cut, so the hidden-letter checks depend on laidOut_. OnDisable cancels a pending cut
 * and clears the board for the next Init.
 */
#include "game/board/MapCtrl.h"

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/level/LevelMessage.h"
#include "game/wheel/SplitLetters.h"

namespace game {
bool MapCtrl::IsLetterShown(const engine::Object& cell) {
  return cell.childCount() > kCellChildren ||
         (cell.childCount() > kLetterChild && cell.GetChild(kLetterChild).activeSelf());
}

std::string MapCtrl::CellName(int row, int column) { return std::to_string(row) + std::to_string(column); }

// The x of a coordinate is the row and y the column. From row 2, column 1, letter 3 is at (5, 1)
// for "V" and at (2, 4) for "H".
std::optional<engine::Vector2> MapCtrl::LetterCoordinate(const LevelMessage::WordInfo& info, int letter) {
  const auto row = static_cast<float>(info.startRow), column = static_cast<float>(info.startColumn);
  if (info.direction == "V") return engine::Vector2(row + static_cast<float>(letter), column);
  if (info.direction == "H") return engine::Vector2(row, column + static_cast<float>(letter));
  return std::nullopt;
}

// Returns one entry per letter, null where the grid has no cell, or an empty list for a bad
// direction. Callers can therefore index the word's letters and this list together.
std::vector<engine::Object*> MapCtrl::WordCells(const LevelMessage::WordInfo& info) const {
  const int n = static_cast<int>(SplitLetters(info.word).size());
  std::vector<engine::Object*> cells;
  for (int i = 0; i < n; ++i) {
    const std::optional<engine::Vector2> at = LetterCoordinate(info, i);
    if (!at) {
      engine::Log::Errorf(
          "Board word \"{}\" at row {}, column {} has the direction \"{}\", not \"H\" or \"V\"; skipped.",
          info.word, info.startRow, info.startColumn, info.direction);
      return {};
    }
    // A cell outside the grid is a fault of the level data: that letter has no cell.
    const Letter* letter = FindMap(*at);
    cells.push_back(letter ? letter->img.Get() : nullptr);
  }
  return cells;
}

float MapCtrl::CellSizeFor(int columns) {
  // Init leaves the layout group's own cell size in place for such narrow boards.
  if (columns < 4) return 0;
  return kBoardWidth / static_cast<float>(columns) - kCellGap;
}

void MapCtrl::Awake() {
  _layoutGroup = GetComponent<engine::GridLayoutGroup>();
  _canvasGroup = GetComponent<engine::CanvasGroup>();
}

void MapCtrl::Init() {
  if (lampButton) lampButton->interactable = true;
  LevelMessage* level = LevelMessage::Instance.Get();
  totalRow = level ? level->row : 0;
  totalColumn = level ? level->column : 0;

  // Until the cut, the grid also holds blank cells, so CarriesLetter must look cells up in the
  // words.
  laidOut_ = false;
  _layoutGroup = GetComponent<engine::GridLayoutGroup>();
  if (_layoutGroup) {
    _layoutGroup->SetEnabled(true);
    _layoutGroup->constraintCount = totalRow;
  }
  for (int r = 0; r < totalRow; ++r)
    for (int c = 0; c < totalColumn; ++c) {
      if (!square) continue;
      engine::Object& cell = engine::Instantiate(square, &gameObject());
      cell.SetName(CellName(r, c));
      letters.push_back({{static_cast<float>(r), static_cast<float>(c)}, cell});
    }
  // The layout group needs time to place the full grid before cells are removed.
  Invoke(&MapCtrl::DisableLayoutGroup, kLayoutDelay);
  if (_layoutGroup && totalColumn >= 4) {
    const float side = CellSizeFor(totalColumn);
    _layoutGroup->cellSize = {side, side};
  }
}

void MapCtrl::DisableLayoutGroup() {
  // Switched off before any cell goes, or the group would move the remaining cells into the gaps.
  if (_layoutGroup) _layoutGroup->SetEnabled(false);
  engine::Object& root = gameObject();
  // Hides every cell so that ShowMap can mark the used ones by activating them; what is still
  // inactive afterwards is blank. The letter child's own active flag is not changed by this.
  for (int i = 0; i < root.childCount(); ++i) root.GetChild(i).SetActive(false);
  ShowMap();
  // Runs backwards because each immediate destroy shifts the indexes of the cells after it.
  for (int i = root.childCount() - 1; i >= 0; --i) {
    engine::Object& cell = root.GetChild(i);
    if (!cell.activeSelf()) engine::Object::DestroyImmediate(&cell);
  }
  laidOut_ = true;
  for (int i = 0; i < root.childCount(); ++i) {
    engine::Transform& cell = root.GetChild(i).transform();
    cell.SetLocalScale({kPopStartScale, kPopStartScale, kPopStartScale});
    engine::Tweens::Scale(cell, 1.0f, kPopDuration);
  }
  if (engine::CanvasGroup* group = _canvasGroup.Get()) {
    group->alpha = 0;
    // The callback holds a Ref and tests it on each step, so it does not write to a group that is
    // gone.
    engine::Ref<engine::CanvasGroup> target = group;
    engine::Tweens::Float(0, 1, kPopDuration, [target](float alpha) {
      if (target) target->alpha = alpha;
    }).SetTarget(*group);
  }
}

void MapCtrl::ShowMap() {
  LevelMessage* level = LevelMessage::Instance.Get();
  if (!level) return;
  for (const LevelMessage::WordInfo& info : level->wordInfos) {
    const std::vector<std::string> characters = SplitLetters(info.word);
    const std::vector<engine::Object*> cells = WordCells(info);
    for (size_t k = 0; k < cells.size(); ++k) {
      engine::Object* cell = cells[k];
      if (!cell) continue;
      cell->SetActive(true);
      if (cell->childCount() <= kLetterChild) continue;
      engine::Object& text = cell->GetChild(kLetterChild);
      if (auto* label = text.GetComponent<engine::Text>()) label->text = characters[k];
      // A letter a booster revealed before the cut keeps its size.
      if (!text.activeSelf()) text.transform().SetLocalScale({0, 0, 0});
    }
  }
}

const MapCtrl::Letter* MapCtrl::FindMap(engine::Vector2 coordinate) const {
  for (const Letter& letter : letters) {
    const engine::Vector2 d = letter.coordinate - coordinate;
    // Compares squared distance, so the tolerance is 0.00001. Neighbouring cells are 1 apart and
    // cannot be confused.
    if (glm::dot(d, d) < 1e-10f) return &letter;
  }
  return nullptr;
}

// Counts cells, not word letters, so a cell shared by two crossing words counts once.
int MapCtrl::CountUnshowedLetters() const {
  int hidden = 0;
  const engine::Object& root = gameObject();
  for (int i = 0; i < root.childCount(); ++i)
    if (const engine::Object& cell = root.GetChild(i); !IsLetterShown(cell) && CarriesLetter(cell)) ++hidden;
  return hidden;
}

bool MapCtrl::CarriesLetter(const engine::Object& cell) const {
  if (laidOut_) return true;
  const LevelMessage* level = LevelMessage::Instance.Get();
  if (!level) return false;
  for (const LevelMessage::WordInfo& info : level->wordInfos)
    for (const engine::Object* wordCell : WordCells(info))
      if (wordCell == &cell) return true;
  return false;
}

// Puts the cell above the other hidden cells but below the shown ones. With A and C shown, B and D
// hidden, the order A B C D becomes D B A C when B is passed.
void MapCtrl::DrawUnderShownCells(engine::Object& cell) {
  engine::Object& root = gameObject();
  if (cell.parent() != &root) return;
  cell.transform().SetAsLastSibling();
  if (IsLetterShown(cell)) return;
  // Collected first, because moving siblings while walking them by index would skip some.
  std::vector<engine::Object*> shown;
  for (int i = 0; i < root.childCount(); ++i)
    if (engine::Object& other = root.GetChild(i); &other != &cell && IsLetterShown(other))
      shown.push_back(&other);
  for (engine::Object* other : shown) other->transform().SetAsLastSibling();
}

void MapCtrl::SwitchBoostersOff() {
  if (lampButton) lampButton->interactable = false;
  if (hammerButton) hammerButton->interactable = false;
}

void MapCtrl::FindUnshowedLetter() {
  if (CountUnshowedLetters() == 0) SwitchBoostersOff();
}

void MapCtrl::ShowRandomLetter() {
  engine::Object& root = gameObject();
  // Draws cells at random until one is a hidden letter. A miss checks that a hidden letter
  // remains, so a fully shown board ends the loop.
  for (;;) {
    // No cells at all would leave nothing to pick from.
    if (root.childCount() == 0) {
      SwitchBoostersOff();
      return;
    }
    engine::Object& cell = root.GetChild(engine::Random::Range(0, root.childCount()));
    if (!IsLetterShown(cell) && CarriesLetter(cell)) {
      if (cell.childCount() > kLetterChild) cell.GetChild(kLetterChild).SetActive(true);
      // Counted after the reveal, so showing the last letter also turns the booster buttons off.
      if (CountUnshowedLetters() == 0) SwitchBoostersOff();
      return;
    }
    if (CountUnshowedLetters() == 0) {
      SwitchBoostersOff();
      return;
    }
  }
}

void MapCtrl::OnDisable() {
  // A board closed within the layout delay must not be cut down later from an empty list.
  CancelInvoke(&MapCtrl::DisableLayoutGroup);
  engine::Object& root = gameObject();
  for (int i = root.childCount() - 1; i >= 0; --i) engine::Object::DestroyImmediate(&root.GetChild(i));
  // Init appends to this list and FindMap returns the first match, so old entries would hide the
  // new board's cells.
  letters.clear();
  // Keeps the next board invisible until its own fade-in.
  if (_canvasGroup) _canvasGroup->alpha = 0;
}

}  // namespace game
