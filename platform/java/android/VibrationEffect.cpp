/*
 * Turns the three factory calls into one common form: timing and amplitude lists of equal length
 * plus a repeat index. Each factory fills in what its own arguments lack, then Make applies the
 * shared checks and attaches the waveform to an emulated object. Errors carry the name of the
 * factory that was called.
 */
#include "platform/java/android/VibrationEffect.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include "platform/java/JavaException.h"
#include "platform/java/JavaObject.h"

namespace platform::java::android {
namespace {

using Waveform = VibrationEffect::Waveform;

[[noreturn]] void Invalid(const std::string& what, const char* method) {
  throw JavaException(exceptions::kIllegalArgument, what,
                      fmt::format("{}.{}", VibrationEffect::kClassName, method));
}

JavaObject Make(Waveform w, const char* method) {
  // The lengths are compared first because the loop below indexes both lists with the same
  // position.
  if (w.timings.size() != w.amplitudes.size())
    Invalid(
        fmt::format(
            "timing and amplitude arrays must be of equal length (timings.length={}, amplitudes.length={})",
            w.timings.size(), w.amplitudes.size()),
        method);
  // Single timings of zero are legal, for example to start without a pause. A list of zeros alone,
  // or an empty one, leaves this false and is refused after the loop.
  bool anyOn = false;
  for (size_t i = 0; i < w.timings.size(); ++i) {
    if (w.timings[i] < 0)
      Invalid(fmt::format("timings must all be >= 0 (timings[{}]={})", i, w.timings[i]), method);
    if (w.timings[i] > 0) anyOn = true;
    const int a = w.amplitudes[i];
    if (a != VibrationEffect::kDefaultAmplitude && (a < 0 || a > 255))
      Invalid(fmt::format("amplitudes must all be DEFAULT_AMPLITUDE or between 0 and 255 (amplitudes[{}]={})",
                          i, a),
              method);
  }
  if (!anyOn) Invalid("at least one timing must be greater than zero", method);
  // The cast keeps the comparison signed; against an unsigned size, a repeat of -1 would become a
  // huge number and be refused. With four timings, -1 to 3 pass.
  if (w.repeat < -1 || w.repeat >= static_cast<int>(w.timings.size()))
    Invalid(fmt::format(
                "repeat index must be within the bounds of the timings array (timings.length={}, index={})",
                w.timings.size(), w.repeat),
            method);
  return JavaObject::Emulated(VibrationEffect::kClassName, std::make_shared<Waveform>(std::move(w)));
}

}  // namespace

void VibrationEffect::Register(ClassRegistry& registry) {
  JavaClassDef effect(kClassName);
  effect.StaticField("DEFAULT_AMPLITUDE", JavaType::Int, kDefaultAmplitude);
  effect.Static("createOneShot", {JavaType::Long, JavaType::Int}, [](const JavaArgs& a) {
    const std::int64_t ms = a[0].AsLong();
    const int amplitude = a[1].AsInt();
    if (ms <= 0)
      Invalid(fmt::format("timing must be greater than zero (milliseconds={})", ms), "createOneShot");
    // Stricter than Make: an amplitude of 0 is refused for a one-shot, while in a waveform it
    // marks a pause.
    if (amplitude != kDefaultAmplitude && (amplitude < 1 || amplitude > 255))
      Invalid(fmt::format(
                  "amplitude must either be DEFAULT_AMPLITUDE, or between 1 and 255 inclusive (amplitude={})",
                  amplitude),
              "createOneShot");
    // A single entry with repeat -1, so the pulse plays once.
    return Make(Waveform{{ms}, {amplitude}, -1}, "createOneShot");
  });
  effect.Static("createWaveform", {JavaType::LongArray, JavaType::Int}, [](const JavaArgs& a) {
    if (a[0].IsNull()) throw JavaException(exceptions::kNullPointer, "timings is null", "createWaveform");
    Waveform w{a[0].AsLongArray(), {}, a[1].AsInt()};
    // Even positions are pauses and odd ones vibrate: timings {0, 100, 50, 200} get amplitudes {0,
    // -1, 0, -1}, which is 100 ms on, 50 ms off and 200 ms on.
    for (size_t i = 0; i < w.timings.size(); ++i) w.amplitudes.push_back(i % 2 == 0 ? 0 : kDefaultAmplitude);
    return Make(std::move(w), "createWaveform");
  });
  effect.Static(
      "createWaveform", {JavaType::LongArray, JavaType::IntArray, JavaType::Int}, [](const JavaArgs& a) {
        if (a[0].IsNull() || a[1].IsNull())
          throw JavaException(exceptions::kNullPointer, "timings or amplitudes is null", "createWaveform");
        // Both lists are taken as given; a difference in length is caught in Make.
        return Make(Waveform{a[0].AsLongArray(), a[1].AsIntArray(), a[2].AsInt()}, "createWaveform");
      });
  effect.Method("toString", {}, [](const JavaObject& self, const JavaArgs&) {
    auto w = self.State<Waveform>();
    // An object without a waveform still prints, where the line below would dereference null.
    if (!w) return std::string("VibrationEffect{}");
    return fmt::format("VibrationEffect{{timings=[{}], amplitudes=[{}], repeat={}}}",
                       fmt::join(w->timings, ", "), fmt::join(w->amplitudes, ", "), w->repeat);
  });
  registry.Register(std::move(effect));
}

}  // namespace platform::java::android
