/*
 * Maps the click position to a link index of the object's Text; a click that hits no link gives -1
 * and is ignored.
 */
#include "services/startup/HyperLink.h"

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace services {

void HyperLink::OnPointerClick(engine::PointerEventData& eventData) {
  auto* text = gameObject().GetComponent<engine::Text>();
  if (!text) return;
  int index = text->GetLinkIndexAt(eventData.position);
  if (index == -1) return;
  engine::Application::OpenURL(text->GetLinkId(index));
}

}  // namespace services
