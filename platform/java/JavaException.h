#pragma once
// Failures of the bridge as C++ exceptions.
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::java {

// An exception raised on the Java side. what() reads as a Java exception's text,
// "java.lang.ClassNotFoundException: android.os.VibrationEffect", so callers that look for
// words in the message ("IOException", "Connection failure") find them as on a device.
class JavaException : public std::runtime_error {
 public:
  // An empty stack trace is filled with the message line and one frame for `where`.
  JavaException(std::string javaClass, std::string detail, std::string where = {},
                std::string stackTrace = {});

  const std::string& JavaClassName() const { return javaClass_; }  // "java.io.IOException"
  const std::string& Detail() const { return detail_; }            // the Java message alone
  std::string Message() const { return what(); }
  const std::string& StackTrace() const { return stackTrace_; }

 private:
  std::string javaClass_;
  std::string detail_;
  std::string stackTrace_;
};

// A call, field access or ToString on a null JavaObject: the caller's own null reference, not a
// Java exception (Java never saw the call).
class NullReferenceError : public std::logic_error {
 public:
  explicit NullReferenceError(std::string_view what);
};

// Exception classes the bridge itself raises.
namespace exceptions {
inline constexpr const char* kClassNotFound = "java.lang.ClassNotFoundException";
inline constexpr const char* kNoSuchMethod = "java.lang.NoSuchMethodError";
inline constexpr const char* kNoSuchField = "java.lang.NoSuchFieldError";
inline constexpr const char* kClassCast = "java.lang.ClassCastException";
inline constexpr const char* kNullPointer = "java.lang.NullPointerException";
inline constexpr const char* kIllegalArgument = "java.lang.IllegalArgumentException";
inline constexpr const char* kIllegalState = "java.lang.IllegalStateException";
inline constexpr const char* kArrayIndexOutOfBounds = "java.lang.ArrayIndexOutOfBoundsException";
inline constexpr const char* kIO = "java.io.IOException";
}  // namespace exceptions

}  // namespace platform::java
