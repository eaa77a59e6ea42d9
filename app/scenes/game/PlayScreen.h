#pragma once
// The play screen: the root that the panel switcher turns on and off (UIManager's `play`), with
// the level data, the word check, the board on its own canvas, the spelled-word strip's object,
// the letter wheel, the shuffle button, the swipe area, the swipe input and, last, the start
// that initialises them each time the screen opens.
#include "app/scenes/game/BoosterButtons.h"
#include "engine/core/Object.h"

namespace game {
class Circle;
class DrawLine;
class LevelMessage;
class MapCtrl;
class PlayInitCtrl;
class ShowWord;
class WordManager;
}  // namespace game

namespace app {

struct World;

struct PlayScreen {
  engine::Object* play = nullptr;    // the screen's root
  engine::Object* canvas = nullptr;  // the board's canvas (a root canvas under `play`)
  engine::Object* board = nullptr;   // the board root: its children are the cells
  engine::Object* strip = nullptr;   // the spelled-word strip's object (ShowWord)
  engine::Object* wheel = nullptr;
  engine::Object* randomButton = nullptr;
  game::LevelMessage* levelMessage = nullptr;
  game::WordManager* wordManager = nullptr;
  game::MapCtrl* mapCtrl = nullptr;
  game::ShowWord* showWord = nullptr;
  game::Circle* circle = nullptr;
  game::DrawLine* drawLine = nullptr;
  game::PlayInitCtrl* playInit = nullptr;
  BoosterButtons boosters;  // the hint, hammer and rocket boosters
};

// Builds the play screen as a scene root, active: it opens on the current level.
PlayScreen BuildPlayScreen(const World& world);

}  // namespace app
