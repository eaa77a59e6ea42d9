#pragma once
// The panel switcher's screens and pages under the pages canvas, as their builders leave them in
// GameScreens (one builder file each; the switcher's own builder wires them into UIManager).
#include "engine/core/Object.h"

namespace game {
class InGameSettingPanel;
class PlayPanel;
class StartPanel;
class UIManager;
}  // namespace game

namespace app {

struct Pages {
  engine::Object* playPanel = nullptr;  // the play screen's side bars
  engine::Object* leftBar = nullptr;    // where the play screen's left-hand buttons go
  engine::Object* rightBar = nullptr;   // the pause button, and the boosters to come
  engine::Object* pauseButton = nullptr;
  engine::Object* startPanel = nullptr;  // the home screen
  engine::Object* mainSettingPanel = nullptr;
  engine::Object* settingPanel = nullptr;  // the pause page
  engine::Object* exitGamePanel = nullptr;
  // Roots the later pages fill in.
  engine::Object* endPanel = nullptr;
  engine::Object* otherWordsPanel = nullptr;
  engine::Object* shopPanel = nullptr;
  engine::Object* perfectPanel = nullptr;
  engine::Object* timedGiftButton = nullptr;  // the play panel's timed-gift button (gifts fly to it)
  game::UIManager* uiManager = nullptr;
};

}  // namespace app
