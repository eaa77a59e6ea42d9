#pragma once
// The emulated current activity: "android.app.Activity". Its package name is the application
// identifier; getSystemService("vibrator") gives the vibrator (one per activity, any other
// service name gives null); getApplication() gives its "android.app.Application";
// startActivity(intent) hands the intent to the device's document viewer (DocumentViewer.h).
#include "platform/java/ClassRegistry.h"

namespace platform::java::android {

class Activity {
 public:
  static constexpr const char* kClassName = "android.app.Activity";
  static constexpr const char* kApplicationClassName = "android.app.Application";
  static constexpr const char* kVibratorService = "vibrator";

  // Registers the activity and application classes.
  static void Register(ClassRegistry& registry);
};

}  // namespace platform::java::android
