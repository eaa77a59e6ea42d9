/*
 * Matches a button's colours to the sprite its face shows: On collects the references once, then
 * LateUpdate compares sprites and repaints.
 */
#include "app/prefabs/SwitchLook.h"

#include "engine/core/Object.h"

namespace app {

SwitchLook& SwitchLook::On(engine::Button& button, BodyStyle onStyle, engine::SpritePtr off) {
  auto& look = button.gameObject().AddComponent<SwitchLook>();
  look.onStyle = onStyle;
  look.off = std::move(off);
  look.face = dynamic_cast<engine::Image*>(button.targetGraphic.Get());
  look.lip = button.GetComponent<engine::Image>();
  if (engine::Object* body = button.gameObject().FindChild("Face"))
    look.body = body->GetComponent<engine::Image>();
  return look;
}

void SwitchLook::LateUpdate() {
  if (!face || !lip || !body) return;
  const bool isOff = off && face->sprite == off;
  // Repaints only when the state changes; applied_ forces the first pass, as shownOff_ starts
  // false and would otherwise hide a switch that begins on.
  if (applied_ && isOff == shownOff_) return;
  shownOff_ = isOff;
  applied_ = true;
  SetBodyStyle(ButtonBody{lip->gameObject(), *lip, *body}, isOff ? BodyStyle::Muted : onStyle);
  face->color = ColorsOf(isOff ? BodyStyle::Muted : onStyle).ink;
}

}  // namespace app
