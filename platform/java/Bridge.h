#pragma once
// The Java bridge: the emulated Java side of the device (its classes, the Java thread) and the
// test face (recorder, scripted outcomes). An RAII context, one current at a time like
// engine::Engine: the program and each test make their own, and JavaClass, JavaObject and
// JavaProxy go through the current one. Making it registers the Android classes (the engine's
// player class with the current activity, the vibrator, the vibration effect, and what opens a
// document: java.io.File, the file provider, Uri, Intent).
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/java/CallRecorder.h"
#include "platform/java/ClassRegistry.h"
#include "platform/java/JavaThread.h"
#include "platform/java/JavaValue.h"
#include "platform/java/ScriptedResults.h"

namespace platform::java {

class JavaProxy;

// Whether the bridge keeps a record of every call (tests that read it), or none (the program).
enum class Recording { Off, On };

class Bridge {
 public:
  explicit Bridge(Recording recording = Recording::Off);
  // Runs the tasks still queued, joins the Java thread, then makes the previous bridge current.
  ~Bridge();
  Bridge(const Bridge&) = delete;
  Bridge& operator=(const Bridge&) = delete;

  // Raises std::logic_error when there is none.
  static Bridge& Current();
  static Bridge* TryCurrent();

  ClassRegistry& registry() { return registry_; }
  CallRecorder& recorder() { return recorder_; }
  ScriptedResults& scripts() { return scripts_; }

  // For emulated classes: runs the task on the Java thread, later, in posting order.
  void PostToJavaThread(std::function<void()> task);
  // For emulated classes: calls a proxy's method on the Java thread. A failure inside is logged
  // as an uncaught exception in that callback; a null proxy is ignored.
  void PostProxyCall(std::shared_ptr<JavaProxy> proxy, std::string method, JavaArgs args = {});
  // Tests: waits until the Java thread has run everything queued (see JavaThread::Drain).
  void Drain();

  bool OnJavaThread() const { return thread_.IsCurrent(); }
  std::thread::id JavaThreadId() const { return thread_.Id(); }

 private:
  ClassRegistry registry_;
  CallRecorder recorder_;
  ScriptedResults scripts_;
  JavaThread thread_;  // after what its tasks use: stopped first
  Bridge* previous_ = nullptr;
};

}  // namespace platform::java
