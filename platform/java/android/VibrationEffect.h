#pragma once
// The emulated "android.os.VibrationEffect" (API level 26 and later). A device below that level
// has no such class: ClassRegistry::SetHidden(VibrationEffect::kClassName, true).
//   static int DEFAULT_AMPLITUDE                                   (-1)
//   static createOneShot(long milliseconds, int amplitude)        amplitude 1..255 or DEFAULT_AMPLITUDE
//   static createWaveform(long[] timings, int repeat)              off/on alternating, default amplitude
//   static createWaveform(long[] timings, int[] amplitudes, int repeat)
// Bad arguments raise java.lang.IllegalArgumentException as on Android. An effect's toString()
// is "VibrationEffect{timings=[20], amplitudes=[40], repeat=-1}".
#include <cstdint>
#include <vector>

#include "platform/java/ClassRegistry.h"

namespace platform::java::android {

class VibrationEffect {
 public:
  static constexpr const char* kClassName = "android.os.VibrationEffect";
  static constexpr int kDefaultAmplitude = -1;

  // What an effect object holds.
  struct Waveform {
    std::vector<std::int64_t> timings;
    std::vector<std::int32_t> amplitudes;
    int repeat = -1;
  };

  static void Register(ClassRegistry& registry);
};

}  // namespace platform::java::android
