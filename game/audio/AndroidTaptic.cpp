/*
 * Plays haptic effects by calling the phone's vibrator service over the Java bridge. Haptic picks
 * a duration or pattern for the requested type and hands it to an AndroidVibrate overload, which
 * chooses its route by API level. The overloads share one Handles object, filled by Started on
 * first use and extended by VibrationEffectClassInitialization when effects are wanted. A null
 * vibrator turns a vibrate or cancel request into a no-op.
 */
#include "game/audio/AndroidTaptic.h"

#include <stdexcept>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "platform/java/JavaException.h"
#include "platform/java/android/Activity.h"
#include "platform/java/android/GamePlayer.h"
#include "platform/java/android/VibrationEffect.h"

namespace game {

using platform::java::JavaClass;
using platform::java::JavaException;
using platform::java::JavaObject;
namespace android = platform::java::android;

// The handles are first built in locals and moved into the shared state only once all of them
// exist. If a bridge call throws, the state stays untouched and the next call starts over.
AndroidTaptic::Handles& AndroidTaptic::Started() {
  Handles& j = Java();
  if (j.started) return j;
  JavaClass player(android::GamePlayer::kClassName);
  JavaObject activity = player.GetStatic<JavaObject>(android::GamePlayer::kCurrentActivity);
  JavaObject vibrator = activity.Call<JavaObject>("getSystemService", android::Activity::kVibratorService);
  j.player.emplace(std::move(player));
  j.CurrentActivity = std::move(activity);
  j.AndroidVibrator = std::move(vibrator);
  // Set last, because the early return above relies on it to mean that the handles are filled in.
  j.started = true;
  return j;
}

void AndroidTaptic::Haptic(HapticTypes type) {
  try {
    // Runs inside the try, so a null Java object met during start-up is logged like one met while
    // vibrating.
    Started();
    switch (type) {
      case HapticTypes::Selection:
      case HapticTypes::LightImpact:
        AndroidVibrate(LightDuration, LightAmplitude);
        break;
      case HapticTypes::MediumImpact:
        AndroidVibrate(MediumDuration, MediumAmplitude);
        break;
      case HapticTypes::HeavyImpact:
        AndroidVibrate(HeavyDuration, HeavyAmplitude);
        break;
      case HapticTypes::Success:
        // The two lists pair up by index: wait 0 ms, 20 ms at 40, off for 20 ms, then 80 ms at
        // 255, 120 ms in total.
        AndroidVibrate(_successPattern, _successPatternAmplitude, -1);
        break;
      case HapticTypes::Warning:
        AndroidVibrate(_warningPattern, _warningPatternAmplitude, -1);
        break;
      case HapticTypes::Failure:
        AndroidVibrate(_failurePattern, _failurePatternAmplitude, -1);
        break;
    }
  } catch (const platform::java::NullReferenceError& e) {
    engine::Log::Debug(e.what());
  }
}

void AndroidTaptic::AndroidVibrate(std::int64_t milliseconds) {
  Handles& j = Started();
  if (j.AndroidVibrator) j.AndroidVibrator.Call("vibrate", milliseconds);
}

void AndroidTaptic::AndroidVibrate(std::int64_t milliseconds, int amplitude) {
  Handles& j = Started();
  // Above 25 means API level 26 or later, where the effect class exists.
  if (AndroidSDKVersion() > 25) {
    VibrationEffectClassInitialization();
    if (j.VibrationEffectClass) {
      j.VibrationEffect =
          j.VibrationEffectClass->CallStatic<JavaObject>("createOneShot", milliseconds, amplitude);
      if (j.VibrationEffect) {
        if (j.AndroidVibrator) j.AndroidVibrator.Call("vibrate", j.VibrationEffect);
        // Returns even with a null vibrator; the plain-duration call below is kept for when no
        // effect could be made.
        return;
      }
    }
  }
  AndroidVibrate(milliseconds);
}

void AndroidTaptic::AndroidVibrate(const std::vector<std::int64_t>& pattern,
                                   const std::vector<std::int32_t>& amplitudes, int repeat) {
  Handles& j = Started();
  if (AndroidSDKVersion() > 25) {
    VibrationEffectClassInitialization();
    // Unlike the one shot, a waveform has no fallback here: without the class nothing plays.
    if (!j.VibrationEffectClass) return;
    j.VibrationEffect =
        j.VibrationEffectClass->CallStatic<JavaObject>("createWaveform", pattern, amplitudes, repeat);
    if (j.VibrationEffect && j.AndroidVibrator) j.AndroidVibrator.Call("vibrate", j.VibrationEffect);
    return;
  }
  // The older vibrate call takes no amplitudes, so every on step runs at the device's own
  // strength.
  if (j.AndroidVibrator) j.AndroidVibrator.Call("vibrate", pattern, repeat);
}

void AndroidTaptic::AndroidVibrate(const std::vector<std::int64_t>& pattern, int repeat) {
  Handles& j = Started();
  if (AndroidSDKVersion() > 25) {
    VibrationEffectClassInitialization();
    if (!j.VibrationEffectClass) return;
    j.VibrationEffect = j.VibrationEffectClass->CallStatic<JavaObject>("createWaveform", pattern, repeat);
    if (j.VibrationEffect && j.AndroidVibrator) j.AndroidVibrator.Call("vibrate", j.VibrationEffect);
    return;
  }
  if (j.AndroidVibrator) j.AndroidVibrator.Call("vibrate", pattern, repeat);
}

int AndroidTaptic::AndroidSDKVersion() {
  // A reference into the engine's state, so the assignment at the end fills the cache; -1 marks it
  // as not read yet.
  int& version = Java()._sdkVersion;
  if (version != -1) return version;
  const std::string os = engine::SystemInfo::operatingSystem();
  const size_t hyphen = os.find('-');
  // Three characters must follow the hyphen. In "API-26 (" it is at 3 and four characters follow,
  // so "26 " is parsed; a text ending at "API-26" leaves only two and throws.
  if (hyphen == std::string::npos || os.size() - (hyphen + 1) < 3)
    throw std::runtime_error("no API level in the operating system text \"" + os + "\"");
  const auto level = engine::ParseInteger(std::string_view(os).substr(hyphen + 1, 3));
  if (!level) throw std::runtime_error("no API level in the operating system text \"" + os + "\"");
  version = *level;
  return version;
}

void AndroidTaptic::VibrationEffectClassInitialization() {
  Handles& j = Started();
  if (j.VibrationEffectClass) return;
  // A missing class leaves the optional empty, so a later call tries the load again; other Java
  // errors are passed on.
  try {
    j.VibrationEffectClass.emplace(android::VibrationEffect::kClassName);
  } catch (const JavaException& e) {
    // Below API level 26 there is no such class; the callers fall back or do nothing.
    if (e.JavaClassName() != platform::java::exceptions::kClassNotFound) throw;
  }
}

void AndroidTaptic::AndroidCancelVibrations() {
  Handles& j = Started();
  if (j.AndroidVibrator) j.AndroidVibrator.Call("cancel");
}

void AndroidTaptic::Vibrate() { AndroidVibrate(MediumDuration); }

void AndroidTaptic::Vib() {
  // The engine has no vibration of its own off Android; the vibrator service is the only road.
  engine::Log::Debug("AndroidTaptic: the device's default vibration is not available");
}

}  // namespace game
