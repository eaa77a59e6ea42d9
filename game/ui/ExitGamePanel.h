#pragma once
// The exit page on the home screen: "quit?" with yes (the application quits) and no. Its own dim
// image fades in behind the card; the shuffle button is locked while it is on.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace game {

class ExitGamePanel : public engine::Component {
 public:
  static constexpr float kStartScale = 0.7f;

  // Scene references.
  engine::Ref<engine::Button> yesBtn, noBtn;
  engine::Ref<engine::Image> mask;                  // the dim layer behind the card
  engine::Ref<engine::Image> bg;                    // the card
  engine::Ref<engine::CanvasGroup> _bgCanvasGroup;  // looked up when created

  // Pop-out, then off.
  void Close();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Quit();
};

}  // namespace game
