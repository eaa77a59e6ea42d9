/*
 * Registers the application and activity classes, with their methods given as lambdas. An activity
 * carries an ActivityState that caches its vibrator and application objects; StateOf finds or
 * makes that state, and the two getters fill it on first use under its mutex. Starting an activity
 * is passed on to DocumentViewer.
 */
#include "platform/java/android/Activity.h"

#include <mutex>

#include "engine/core/Application.h"
#include "platform/java/JavaObject.h"
#include "platform/java/android/DocumentViewer.h"
#include "platform/java/android/Vibrator.h"

namespace platform::java::android {
namespace {

// Services and the application are made on first use, once, from whichever thread asks.
struct ActivityState {
  // Held while either object is made, so two threads asking at once get the same one.
  std::mutex mutex;
  JavaObject vibrator;
  JavaObject application;
};

std::shared_ptr<ActivityState> StateOf(const JavaObject& self) {
  auto state = self.State<ActivityState>();
  if (!state) {  // an activity made with `new` rather than by the player class
    state = std::make_shared<ActivityState>();
    self.SetState(state);
  }
  return state;
}

}  // namespace

void Activity::Register(ClassRegistry& registry) {
  JavaClassDef application(kApplicationClassName);
  application.Method("getPackageName", {},
                     [](const JavaObject&, const JavaArgs&) { return engine::Application::identifier(); });
  registry.Register(std::move(application));

  JavaClassDef activity(kClassName);
  activity.Constructor(
      {}, [](const JavaObject& self, const JavaArgs&) { self.SetState(std::make_shared<ActivityState>()); });
  activity.Method("getPackageName", {},
                  [](const JavaObject&, const JavaArgs&) { return engine::Application::identifier(); });
  activity.Method("getSystemService", {JavaType::String}, [](const JavaObject& self, const JavaArgs& a) {
    // The name must match exactly: "Vibrator" with a capital gives null, as a null name does.
    if (a[0].IsNull() || a[0].AsString() != kVibratorService) return JavaObject();
    // Declared before the lock, so the mutex is still alive when the lock releases it.
    auto state = StateOf(self);
    std::lock_guard lock(state->mutex);
    if (!state->vibrator) state->vibrator = JavaObject::Emulated(Vibrator::kClassName);
    return state->vibrator;
  });
  activity.Method("getApplication", {}, [](const JavaObject& self, const JavaArgs&) {
    auto state = StateOf(self);
    std::lock_guard lock(state->mutex);
    // Kept in the state, so later calls on this activity return the same application object.
    if (!state->application) state->application = JavaObject::Emulated(kApplicationClassName);
    return state->application;
  });
  // Any reference passes the parameter check, null included; what the intent holds is looked at in
  // Start, whose exceptions go through this lambda.
  activity.Method("startActivity", {JavaType::Object},
                  [](const JavaObject&, const JavaArgs& a) { DocumentViewer::Start(a[0]); });
  registry.Register(std::move(activity));
}

}  // namespace platform::java::android
