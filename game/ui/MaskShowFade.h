#pragma once
// The modal backdrop behind a page: Show switches it on, turns its image from white to grey and
// blurs what lies under it; Hide clears both and switches it off when the fade ends. The image's
// material is a backdrop blur driven by "_Size" (0 no blur, 3 full).
//
// A Show cancels a Hide still fading, so a page reopened while it closes keeps its backdrop. A
// Hide before any Show does nothing.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"

namespace game {

class MaskShowFade : public engine::Component {
 public:
  static constexpr float kFadeTime = 0.3f;
  static constexpr float kFullBlur = 3;
  static constexpr const char* kBlurProperty = "_Size";

  engine::Ref<engine::Image> _mask;   // looked up on every Show
  engine::Color _maskColor;           // the tint at full strength, set on every Show
  engine::MaterialPtr _maskMaterial;  // the image's material, looked up on every Show

  void Show();
  void Hide();

 protected:
  void OnDestroy() override;

 private:
  // Tweens the blur up (isShow) or down, writing "_Size" on every step.
  engine::Tween MaskBlur(bool isShow);

  std::vector<engine::Tween> _hides;  // the fades and blurs of Hides still running, which a Show stops
};

}  // namespace game
