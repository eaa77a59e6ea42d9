#pragma once
// The combo popup: a slogan chosen by the streak of right words, rising above the strip, then
// fading out and destroying itself. It draws above the board unless a panel has covered the play
// screen since the last popup.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace game {

class ComboCtrl : public engine::Component {
 public:
  enum class TipSpriteType { good = 0, great = 1, amaing = 2, unbelievable = 3 };

  static constexpr float kStartY = -180;
  static constexpr float kShownY = -80;
  static constexpr float kEndY = 20;
  static constexpr float kMoveTime = 0.3f;
  static constexpr float kStayTime = 1;
  static constexpr int kSiblingIndex = 2;

  engine::RectTransform* _rectTransform = nullptr;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::Image> ribbon;
  engine::Ref<engine::Image> sloganImage;
  engine::SpritePtr good, great, amazing, unbelievable;
  engine::Sequence _sequence;

  // The tier a streak shows: 1..3 give 0..2, 4 and more 3, 0 or less 0.
  static TipSpriteType TierOf(int streak);
  // Makes the popup for a streak under `parent`; drawn without its own order when not on top.
  static ComboCtrl* Show(const engine::Template& combo, engine::Object* parent, int streak, bool onTop);

  void ChangeSlogan(TipSpriteType type);
  void CloseCanvasOverLayer();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool _listening = false;
};

}  // namespace game
