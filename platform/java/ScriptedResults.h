#pragma once
// Scripted outcomes per (class, method) for tests and fault injection: a call whose method has a
// script does not run the emulated method but returns the given value, returns null or raises
// the given Java exception. Locked.
//   bridge.scripts().Add("com.x.AdvertisingIdClient", "getAdvertisingIdInfo", ScriptedOutcome::Null());
//   bridge.scripts().Add("com.x.TrackUtils", "*", ScriptedOutcome::Throw("java.io.IOException", "down"), 2);
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "platform/java/JavaValue.h"

namespace platform::java {

class ScriptedOutcome {
 public:
  static ScriptedOutcome Return(JavaValue value);
  static ScriptedOutcome Null();
  static ScriptedOutcome Throw(std::string javaClass, std::string message);

  bool Throws() const { return throws_; }
  const JavaValue& Value() const { return value_; }
  // The value, or the exception raised (with `where`, "class.method", in its stack text).
  JavaValue Apply(const std::string& where) const;

 private:
  bool throws_ = false;
  JavaValue value_;
  std::string javaClass_;
  std::string message_;
};

class ScriptedResults {
 public:
  static constexpr int kAlways = 0;
  // A method name that matches every method of the class (tried after the method's own scripts).
  static constexpr const char* kAnyMethod = "*";
  // The constructor's name; only a thrown outcome applies to it.
  static constexpr const char* kConstructor = "<init>";

  // times kAlways: every call from now on; n > 0: the next n calls, then the next script in line
  // (or the emulated method again). Scripts of one method apply in the order added; an
  // always-script stays first until cleared.
  void Add(std::string className, std::string method, ScriptedOutcome outcome, int times = kAlways);
  // The outcome for this call, used up by one; nullopt when no script applies.
  std::optional<ScriptedOutcome> Take(const std::string& className, const std::string& method);
  void Clear(const std::string& className, const std::string& method);
  void Clear();

 private:
  struct Rule {
    ScriptedOutcome outcome;
    int remaining;  // kAlways: never used up
  };
  std::optional<ScriptedOutcome> TakeLocked(const std::string& className, const std::string& method);

  std::mutex mutex_;
  std::map<std::pair<std::string, std::string>, std::deque<Rule>> rules_;
};

}  // namespace platform::java
