#pragma once
// EventTrigger: pointer events as listener lists, for objects whose reactions are wired from
// outside (a tutorial step's button, a scene's own controls).
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler {
 public:
  UiEvent<PointerEventData&> onPointerDown;
  UiEvent<PointerEventData&> onPointerUp;
  UiEvent<PointerEventData&> onPointerClick;
  UiEvent<PointerEventData&> onPointerEnter;
  UiEvent<PointerEventData&> onPointerExit;

  void OnPointerDown(PointerEventData& e) override { onPointerDown.Invoke(e); }
  void OnPointerUp(PointerEventData& e) override { onPointerUp.Invoke(e); }
  void OnPointerClick(PointerEventData& e) override { onPointerClick.Invoke(e); }
  void OnPointerEnter(PointerEventData& e) override { onPointerEnter.Invoke(e); }
  void OnPointerExit(PointerEventData& e) override { onPointerExit.Invoke(e); }
};

}  // namespace engine
