#pragma once
// The consent dialog's two document buttons: each opens its policy document's local copy.
#include "engine/core/Component.h"

namespace app {

class PolicyButtons : public engine::Component {
 public:
  void OpenUserPolicy();
  void OpenPrivacyPolicy();
};

}  // namespace app
