#pragma once
// Short haptic effects on Android's vibrator, through the Java bridge. From API level 26 a one shot
// or waveform goes through android.os.VibrationEffect with amplitudes; below it the vibrator gets
// the plain duration or pattern. Patterns alternate off and on times in milliseconds, starting
// with an off time; an amplitude list gives 0 for the off steps.
//
// The Java handles (the player class, the current activity, its "vibrator" service) are made at
// the first use and kept by the running engine, as the API level read once from the
// operating-system text: a new engine starts on the bridge current then. Main thread only.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "game/audio/HapticTypes.h"
#include "platform/java/JavaClass.h"
#include "platform/java/JavaObject.h"

namespace game {

class AndroidTaptic {
 public:
  AndroidTaptic() = delete;

  static constexpr std::int64_t LightDuration = 20;
  static constexpr std::int64_t MediumDuration = 40;
  static constexpr std::int64_t HeavyDuration = 80;
  static constexpr int LightAmplitude = 40;
  static constexpr int MediumAmplitude = 120;
  static constexpr int HeavyAmplitude = 255;

  inline static const std::vector<std::int64_t> _successPattern{0, LightDuration, LightDuration,
                                                                HeavyDuration};
  inline static const std::vector<std::int32_t> _successPatternAmplitude{0, LightAmplitude, 0,
                                                                         HeavyAmplitude};
  inline static const std::vector<std::int64_t> _warningPattern{0, HeavyDuration, LightDuration,
                                                                MediumDuration};
  inline static const std::vector<std::int32_t> _warningPatternAmplitude{0, HeavyAmplitude, 0,
                                                                         MediumAmplitude};
  inline static const std::vector<std::int64_t> _failurePattern{0,
                                                                MediumDuration,
                                                                LightDuration,
                                                                MediumDuration,
                                                                LightDuration,
                                                                HeavyDuration,
                                                                LightDuration,
                                                                LightDuration};
  inline static const std::vector<std::int32_t> _failurePatternAmplitude{
      0, MediumAmplitude, 0, MediumAmplitude, 0, HeavyAmplitude, 0, LightAmplitude};

  // Selection and LightImpact: 20 ms at 40; MediumImpact: 40 ms at 120; HeavyImpact: 80 ms at 255;
  // Success, Warning, Failure: their waveforms, played once; any other value: nothing. A call on a
  // missing Java object is logged as a debug line here; other failures reach the caller.
  static void Haptic(HapticTypes type);

  // Duration alone, on any API level.
  static void AndroidVibrate(std::int64_t milliseconds);
  // A one shot; without the effect class (or when it gives no effect) the duration alone.
  static void AndroidVibrate(std::int64_t milliseconds, int amplitude);
  // A waveform; repeat -1 plays it once. Below API level 26 the pattern goes without amplitudes.
  static void AndroidVibrate(const std::vector<std::int64_t>& pattern,
                             const std::vector<std::int32_t>& amplitudes, int repeat);
  static void AndroidVibrate(const std::vector<std::int64_t>& pattern, int repeat);

  // The API level named right after the first '-' of the operating-system text (three characters,
  // blanks allowed: "API-26 (..." reads 26). Read once; a text that does not parse raises
  // std::runtime_error and is read again at the next call.
  static int AndroidSDKVersion();
  // Loads android.os.VibrationEffect if it is not loaded yet; a device without it leaves it unset.
  static void VibrationEffectClassInitialization();
  static void AndroidCancelVibrations();
  static void Vibrate();  // MediumDuration, duration alone
  static void Vib();      // the device's default vibration

  // The effect built last (null before the first, or when the class gave none).
  static const platform::java::JavaObject& VibrationEffect() { return Java().VibrationEffect; }

 private:
  // Kept by the engine (one per engine, made at first use).
  struct Handles {
    int _sdkVersion = -1;
    bool started = false;
    std::optional<platform::java::JavaClass> player;  // the engine's player class
    platform::java::JavaObject CurrentActivity;
    platform::java::JavaObject AndroidVibrator;
    std::optional<platform::java::JavaClass> VibrationEffectClass;
    platform::java::JavaObject VibrationEffect;
  };
  static Handles& Java() { return engine::Engine::Current().Service<Handles>(); }
  // Gets the activity and its vibrator on the first use; a failed start-up is tried again.
  static Handles& Started();

  inline static int DefaultAmplitude = 0;  // nothing reads it
};

}  // namespace game
