#pragma once
// The home settings panel: the switches on a card that slides up into place over a blurred home
// screen, while the gem counter moves out of view. Closing slides the card down, then the home
// screen returns and the counter comes back.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/SettingSwitches.h"

namespace game {

class SettingPanel : public SettingSwitches {
 public:
  static constexpr float kMoveTime = 0.3f;
  static constexpr float kCardRestY = 0;
  static constexpr float kCardAwayY = -50;
  static constexpr float kCounterAwayY = 200;  // out of view above the screen
  static constexpr float kCounterRestY = -70;

  engine::Ref<engine::CanvasGroup> canvasGroup;                // scene reference: the card
  engine::RectTransform* _canvasGroupRectTransform = nullptr;  // the card's, looked up when created
  // Scene reference: the gem counter's object (the counter sits above the pages, so the panel
  // moves its rectangle rather than calling it).
  engine::Ref<engine::Object> gemCounter;

  void Close() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The gem counter moves out of the card's way while the panel is up.
  void MoveGemCounter(float y);
};

}  // namespace game
