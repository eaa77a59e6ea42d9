#pragma once
// The engine's player class on the Java side, whose static field "currentActivity" holds the
// current activity (null when a test clears it).
#include "platform/java/ClassRegistry.h"
#include "platform/java/JavaObject.h"

namespace platform::java::android {

class GamePlayer {
 public:
  static constexpr const char* kClassName = "com.wordwheel.engine.GamePlayer";
  static constexpr const char* kCurrentActivity = "currentActivity";

  // Registers the class with a new activity in its field. The activity class must be registered.
  static void Register(ClassRegistry& registry);
  // Reads the field through the bridge, as game code does (recorded).
  static JavaObject CurrentActivity();
};

}  // namespace platform::java::android
