// Haptics: the switch and its preference, the bridge calls of every haptic type at API levels 26
// and 25 and without the effect class, contained failures, and the repeated haptic's spacing.
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/audio/AndroidTaptic.h"
#include "game/audio/VibratorManager.h"
#include "platform/java/Bridge.h"
#include "platform/java/JavaClass.h"
#include "platform/java/ScriptedResults.h"
#include "platform/java/android/GamePlayer.h"
#include "platform/java/android/VibrationEffect.h"

namespace game {
namespace {

using engine::Object;
using engine::Prefs;
using platform::java::ScriptedOutcome;
using Calls = std::vector<std::string>;

constexpr const char* kApi26 = "Android OS 8.0.0 / API-26 (OPR6.170623.013/4283548)";
constexpr const char* kApi25 = "Android OS 7.1.2 / API-25 (N2G47H/4128379)";
// Has no hyphen, so no API level can be read from it.
constexpr const char* kDesktop = "Linux 6.1 Debian 12";
// The recorder's text for the vibrator look-up, which the first haptic of a fresh engine makes
// before any other method call.
constexpr const char* kService = "android.app.Activity.getSystemService(\"vibrator\")";

// Listeners write to one shared list, so a test can check the order between listeners as well as
// the calls each one gets.
struct Listener : engine::Trackable {
  explicit Listener(std::string n, std::vector<std::string>* log) : name(std::move(n)), calls(log) {}
  void OnSwitch(bool on) { calls->push_back(name + (on ? ":on" : ":off")); }
  std::string name;
  std::vector<std::string>* calls;
};

class HapticsTest : public testing::AudioFixture {
 protected:
  // The flag is set while the build scope is still open; the scope closes on return. With updating
  // true the manager repeats a haptic by itself as frames pass, so tests that count single
  // triggers leave it false.
  VibratorManager& MakeManager(bool updating = false) {
    engine::BuildScope scope;
    auto& manager = Object::Create("VibratorManager").AddComponent<VibratorManager>();
    manager.isUpdateVibrate = updating;
    return manager;
  }
  // The calls one haptic makes from a fresh start on this device, start-up included.
  Calls Haptic(HapticTypes type, const char* os) {
    // The system text has to be in place before the haptic, because the API level is read once per
    // engine. The fresh engine makes this haptic look up the level and the service again instead
    // of using what an earlier one left behind.
    engine::SystemInfo::SetOperatingSystem(os);
    engine::Engine fresh;
    MakeManager();
    // Cleared after the manager is made and before the trigger, so the result holds only what the
    // haptic itself calls. The service look-up is still in it, since that waits for the first
    // haptic.
    bridge.recorder().Clear();
    VibratorManager::Trigger(type);
    return Effects(bridge.recorder().CallTexts());
  }
  // Object ids vary: "android.os.VibrationEffect@12" reads "effect".
  static Calls Effects(Calls calls) {
    // Only ids are replaced: "vibrate(android.os.VibrationEffect@12)" becomes "vibrate(effect)",
    // while "android.os.VibrationEffect.createOneShot(20L, 40)" has no @ and stays as it is.
    static const std::regex id(R"(android\.os\.VibrationEffect@\d+)");
    for (auto& c : calls) c = std::regex_replace(c, id, "effect");
    return calls;
  }
  // Counts from the recorder's last clearing, so a test either clears first or compares running
  // totals.
  int Vibrations() { return bridge.recorder().Count("android.os.Vibrator", "vibrate"); }

  platform::java::Bridge bridge{platform::java::Recording::On};
};

TEST_F(HapticsTest, TheSwitchIsOffUntilAManagerIsCreatedThenFollowsItsKey) {
  engine::SystemInfo::SetOperatingSystem(kApi25);
  // No manager exists yet, so the switch is still off and the trigger must not reach the vibrator.
  VibratorManager::Trigger(HapticTypes::HeavyImpact);
  EXPECT_FALSE(VibratorManager::VibratorEnable());
  EXPECT_EQ(Vibrations(), 0);

  struct Case {
    const char* name;
    std::optional<int> stored;
    bool on;
    int written;
  };
  // Only a missing key or a stored 1 means on. The state is written back as 0 or 1, so a stored 2
  // turns the switch off and leaves 0 in the key.
  const Case cases[] = {
      {"first start", std::nullopt, true, 1},
      {"on", 1, true, 1},
      {"off", 0, false, 0},
      {"2 is not 1", 2, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the key written by the case before would still be there, and a first start
    // could not be told from a later one.
    Prefs::DeleteAll();
    if (c.stored) Prefs::SetInt(VibratorManager::kVibratorEnableKey, *c.stored);
    engine::Engine fresh;
    std::vector<std::string> calls;
    Listener listener("l", &calls);
    // Bound before the manager exists: binding reports the current state at once, which is off,
    // and creating the manager then reports the state it loaded. That gives the two entries
    // expected below.
    VibratorManager::BindEvent(CallBack<bool>::From<&Listener::OnSwitch>(&listener));
    VibratorManager& manager = MakeManager();
    EXPECT_EQ(VibratorManager::VibratorEnable(), c.on);
    // The default of -7 is none of the expected values, so a key that was never written fails the
    // check.
    EXPECT_EQ(Prefs::GetInt("VibratorEnable", -7), c.written);
    EXPECT_EQ(calls, (std::vector<std::string>{"l:off", c.on ? "l:on" : "l:off"}));
    bridge.recorder().Clear();
    VibratorManager::Trigger(HapticTypes::HeavyImpact);
    EXPECT_EQ(Vibrations(), c.on ? 1 : 0);
    Object::DestroyImmediate(&manager.gameObject());
  }
}

TEST_F(HapticsTest, SwitchingWritesTheKeyAndRaisesEveryListener) {
  MakeManager();
  std::vector<std::string> calls;
  Listener a("a", &calls), b("b", &calls);
  VibratorManager::BindEvent(CallBack<bool>::From<&Listener::OnSwitch>(&a));
  // Binding raises all listeners, not just the new one: a hears "on" when it is bound and again
  // when b is bound. Switch and OpenVibrator then add one call each for a and b, in the order they
  // were bound, which makes seven entries.
  VibratorManager::BindEvent(CallBack<bool>::From<&Listener::OnSwitch>(&b));
  VibratorManager::Switch();
  EXPECT_EQ(Prefs::GetInt("VibratorEnable"), 0);
  VibratorManager::OpenVibrator(true);
  EXPECT_EQ(Prefs::GetInt("VibratorEnable"), 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:on", "a:on", "b:on", "a:off", "b:off", "a:on", "b:on"}));
}

TEST_F(HapticsTest, EachTypeMakesItsCallsOnEachDevice) {
  MakeManager();
  const std::string oneShot = "android.os.VibrationEffect.createOneShot";
  const std::string waveform = "android.os.VibrationEffect.createWaveform";
  const std::string vibrate = "android.os.Vibrator.vibrate";
  const std::string withEffect = vibrate + "(effect)";
  struct Case {
    HapticTypes type;
    Calls api26;  // after the start-up's service look-up
    Calls api25;
    // One-shots fall back to the plain call with the same duration; the waveform types play
    // nothing.
    Calls withoutEffectClass;  // API level 26 on a device that lacks android.os.VibrationEffect
  };
  // Waveform timings alternate pause and vibration, beginning with a pause of 0. Success is {0,
  // 20, 20, 80} with amplitudes {0, 40, 0, 255}: the light pulse (20 ms at 40), a 20 ms gap, then
  // the heavy one (80 ms at 255). The -1 means no repeat. The last row casts 7 to the type: it
  // plays nothing, yet the service is still looked up.
  const Case cases[] = {
      {HapticTypes::Selection, {oneShot + "(20L, 40)", withEffect}, {vibrate + "(20L)"}, {vibrate + "(20L)"}},
      {HapticTypes::LightImpact,
       {oneShot + "(20L, 40)", withEffect},
       {vibrate + "(20L)"},
       {vibrate + "(20L)"}},
      {HapticTypes::MediumImpact,
       {oneShot + "(40L, 120)", withEffect},
       {vibrate + "(40L)"},
       {vibrate + "(40L)"}},
      {HapticTypes::HeavyImpact,
       {oneShot + "(80L, 255)", withEffect},
       {vibrate + "(80L)"},
       {vibrate + "(80L)"}},
      {HapticTypes::Success,
       {waveform + "(long[]{0L, 20L, 20L, 80L}, int[]{0, 40, 0, 255}, -1)", withEffect},
       {vibrate + "(long[]{0L, 20L, 20L, 80L}, -1)"},
       {}},
      {HapticTypes::Warning,
       {waveform + "(long[]{0L, 80L, 20L, 40L}, int[]{0, 255, 0, 120}, -1)", withEffect},
       {vibrate + "(long[]{0L, 80L, 20L, 40L}, -1)"},
       {}},
      {HapticTypes::Failure,
       {waveform +
            "(long[]{0L, 40L, 20L, 40L, 20L, 80L, 20L, 20L}, int[]{0, 120, 0, 120, 0, 255, 0, 40}, -1)",
        withEffect},
       {vibrate + "(long[]{0L, 40L, 20L, 40L, 20L, 80L, 20L, 20L}, -1)"},
       {}},
      {static_cast<HapticTypes>(7), {}, {}, {}},
  };
  // Takes a copy, so the table row stays unchanged; an empty row becomes the look-up alone.
  auto withStartUp = [](Calls calls) {
    calls.insert(calls.begin(), kService);
    return calls;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    EXPECT_EQ(Haptic(c.type, kApi26), withStartUp(c.api26));
    EXPECT_EQ(Haptic(c.type, kApi25), withStartUp(c.api25));
    // The registry belongs to the fixture's bridge and outlives the fresh engine inside Haptic, so
    // the class must be shown again afterwards or the next type's API 26 run would take the
    // fallback.
    bridge.registry().SetHidden(platform::java::android::VibrationEffect::kClassName, true);
    EXPECT_EQ(Haptic(c.type, kApi26), withStartUp(c.withoutEffectClass));
    bridge.registry().SetHidden(platform::java::android::VibrationEffect::kClassName, false);
  }
}

TEST_F(HapticsTest, TheJavaHandlesAreMadeOnceAndTheEffectClassOnFirstNeed) {
  MakeManager();
  engine::SystemInfo::SetOperatingSystem(kApi26);
  VibratorManager::Trigger(HapticTypes::Selection);
  // Kept as text before the next trigger, because the accessor gives the latest effect and the
  // waveform replaces this one.
  const std::string effect = AndroidTaptic::VibrationEffect().ToString();
  VibratorManager::Trigger(HapticTypes::Warning);
  // Texts also lists class look-ups and field reads, which CallTexts leaves out. The second haptic
  // adds only its own two calls: the activity, the service and the effect class are not fetched
  // again.
  EXPECT_EQ(
      Effects(bridge.recorder().Texts()),
      (Calls{
          "class com.wordwheel.engine.GamePlayer",
          "get com.wordwheel.engine.GamePlayer.currentActivity",
          kService,
          "class android.os.VibrationEffect",
          "android.os.VibrationEffect.createOneShot(20L, 40)",
          "android.os.Vibrator.vibrate(effect)",
          "android.os.VibrationEffect.createWaveform(long[]{0L, 80L, 20L, 40L}, int[]{0, 255, 0, 120}, -1)",
          "android.os.Vibrator.vibrate(effect)",
      }));
  // A one-shot reads as a waveform with a single timing and no repeat.
  EXPECT_EQ(effect, "VibrationEffect{timings=[20], amplitudes=[40], repeat=-1}");
  EXPECT_EQ(AndroidTaptic::VibrationEffect().ToString(),
            "VibrationEffect{timings=[0, 80, 20, 40], amplitudes=[0, 255, 0, 120], repeat=-1}");
}

// With a null effect the one-shot goes on to vibrate(40L), as on a device without the class. A
// null waveform ends the haptic after the create call, with no vibrate.
TEST_F(HapticsTest, AnEffectThatIsNotMadeFallsBackOnlyForOneShots) {
  MakeManager();
  bridge.scripts().Add("android.os.VibrationEffect", "createOneShot", ScriptedOutcome::Null());
  bridge.scripts().Add("android.os.VibrationEffect", "createWaveform", ScriptedOutcome::Null());
  EXPECT_EQ(Haptic(HapticTypes::MediumImpact, kApi26),
            (Calls{kService, "android.os.VibrationEffect.createOneShot(40L, 120)",
                   "android.os.Vibrator.vibrate(40L)"}));
  EXPECT_EQ(
      Haptic(HapticTypes::Success, kApi26),
      (Calls{
          kService,
          "android.os.VibrationEffect.createWaveform(long[]{0L, 20L, 20L, 80L}, int[]{0, 40, 0, 255}, -1)"}));
}

TEST_F(HapticsTest, ADeviceWithoutAVibratorPlaysNothing) {
  MakeManager();
  bridge.scripts().Add("android.app.Activity", "getSystemService", ScriptedOutcome::Null());
  // One one-shot type and one waveform type, each at both API levels, cover the effect and the
  // plain calls. Haptic clears the recorder, so each count belongs to the haptic just made.
  for (HapticTypes type : {HapticTypes::Selection, HapticTypes::Failure}) {
    SCOPED_TRACE(static_cast<int>(type));
    Haptic(type, kApi26);
    EXPECT_EQ(Vibrations(), 0);
    Haptic(type, kApi25);
    EXPECT_EQ(Vibrations(), 0);
  }
  EXPECT_NO_THROW(AndroidTaptic::AndroidCancelVibrations());
}

TEST_F(HapticsTest, FailuresNeverReachTheCaller) {
  MakeManager();
  // The desktop: no API level to read. Nothing vibrates, a debug line says why, and the level is
  // looked for again at the next haptic.
  engine::SystemInfo::SetOperatingSystem(kDesktop);
  VibratorManager::Trigger(HapticTypes::HeavyImpact);
  // The service is looked up before the API level is read, so this one call is recorded although
  // nothing vibrates.
  EXPECT_EQ(bridge.recorder().CallTexts(), (Calls{kService}));
  EXPECT_TRUE(log.Contains("VibratorManager: no haptic (no API level in the operating system text"));
  engine::SystemInfo::SetOperatingSystem(kApi25);
  bridge.recorder().Clear();
  VibratorManager::Trigger(HapticTypes::HeavyImpact);
  // The service look-up is missing here because the handle from the failed haptic is kept; only
  // the level had to be read again.
  EXPECT_EQ(bridge.recorder().CallTexts(), (Calls{"android.os.Vibrator.vibrate(80L)"}));

  // A Java exception on the way.
  bridge.scripts().Add("android.os.VibrationEffect", "createOneShot",
                       ScriptedOutcome::Throw("java.lang.IllegalArgumentException", "bad amplitude"));
  // An exception ends the haptic at the create call. Unlike a null effect, it does not lead to the
  // plain vibrate.
  EXPECT_EQ(Haptic(HapticTypes::Selection, kApi26),
            (Calls{kService, "android.os.VibrationEffect.createOneShot(20L, 40)"}));

  // No current activity: the null reference is logged by the haptic itself.
  platform::java::JavaClass(platform::java::android::GamePlayer::kClassName)
      .SetStatic("currentActivity", nullptr);
  // The desktop case above left a "no haptic" line in the log, which would make the last check
  // fail.
  log.Clear();
  EXPECT_EQ(Haptic(HapticTypes::Selection, kApi26), Calls{});
  EXPECT_TRUE(log.Contains("getSystemService"));
  EXPECT_FALSE(log.Contains("VibratorManager: no haptic"));
}

TEST_F(HapticsTest, TheRepeatedHapticIsSpacedInGameTime) {
  engine::SystemInfo::SetOperatingSystem(kApi25);
  struct Case {
    const char* name;
    float timeScale;
    int frames;  // of 0.03 s
    int haptics;
  };
  // The time left over is dropped at each haptic. At 0.03 s a frame, three frames (0.09 s) are too
  // few and four (0.12 s) are enough, so 33 frames give 8; carrying the rest over with a 0.1 s
  // interval would give 9. At half speed a frame counts 0.015 s, seven make 0.105 s, and 28 frames
  // give 4.
  const Case cases[] = {
      {"every fourth frame at full speed", 1.0f, 33, 8},  // 0.12 s, 0.24 s, ...
      {"every seventh at half speed", 0.5f, 28, 4},       // game time 0.105, 0.21, ...
      {"none while time stands still", 0.0f, 50, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine frames;  // a clock from 0, the switch and the repeat afresh
    engine::Time::SetTimeScale(c.timeScale);
    // The repeat comes from the manager's own updates; the loop below steps frames and never
    // triggers a haptic itself.
    MakeManager(true);
    bridge.recorder().Clear();
    for (int i = 0; i < c.frames; ++i) frames.Step(0.03f);
    EXPECT_EQ(Vibrations(), c.haptics);
  }
}

TEST_F(HapticsTest, UpdateTriggerWaitsForItsIntervalThenTriggers) {
  MakeManager();
  engine::SystemInfo::SetOperatingSystem(kApi25);
  engine.Step(0.05f);
  VibratorManager::UpdateTrigger(HapticTypes::Selection, 0.1f);
  EXPECT_EQ(Vibrations(), 0) << "0.05 s after the start";
  engine.Step(0.06f);
  // The clock now stands at 0.11 s, past the interval, so the first of these calls triggers. The
  // second comes in the same frame, with no time passed since that haptic, and is held back.
  VibratorManager::UpdateTrigger(HapticTypes::Selection, 0.1f);
  VibratorManager::UpdateTrigger(HapticTypes::Selection, 0.1f);
  EXPECT_EQ(Vibrations(), 1);
  VibratorManager::UpdateTrigger(HapticTypes::Selection, 0.0f);
  EXPECT_EQ(Vibrations(), 2) << "a zero interval triggers at every call";
  VibratorManager::OpenVibrator(false);
  // 0.2 s is longer than the interval, so the silence that follows is due to the switch and not to
  // the wait.
  engine.Step(0.2f);
  VibratorManager::UpdateTrigger(HapticTypes::Selection, 0.1f);
  EXPECT_EQ(Vibrations(), 2) << "switched off";
}

TEST(AndroidApiLevel, ReadFromTheTextAfterItsFirstHyphen) {
  struct Case {
    const char* os;
    std::optional<int> level;
  };
  // The three characters after the first hyphen are read as a number, with a space allowed on
  // either side: "26 " gives 26 and " 28" gives 28, while "bet" and "9 (" give none.
  const Case cases[] = {
      {kApi26, 26},
      {kApi25, 25},
      {"Android OS 14 / API-34 (UP1A.231005.007)", 34},
      {"Android OS 4.4.2 / API-19 (KOT49H)", 19},
      {"Android OS / API- 28 (x)", 28},
      {"Android OS 10-beta / API-29 (x)", std::nullopt},  // the first hyphen
      {"Android OS 2.3 / API-9 (x)", std::nullopt},
      {"Android OS / API-26", std::nullopt},  // fewer than three characters
      {kDesktop, std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.os);
    engine::SystemInfo::SetOperatingSystem(c.os);
    engine::Engine engine;  // the level is read once per engine
    if (c.level) {
      EXPECT_EQ(AndroidTaptic::AndroidSDKVersion(), *c.level);
      // The text changes under a living engine; the level must stay the one read first.
      engine::SystemInfo::SetOperatingSystem(kApi25);
      EXPECT_EQ(AndroidTaptic::AndroidSDKVersion(), *c.level) << "read once";
    } else {
      // Called directly, the read throws; it is Trigger that keeps this failure from its caller.
      EXPECT_THROW(AndroidTaptic::AndroidSDKVersion(), std::runtime_error);
    }
  }
  // These tests do not use the audio fixture, whose destructor does this, so they put the system
  // values back themselves.
  engine::SystemInfo::Reset();
}

TEST(DeviceModel, TapticEngineAndTablets) {
  struct Case {
    const char* model;
    bool padOrPod;
    bool taptic;
  };
  // An iPhone counts from 9 upwards, and its number is compared as a number: as text, "10" would
  // sort before "9". iPod9,1 shows that the 9 alone is not enough, and iPhoneX,1 that a name
  // without a number is turned down without an error.
  const Case cases[] = {
      {"iPhone9,1", false, true},  {"iPhone8,4", false, false}, {"iPhone10,3", false, true},
      {"iPhone12,1", false, true}, {"iPad7,5", true, false},    {"iPod9,1", true, false},
      {"iPhoneX,1", false, false}, {"Desktop", false, false},   {"", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    engine::SystemInfo::SetDeviceModel(c.model);
    EXPECT_EQ(VibratorManager::IsiPadOriPod(), c.padOrPod);
    EXPECT_EQ(VibratorManager::IsTapticEngine(), c.taptic);
  }
  engine::SystemInfo::Reset();
}

}  // namespace
}  // namespace game
