#pragma once
// The bonus-words page: the level's found bonus words, the progress and the two collect buttons.
// While it is open the bonus-words button is drawn inside it, above the backdrop, and swiping is off.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/ui/OtherWordsPage.h"

namespace game {

class OtherWordCtrl;

class OtherWordsPanel : public OtherWordsPage {
 public:
  static constexpr float kFadeTime = 0.3f;
  static constexpr float kRestScale = 0.9f;

  // Scene values.
  engine::Ref<engine::Image> mask;  // the backdrop, carrying a MaskShowFade
  engine::Ref<engine::CanvasGroup> bg;
  engine::Ref<engine::Button> otherWordButton;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<OtherWordCtrl> otherWordCtrl;

  engine::Ref<engine::Object> _otherWordButtonParent;  // the button's own place, taken when created

  void Close() override;
  bool IsOpen() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Init();
  void Closed();

  // Where the button sits in its own parent: it goes back there, wherever that parent has moved
  // meanwhile (the play bars slide out at a level's end while the page may be open).
  engine::Vector2 _buttonPlace{0, 0};
};

}  // namespace game
