#pragma once
// Makes sure the policy documents have their copies in the data directory when the start-up
// scene comes up.
#include "engine/core/Component.h"

namespace services {

class PrivacyPolicyManager : public engine::Component {
 public:
  void Awake() override;
};

}  // namespace services
