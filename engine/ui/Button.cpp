/*
 * Turns pointer events into a button state, and the state into a tint or a scale. The down, up,
 * enter and exit handlers set a flag and call ApplyState, which works the state out afresh each
 * time. Update repeats that call, so a change to interactable or to a canvas group above shows
 * without a pointer event. OnDisable drops the flags and undoes the visual.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Button::IsInteractable() const {
  return interactable && Alive() && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

// The order is the priority: a press outranks hovering, so a button stays Pressed when the pointer
// slides off it, until OnPointerUp.
Button::State Button::state() const {
  if (!IsInteractable()) return State::Disabled;
  if (pointerDown_) return State::Pressed;
  if (pointerInside_) return State::Highlighted;
  return State::Normal;
}

Color Button::TintFor(State s) const {
  Color c = colors.normalColor;
  switch (s) {
    case State::Normal:
      c = colors.normalColor;
      break;
    case State::Highlighted:
      c = colors.highlightedColor;
      break;
    case State::Pressed:
      c = colors.pressedColor;
      break;
    case State::Disabled:
      c = colors.disabledColor;
      break;
  }
  // The cap holds bright results in range: 0.78 with a multiplier of 1.5 would be 1.17 and becomes
  // 1. Alpha is multiplied too.
  float m = colors.colorMultiplier;
  return {std::min(1.0f, c.r * m), std::min(1.0f, c.g * m), std::min(1.0f, c.b * m), std::min(1.0f, c.a * m)};
}

void Button::SetScaled(bool scaled) {
  // Without this guard a second call with true would save the shrunken scale as unscaled_, and the
  // release could not restore the real one.
  if (scaled == scaled_) return;
  scaled_ = scaled;
  if (scaled) {
    unscaled_ = transform().localScale();
    transform().SetLocalScale(unscaled_ * pressedScale);
  } else {
    transform().SetLocalScale(unscaled_);
  }
}

void Button::ApplyState(bool instant) {
  State s = state();
  Graphic* g = targetGraphic.Get();
  if (transition == Transition::ColorTint && g) {
    Color target = TintFor(s);
    if (!(target == fadeTo_) || instant) {
      // A new target fades from the tint shown now, so a change halfway through a fade does not
      // jump.
      fadeFrom_ = instant ? target : g->tint();
      fadeTo_ = target;
      fadeElapsed_ = 0;
    }
    if (instant || colors.fadeDuration <= 0) {
      g->SetTint(fadeTo_);
    } else {
      float t = std::min(1.0f, fadeElapsed_ / colors.fadeDuration);
      g->SetTint(Lerp(fadeFrom_, fadeTo_, t));
    }
  }
  if (transition == Transition::Scale) SetScaled(s == State::Pressed);
  shown_ = s;
}

void Button::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::OnEnable() { ApplyState(true); }

void Button::OnDisable() {
  pointerDown_ = false;
  pointerInside_ = false;
  SetScaled(false);
  if (Graphic* g = targetGraphic.Get(); g && transition == Transition::ColorTint) g->SetTint(Color::White());
  fadeTo_ = fadeFrom_ = Color::White();
}

void Button::Update() {
  fadeElapsed_ += Time::unscaledDeltaTime();
  ApplyState(false);
}

void Button::OnPointerDown(PointerEventData& /*eventData*/) {
  pointerDown_ = true;
  ApplyState(false);
}

void Button::OnPointerUp(PointerEventData& /*eventData*/) {
  pointerDown_ = false;
  ApplyState(false);
}

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
  // The event system checks only that the component is active and enabled; interactable and the
  // canvas groups are enforced here.
  if (!IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerEnter(PointerEventData& /*eventData*/) {
  pointerInside_ = true;
  ApplyState(false);
}

void Button::OnPointerExit(PointerEventData& /*eventData*/) {
  pointerInside_ = false;
  ApplyState(false);
}

}  // namespace engine
