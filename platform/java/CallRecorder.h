#pragma once
// Every call that crosses the bridge, in the order made, for tests. Off unless a test switches it
// on (Bridge(Recording::On)): the records hold every argument, the publisher SDK's key and secret
// among them, and grow without end, so the shipped program keeps none. Reading an off recorder
// raises std::logic_error, so that a test cannot pass on an empty list it forgot to ask for.
// Locked: the main thread and the Java thread both record.
#include <mutex>
#include <string>
#include <vector>

#include "platform/java/JavaValue.h"

namespace platform::java {

enum class CallKind { FindClass, Static, Instance, New, GetStatic, SetStatic, GetField, SetField, Proxy };

struct CallRecord {
  CallKind kind = CallKind::Static;
  std::string className;  // the interface name for a proxy call
  std::string member;     // method or field; empty for FindClass and New
  JavaArgs args;          // a field write's value is its one argument
  bool onJavaThread = false;

  // "android.os.VibrationEffect.createOneShot(20L, 40)"; for the other kinds:
  // "class android.os.VibrationEffect", "new java.io.File(\"/tmp/a\")",
  // "get com.x.Player.currentActivity", "set com.x.Sdk.AppId = 123L",
  // "proxy com.x.AdsCallback.onAdError(3, \"no fill\")". Static and instance calls read alike;
  // `kind` tells them apart.
  std::string Text() const;
};

class CallRecorder {
 public:
  explicit CallRecorder(bool on = false) : on_(on) {}

  bool on() const { return on_; }
  // Skipped while off; the caller builds the record only when on() says so.
  void Add(CallRecord record);
  std::vector<CallRecord> Records() const;
  std::vector<std::string> Texts() const;  // every record
  // Method calls and constructions only (Static, Instance, New): the sequence a caller makes,
  // without class look-ups, field accesses and proxy calls.
  std::vector<std::string> CallTexts() const;
  // Method calls (or proxy calls) of that class and member, in order.
  std::vector<CallRecord> Calls(const std::string& className, const std::string& member) const;
  int Count(const std::string& className, const std::string& member) const;
  void Clear();

 private:
  const bool on_;
  mutable std::mutex mutex_;
  std::vector<CallRecord> records_;
};

}  // namespace platform::java
