/*
 * Checks vibration requests and writes them to the debug log. Nothing is remembered between calls:
 * a repeating pattern is not tracked, and cancel only logs. The vibrate overloads are told apart
 * by their argument types, and their checks come before the log line, so a refused call raises its
 * exception and logs no vibration.
 */
#include "platform/java/android/Vibrator.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/Log.h"
#include "platform/java/JavaException.h"
#include "platform/java/JavaObject.h"
#include "platform/java/android/VibrationEffect.h"

namespace platform::java::android {

void Vibrator::Register(ClassRegistry& registry) {
  JavaClassDef vibrator(kClassName);
  vibrator.Method("hasVibrator", {}, [](const JavaObject&, const JavaArgs&) { return true; });
  vibrator.Method("vibrate", {JavaType::Long}, [](const JavaObject&, const JavaArgs& a) {
    engine::Log::Debug(fmt::format("Vibrator: vibrate {} ms", a[0].AsLong()));
  });
  vibrator.Method("vibrate", {JavaType::LongArray, JavaType::Int}, [](const JavaObject&, const JavaArgs& a) {
    if (a[0].IsNull())
      throw JavaException(exceptions::kNullPointer, "pattern is null", "android.os.Vibrator.vibrate");
    std::vector<std::int64_t> pattern = a[0].AsLongArray();
    const int repeat = a[1].AsInt();
    // An empty pattern passes only with -1, since index 0 is already outside it. The cast keeps -1
    // from being compared as a huge unsigned number.
    if (repeat < -1 || repeat >= static_cast<int>(pattern.size()))
      throw JavaException(
          exceptions::kArrayIndexOutOfBounds,
          fmt::format("repeat index {} outside a pattern of length {}", repeat, pattern.size()),
          "android.os.Vibrator.vibrate");
    engine::Log::Debug(
        fmt::format("Vibrator: vibrate pattern [{}] repeat {}", fmt::join(pattern, ", "), repeat));
  });
  vibrator.Method("vibrate", {JavaType::Object}, [](const JavaObject&, const JavaArgs& a) {
    if (a[0].IsNull())
      throw JavaException(exceptions::kNullPointer, "effect is null", "android.os.Vibrator.vibrate");
    // The parameter is declared only as an object, so the class is checked here. The limits on
    // timings and amplitudes are not repeated, because the effect's factory methods enforce them
    // when the effect is made.
    if (a[0].type() != JavaType::Object || a[0].AsObject().ClassName() != VibrationEffect::kClassName)
      throw JavaException(exceptions::kIllegalArgument,
                          fmt::format("not a vibration effect: {}", a[0].ToString()),
                          "android.os.Vibrator.vibrate");
    engine::Log::Debug(fmt::format("Vibrator: vibrate {}", a[0].AsObject().ToString()));
  });
  vibrator.Method("cancel", {},
                  [](const JavaObject&, const JavaArgs&) { engine::Log::Debug("Vibrator: cancel"); });
  registry.Register(std::move(vibrator));
}

}  // namespace platform::java::android
