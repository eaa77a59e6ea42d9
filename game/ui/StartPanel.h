#pragma once
// The home screen: the level number on a pulsing play button, the levels done in the level circle
// and a settings button. It fades and slides in when switched on; the play button's release plays
// the leave and then opens the play screen.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace game {

class StartPanel : public engine::Component {
 public:
  static constexpr float kMoveTime = 0.3f;
  static constexpr float kTopAwayY = 300;
  static constexpr float kCircleStartScale = 0.7f;
  static constexpr float kPressScale = 0.8f;
  static constexpr float kPressTime = 0.1f;
  static constexpr float kPulseScale = 1.1f;
  static constexpr float kPulseTime = 1;
  static constexpr int kClickClip = 0;
  static constexpr int kPageClip = 1;

  // Scene references.
  engine::Ref<engine::Button> settingButton;
  engine::Ref<engine::Button> playButton;  // its pointer down and up are bound in the scene
  engine::Ref<engine::Text> playButtonLevelText;
  engine::Ref<engine::Text> nextLevelText;
  engine::Ref<engine::CanvasGroup> _canvasGroup;  // the screen's own, looked up when created
  engine::Ref<engine::Object> topRect;            // the top bar (its rectangle is slid)
  engine::Ref<engine::Object> levelCircle;
  engine::Tween _loopingTween;  // the play button's pulse
  inline static int _escButtonClickCount = 0;

  void OpenSettingPanel();
  void OnPlayButtonPointerDown();
  void OnPlayButtonPointerUp();
  // The home screen leaves, then the play screen opens.
  void Close();
  // On its way to play (from the play button's release): the back key leaves it alone.
  bool IsLeaving() const { return _leaving; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void StartPulse();
  // Stops the entrance, the leave and the press: a leave that completes after the screen was
  // switched off some other way must not open the play screen.
  void StopTweens();

  bool _leaving = false;
};

}  // namespace game
