/*
 * Registers an emulated class with a shared instance and an availability check that reports
 * success for any non-null context.
 */
#include "platform/publisher/GoogleApiAvailability.h"

#include <memory>
#include <mutex>

#include "platform/java/JavaClassDef.h"
#include "platform/java/JavaException.h"

namespace platform::publisher {

void GoogleApiAvailability::Register(java::ClassRegistry& registry) {
  struct State {
    std::mutex mutex;
    java::JavaObject instance;
  };
  // The lambda owns this state, so the instance lasts as long as the registered method, and each
  // Register call starts with its own.
  auto state = std::make_shared<State>();
  java::JavaClassDef def(kClassName);
  def.Static("getInstance", {}, [state](const java::JavaArgs&) {
    std::lock_guard lock(state->mutex);
    // Made on first use under the lock, so two threads calling at once get the same object.
    if (!state->instance) state->instance = java::JavaObject::Emulated(kClassName);
    return state->instance;
  });
  def.Method("isGooglePlayServicesAvailable", {java::JavaType::Object},
             [](const java::JavaObject&, const java::JavaArgs& a) {
               if (a[0].IsNull())
                 throw java::JavaException(java::exceptions::kNullPointer, "context is null",
                                           std::string(kClassName) + ".isGooglePlayServicesAvailable");
               return kSuccess;
             });
  registry.Register(std::move(def));
}

}  // namespace platform::publisher
