/*
 * Opens the policy documents through PrivacyPolicy::OpenHtml, each handler passing its own
 * document constant and keeping no state.
 */
#include "app/scenes/startup/PolicyButtons.h"

#include "services/startup/PrivacyPolicy.h"

namespace app {

void PolicyButtons::OpenUserPolicy() {
  services::PrivacyPolicy::OpenHtml(services::PrivacyPolicy::kUserPolicy);
}

void PolicyButtons::OpenPrivacyPolicy() {
  services::PrivacyPolicy::OpenHtml(services::PrivacyPolicy::kPrivacyPolicy);
}

}  // namespace app
