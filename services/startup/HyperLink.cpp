/*
 * Resolves a click position to a link index, then to the link's id, which goes to the policy
 * viewer or the URL opener.
 */
#include "services/startup/HyperLink.h"

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "services/startup/PrivacyPolicy.h"

namespace services {

void HyperLink::OnPointerClick(engine::PointerEventData& eventData) {
  auto* text = gameObject().GetComponent<engine::Text>();
  if (!text) return;
  int index = text->GetLinkIndexAt(eventData.position);
  // Index -1 means no link lies under the click.
  if (index == -1) return;
  const std::string id = text->GetLinkId(index);
  // The policy documents are the game's own copies, not addresses.
  if (PrivacyPolicy::IsPolicyDocument(id))
    PrivacyPolicy::OpenHtml(id);
  else
    engine::Application::OpenURL(id);
}

}  // namespace services
