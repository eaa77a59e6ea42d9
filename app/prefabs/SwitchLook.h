#pragma once
// A settings switch's body that shows its state: the on style while the face shows the on picture,
// grey (the muted style) while it shows the off one. Game code only swaps the face's sprite, so the
// look watches it each frame.
#include "app/prefabs/Frames.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace app {

class SwitchLook : public engine::Component {
 public:
  BodyStyle onStyle = BodyStyle::Secondary;
  engine::SpritePtr off;                 // the face's picture in the off state
  engine::Ref<engine::Image> face;       // the picture the switch swaps
  engine::Ref<engine::Image> lip, body;  // the button body (its root and its "Face")

  // Puts the look on a round button made by page::RoundButton whose target graphic is the picture.
  static SwitchLook& On(engine::Button& button, BodyStyle onStyle, engine::SpritePtr off);

 protected:
  void LateUpdate() override;

 private:
  bool shownOff_ = false;
  bool applied_ = false;
};

}  // namespace app
