/*
 * Keeps the current bridge in an atomic pointer and runs posted work on that bridge's Java thread.
 * Construction installs the new bridge, remembers the one before it and registers the Android
 * classes; destruction stops the thread and puts the remembered one back. Nested bridges must
 * therefore be destroyed in reverse order of creation, or a stale pointer would be restored.
 */
#include "platform/java/Bridge.h"

#include <fmt/format.h>

#include <atomic>
#include <stdexcept>

#include "engine/core/Log.h"
#include "platform/java/JavaException.h"
#include "platform/java/JavaProxy.h"
#include "platform/java/android/Activity.h"
#include "platform/java/android/File.h"
#include "platform/java/android/FileProvider.h"
#include "platform/java/android/GamePlayer.h"
#include "platform/java/android/Intent.h"
#include "platform/java/android/Uri.h"
#include "platform/java/android/VibrationEffect.h"
#include "platform/java/android/Vibrator.h"

namespace platform::java {
namespace {

std::atomic<Bridge*> current{nullptr};

}  // namespace

// The pointer is swapped before any class is registered, so code run by a Register call already
// finds this bridge through Current().
Bridge::Bridge(Recording recording)
    : recorder_(recording == Recording::On), previous_(current.exchange(this)) {
  try {
    android::Vibrator::Register(registry_);
    android::VibrationEffect::Register(registry_);
    android::Activity::Register(registry_);
    android::File::Register(registry_);
    android::Uri::Register(registry_);
    android::Intent::Register(registry_);
    android::FileProvider::Register(registry_);
    android::GamePlayer::Register(registry_);  // after the activity: it holds one
  } catch (...) {
    // Stopped before the pointer goes back, as in the destructor, so a queued task does not run
    // against the previous bridge.
    thread_.Stop();
    current.store(previous_);  // no destructor runs for a half-made bridge
    throw;
  }
}

Bridge::~Bridge() {
  thread_.Stop();  // its last tasks still see this bridge as current
  current.store(previous_);
}

Bridge& Bridge::Current() {
  // Loaded once into a local, so the pointer that was checked is the one returned.
  Bridge* b = current.load();
  if (!b) throw std::logic_error("no Java bridge: create a platform::java::Bridge first");
  return *b;
}

Bridge* Bridge::TryCurrent() { return current.load(); }

void Bridge::PostToJavaThread(std::function<void()> task) { thread_.Post(std::move(task)); }

void Bridge::PostProxyCall(std::shared_ptr<JavaProxy> proxy, std::string method, JavaArgs args) {
  if (!proxy) return;
  // The task owns the proxy, the method name and the arguments, so they outlive the caller's
  // frame.
  thread_.Post([proxy = std::move(proxy), method = std::move(method), args = std::move(args)] {
    try {
      // Exceptions are handled inside the task so that they stay with this one callback.
      proxy->Invoke(method, args);
    } catch (const JavaException& e) {
      engine::Log::Error(fmt::format("Uncaught exception in the proxy method {}.{}\n{}",
                                     proxy->InterfaceName(), method, e.StackTrace()));
    } catch (const std::exception& e) {
      engine::Log::Error(fmt::format("Uncaught exception in the proxy method {}.{}: {}",
                                     proxy->InterfaceName(), method, e.what()));
    }
  });
}

void Bridge::Drain() { thread_.Drain(); }

}  // namespace platform::java
