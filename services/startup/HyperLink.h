#pragma once
// Makes the links of the rich text on its own object clickable: a click on a link opens the
// link's id as an address (web and mail addresses only; anything else is refused and logged),
// or, when the id names a policy document ("User Policy.html"), the game's copy of it.
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace services {

class HyperLink : public engine::Component, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(engine::PointerEventData& eventData) override;
};

}  // namespace services
