#pragma once
// The Java exception class a call raises, or "" when it succeeds: for tables of calls that must
// fail as they fail on a device.
#include <functional>
#include <string>

#include "platform/java/JavaException.h"

namespace platform::java::test {

inline std::string Raised(const std::function<void()>& call) {
  try {
    call();
  } catch (const JavaException& e) {
    return e.JavaClassName();
  }
  return "";
}

}  // namespace platform::java::test
