#pragma once
// The emulated vibrator service, "android.os.Vibrator". The desktop has no vibration hardware:
// each call is checked as Android checks it and logged as a debug line.
//   hasVibrator() -> boolean (true: the emulated device vibrates, into the log)
//   vibrate(long milliseconds)
//   vibrate(long[] pattern, int repeat)   repeat -1 plays once; else an index into the pattern
//   vibrate(android.os.VibrationEffect effect)
//   cancel()
#include "platform/java/ClassRegistry.h"

namespace platform::java::android {

class Vibrator {
 public:
  static constexpr const char* kClassName = "android.os.Vibrator";

  static void Register(ClassRegistry& registry);
};

}  // namespace platform::java::android
