#pragma once
// Shared by the board tests: a fresh engine with an overlay canvas, the level content set by hand
// (no level files), and the board root as the play screen builds it, with the real cell template.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/prefabs/BoardCell.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/board/MapCtrl.h"
#include "game/events/MyEventCenter.h"
#include "game/level/LevelMessage.h"

namespace game::boardtest {

using Word = LevelMessage::WordInfo;
using Names = std::vector<std::string>;

class BoardTest : public ::testing::Test {
 protected:
  static constexpr float kSceneCellSize = 200;

  BoardTest() {
    engine::Prefs::Close();
    engine::Random::InitState(7);
    engine::BuildScope scope;
    engine::Object& canvasObject = engine::Object::CreateUI("Canvas", nullptr);
    canvasObject.AddComponent<engine::Canvas>();
    level = &engine::Object::Create("LevelMessage").AddComponent<LevelMessage>();

    board = &engine::Object::CreateUI("Board", &canvasObject);
    board->rectTransform()->SetSizeDelta({950, 760});
    grid = &board->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {kSceneCellSize, kSceneCellSize};
    grid->spacing = {MapCtrl::kCellGap, MapCtrl::kCellGap};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
    grid->childAlignment = engine::TextAnchor::MiddleCenter;
    group = &board->AddComponent<engine::CanvasGroup>();
    map = &board->AddComponent<MapCtrl>();
    map->square = &app::BuildBoardCell;
    lamp = &engine::Object::CreateUI("Lamp", &canvasObject).AddComponent<engine::Button>();
    hammer = &engine::Object::CreateUI("Hammer", &canvasObject).AddComponent<engine::Button>();
    map->lampButton = lamp;
    map->hammerButton = hammer;
  }

  void SetLevel(int rows, int columns, std::vector<Word> words) {
    level->row = rows;
    level->column = columns;
    level->wordInfos = std::move(words);
  }
  // Builds the board and lets the layout delay pass, as a play screen start does.
  void Build(int rows, int columns, std::vector<Word> words) {
    SetLevel(rows, columns, std::move(words));
    map->Init();
    Seconds(0.1f);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0f / 60.0f);
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

  Names CellNames() const {
    Names out;
    for (int i = 0; i < board->childCount(); ++i) out.push_back(board->GetChild(i).name());
    return out;
  }
  engine::Object& Cell(const std::string& name) const {
    engine::Object* cell = board->FindChild(name);
    if (!cell) throw std::runtime_error("no cell " + name);
    return *cell;
  }
  static engine::Object& Letter(engine::Object& cell) { return cell.GetChild(MapCtrl::kLetterChild); }
  // A found word's letter moved into the cell (the strip's flight does this).
  static void MoveFoundLetterInto(engine::Object& cell) { engine::Object::CreateUI("Found", &cell); }

  engine::Engine engine;
  LevelMessage* level = nullptr;
  engine::Object* board = nullptr;
  engine::GridLayoutGroup* grid = nullptr;
  engine::CanvasGroup* group = nullptr;
  MapCtrl* map = nullptr;
  engine::Button* lamp = nullptr;
  engine::Button* hammer = nullptr;
};

// The level-1 lesson: DOG down column 1, GOD along row 1, crossing in cell "11".
inline std::vector<Word> DogGod() { return {{0, 1, "DOG", "V", false}, {1, 0, "GOD", "H", false}}; }

}  // namespace game::boardtest
