/*
 * Passes Awake on to PrivacyPolicy::CheckPolicyFile and keeps no state.
 */
#include "services/startup/PrivacyPolicyManager.h"

#include "services/startup/PrivacyPolicy.h"

namespace services {

void PrivacyPolicyManager::Awake() { PrivacyPolicy::CheckPolicyFile(); }

}  // namespace services
