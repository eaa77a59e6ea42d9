/*
 * Puts the current theme's sprite on the world background and scales it over the camera's view,
 * both when enabled and at start.
 */
#include "game/theme/BackgroundCtrl.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "game/theme/ThemeMessage.h"

namespace game {

void BackgroundCtrl::Awake() { _bgSpriteRenderer = GetComponent<engine::SpriteRenderer>(); }

void BackgroundCtrl::OnEnable() { ChangeSprite(); }

void BackgroundCtrl::Start() { ChangeSprite(); }

void BackgroundCtrl::ChangeSprite() {
  if (!ThemeMessage::Instance) return;
  // Init reloads the shared theme from the preferences, so it has to come before imageSprite is
  // read.
  ThemeMessage::Instance->Init();
  if (!_bgSpriteRenderer) return;
  _bgSpriteRenderer->sprite = ThemeMessage::Instance->imageSprite;

  // Cover the main camera's whole view, whatever the picture's size; the picture keeps its shape.
  const engine::SpritePtr& sprite = _bgSpriteRenderer->sprite;
  const engine::Camera* camera = engine::Camera::main();
  if (!sprite || !camera) return;
  const engine::Vector2 size = sprite->worldSize();
  if (size.x <= 0 || size.y <= 0) return;
  const engine::Rect view = camera->ViewRect();
  // The larger ratio wins: a 10 x 20 view and a 5 x 5 sprite give max(2, 4) = 4, so the picture
  // becomes 20 x 20 and overhangs at the sides.
  const float scale = std::max(view.width / size.x, view.height / size.y);
  transform().SetLocalScale({scale, scale, 1.0f});
}

}  // namespace game
