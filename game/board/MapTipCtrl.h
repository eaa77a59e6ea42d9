#pragma once
// On every board cell: makes the cell a tap target while the hammer is in use. Its button starts
// switched off and only MapButtonSwitch(true) switches it on, for cells whose letter is hidden.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

class MapTipCtrl : public engine::Component {
 public:
  engine::Ref<engine::Object> tipText;       // template value: the cell's letter object (child 2)
  engine::Ref<engine::Image> frameTipImage;  // template value: the image the hammer mode blinks

  // Hammer mode: true switches the button on while the letter is hidden; false switches it off.
  void ButtonSwitch(bool isOpen);
  // A tap in hammer mode: shows the letter, then UseHammer, then MapButtonSwitch(false).
  void OnButtonClick();
  // The letters moved in by found words (after the template's own children) stop drawing over pages.
  void CloseTextCanvasOverLayer();

  engine::Button* button() const { return _button.Get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::Button> _button;
};

}  // namespace game
