/*
 * Builds the Java-style message and, where no stack trace was given, a short one made from that
 * message and the failing member.
 */
#include "platform/java/JavaException.h"

#include <fmt/format.h>

namespace platform::java {
namespace {

std::string Line(const std::string& javaClass, const std::string& detail) {
  return detail.empty() ? javaClass : fmt::format("{}: {}", javaClass, detail);
}

}  // namespace

// The base class is initialised first, so the message is made before javaClass and detail are
// moved from.
JavaException::JavaException(std::string javaClass, std::string detail, std::string where,
                             std::string stackTrace)
    : std::runtime_error(Line(javaClass, detail)),
      javaClass_(std::move(javaClass)),
      detail_(std::move(detail)),
      stackTrace_(std::move(stackTrace)) {
  // A given trace is kept as it is, and where is then unused.
  if (stackTrace_.empty()) {
    stackTrace_ = what();
    if (!where.empty()) stackTrace_ += fmt::format("\n\tat {}(Native Method)", where);
    stackTrace_ += "\n\tat platform.java.Bridge.dispatch(Bridge)";
  }
}

NullReferenceError::NullReferenceError(std::string_view what) : std::logic_error(std::string(what)) {}

}  // namespace platform::java
