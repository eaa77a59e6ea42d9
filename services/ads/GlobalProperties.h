#pragma once
// The texts the provider switch compares the device's A/B test with.
#include <string>

namespace services {

struct GlobalProperties {
  GlobalProperties() = delete;
  // The analytics account's A/B test under which the variants below apply (set per build).
  static inline const std::string targetId = "Wq4Tz8RmB2kX7nPc3VhL9sJd";
  static inline const std::string max = "ctrl";  // the mediation provider
  static inline const std::string drav = "1";    // the bridge provider
};

}  // namespace services
