#include "app/scenes/game/World.h"

#include <vector>

#include "app/DrawOrder.h"
#include "app/scenes/game/BarBackground.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "game/level/LevelManager.h"
#include "game/theme/BackgroundCtrl.h"
#include "game/theme/ThemeMessage.h"

namespace app {
namespace {

using engine::Color;

constexpr float kCameraSize = 9.6f;  // 100 design pixels per world unit
constexpr float kCameraDepth = -10;
constexpr Color kCameraBackground = Color::FromRgb(0x1E2A3A);
// Levels in the packaged data (tools/README.md); the data index wraps at this count.
constexpr int kTotalLevelCount = 2000;

// Letters, lines and tiles, one per theme in turn: strong enough for white letters on them.
const std::vector<Color>& ThemeColors() {
  static const std::vector<Color> colors = {
      Color::FromRgb(0xE8663D),  // terracotta
      Color::FromRgb(0x2E86DE),  // blue
      Color::FromRgb(0x8E44AD),  // purple
      Color::FromRgb(0x1E9E5A),  // green
      Color::FromRgb(0xD63F6F),  // raspberry
      Color::FromRgb(0x138D90),  // teal
      Color::FromRgb(0xC97A05),  // amber (deep enough for white letters)
      Color::FromRgb(0x3B5BDB),  // indigo
  };
  return colors;
}

}  // namespace

World BuildWorld() {
  World world;
  engine::Object& cameraObject = engine::Object::Create("Main Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.transform().SetPosition({0, 0, kCameraDepth});
  world.camera = &cameraObject.AddComponent<engine::Camera>();
  world.camera->orthographicSize = kCameraSize;
  world.camera->backgroundColor = kCameraBackground;

  engine::Object::Create("EventSystem").AddComponent<engine::EventSystem>();

  engine::Object& themeObject = engine::Object::Create("ThemeMessage");
  world.theme = &themeObject.AddComponent<game::ThemeMessage>();
  world.theme->themeColors = ThemeColors();

  world.background = &engine::Object::Create("Background");
  world.background->AddComponent<engine::SpriteRenderer>().sortingOrder = draw_order::kBackground;
  world.background->AddComponent<game::BackgroundCtrl>();
  world.background->AddComponent<BarBackground>();

  engine::Object& levelObject = engine::Object::Create("LevelManager");
  world.levelManager = &levelObject.AddComponent<game::LevelManager>();
  world.levelManager->totalLevelCount = kTotalLevelCount;
  return world;
}

}  // namespace app
