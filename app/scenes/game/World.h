#pragma once
// The game scene's world: the main camera, the event system, the theme (with its colours), the
// themed background picture behind everything and the level manager.
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

namespace game {
class LevelManager;
class ThemeMessage;
}  // namespace game

namespace app {

struct World {
  engine::Camera* camera = nullptr;
  game::ThemeMessage* theme = nullptr;
  engine::Object* background = nullptr;
  game::LevelManager* levelManager = nullptr;
};

// Makes the objects as scene roots, in this order (later objects rely on the earlier ones
// being awake).
World BuildWorld();

}  // namespace app
