#pragma once
// Shows the current theme's background on the world background, scaled to cover the main
// camera's view.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class BackgroundCtrl : public engine::Component {
 public:
  // Reloads the theme and shows its sprite; nothing without a ThemeMessage.
  void ChangeSprite();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  engine::Ref<engine::SpriteRenderer> _bgSpriteRenderer;
};

}  // namespace game
