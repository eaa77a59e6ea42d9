/*
 * Keeps a button's colours in step with its interactable flag: On wires the lip and face images,
 * and Apply records the flag it painted so that LateUpdate can tell when to repaint.
 */
#include "app/prefabs/DisabledLook.h"

#include "engine/core/Object.h"

namespace app {

DisabledLook& DisabledLook::On(engine::Button& button, BodyStyle style) {
  auto& look = button.gameObject().AddComponent<DisabledLook>();
  look.style = style;
  look.button = button;
  look.lip = button.GetComponent<engine::Image>();
  if (engine::Object* face = button.gameObject().FindChild("Face"))
    look.face = face->GetComponent<engine::Image>();
  look.Apply();
  return look;
}

void DisabledLook::LateUpdate() {
  if (button && (!applied_ || button->interactable != shownInteractable_)) Apply();
}

void DisabledLook::Apply() {
  // Returning before applied_ is set makes LateUpdate try again on the next frame.
  if (!button || !lip || !face) return;
  shownInteractable_ = button->interactable;
  applied_ = true;
  SetBodyStyle(ButtonBody{button->gameObject(), *lip, *face}, shownInteractable_ ? style : BodyStyle::Muted);
}

}  // namespace app
