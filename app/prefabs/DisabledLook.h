#pragma once
// A button body that greys (the muted style) while its Button is not interactable and takes its
// own style back once it is again, so a refused button looks refused. Watches the flag each frame:
// game code only switches `interactable`.
#include "app/prefabs/Frames.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace app {

class DisabledLook : public engine::Component {
 public:
  BodyStyle style = BodyStyle::Primary;  // the look while interactable
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Image> lip;
  engine::Ref<engine::Image> face;

  // Puts the look on a button made by page::TextButton or page::RoundButton (lip on the button's
  // object, face in its child "Face").
  static DisabledLook& On(engine::Button& button, BodyStyle style);

 protected:
  void OnEnable() override { Apply(); }
  void LateUpdate() override;

 private:
  void Apply();
  bool shownInteractable_ = true;
  bool applied_ = false;
};

}  // namespace app
