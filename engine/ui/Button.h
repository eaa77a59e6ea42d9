#pragma once
// Button: runs onClick when the pointer is pressed and released over it. It acts only while it is
// interactable, enabled on an active object, and every canvas group above it is interactable (a
// disabled button gets no pointer events at all; they go to the nearest parent with a handler).
// Transitions: ColorTint tints the target graphic per state (normal, highlighted, pressed,
// disabled), fading over colors.fadeDuration of unscaled time; Scale multiplies the local scale
// by pressedScale while pressed and puts the scale it had back at the release.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEvent.h"

namespace engine {

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;
};

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
 public:
  enum class Transition { None, ColorTint, Scale };
  enum class State { Normal, Highlighted, Pressed, Disabled };

  UiEvent<> onClick;
  bool interactable = true;
  Transition transition = Transition::ColorTint;
  Ref<Graphic> targetGraphic;  // tinted by ColorTint; when unset, the graphic on the same object
  ColorBlock colors;
  float pressedScale = 0.9f;

  // interactable, enabled on an active object, and every canvas group above interactable.
  bool IsInteractable() const;
  State state() const;
  bool isPointerDown() const { return pointerDown_; }
  bool isPointerInside() const { return pointerInside_; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerClick(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ApplyState(bool instant);
  Color TintFor(State s) const;
  void SetScaled(bool scaled);

  bool pointerDown_ = false;
  bool pointerInside_ = false;
  State shown_ = State::Normal;
  Color fadeFrom_ = Color::White(), fadeTo_ = Color::White();
  float fadeElapsed_ = 0;
  bool scaled_ = false;
  Vector3 unscaled_{1, 1, 1};
};

}  // namespace engine
