#pragma once
// Fills the window's bars beside the letterboxed design screen (a landscape window) with the
// picture this object shows (the theme's background), dimmed, instead of black; follows it when
// the theme changes.
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace app {

class BarBackground : public engine::Component {
 protected:
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  engine::SpritePtr shown_;
};

}  // namespace app
