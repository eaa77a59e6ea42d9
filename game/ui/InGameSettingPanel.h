#pragma once
// The pause page: the level number, the switches and a home button on a card that pops in over a
// blurred play screen. While it is on, swiping is off and the shuffle button is locked; both come
// back when it goes off, however it closes.
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/SettingSwitches.h"

namespace game {

class DrawLine;

class InGameSettingPanel : public SettingSwitches {
 public:
  static constexpr float kStartScale = 0.7f;

  // Scene references.
  engine::Ref<engine::Button> homeButton;
  engine::Ref<engine::Text> levelNumText;
  engine::Ref<engine::Image> bg;  // the card
  // Looked up when created.
  engine::Ref<engine::CanvasGroup> _bgCanvasGroup;
  engine::Ref<DrawLine> _drawLine;

  // Pop-out, then off.
  void Close() override;
  // Leaves play for the home screen (after the interstitial rule).
  void HomeButtonClick();
  // Asks for an interstitial above the advertisements' start level.
  void OpenInterstitialAds();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace game
