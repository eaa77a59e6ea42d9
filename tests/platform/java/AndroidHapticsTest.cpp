/*
 * Exercises the Android vibration classes of the desktop Java bridge the way calling code reaches
 * them: by class and method name, from the player class to the activity, the vibrator service and
 * the effect. Each test has its own recording bridge and log capture, so results can be read as
 * returned objects, log lines or recorded calls. Failures are compared by the name of the Java
 * exception class. The application identifier and the development flag are process-wide, so the
 * fixture saves them and puts them back.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "platform/java/Bridge.h"
#include "platform/java/JavaClass.h"
#include "platform/java/JavaException.h"
#include "platform/java/android/Activity.h"
#include "platform/java/android/GamePlayer.h"
#include "platform/java/android/VibrationEffect.h"
#include "platform/java/android/Vibrator.h"
#include "tests/platform/java/Raised.h"

namespace platform::java {
namespace {

using test::Raised;

using android::GamePlayer;
using android::VibrationEffect;

class AndroidHapticsTest : public ::testing::Test {
 protected:
  AndroidHapticsTest()
      : savedIdentifier(engine::Application::identifier()),
        savedDevelopment(engine::Log::DevelopmentEnabled()) {
    engine::Log::SetDevelopment(true);  // the vibrator's lines are debug lines
  }
  ~AndroidHapticsTest() override {
    engine::Log::SetDevelopment(savedDevelopment);
    engine::Application::SetIdentifier(savedIdentifier);
  }

  // Looks the activity up afresh each time, so a test can change the player's field or compare the
  // objects of two lookups.
  JavaObject Activity() { return JavaClass(GamePlayer::kClassName).GetStatic<JavaObject>("currentActivity"); }
  JavaObject Vibrator() { return Activity().Call<JavaObject>("getSystemService", "vibrator"); }

  std::string savedIdentifier;
  bool savedDevelopment;
  Bridge bridge{Recording::On};
  // Declared after the bridge, so it is created once the bridge is built, and tests can compare
  // its lines as an exact list.
  engine::LogCapture log;
};

TEST_F(AndroidHapticsTest, TheActivityComesFromThePlayerClassWithTheApplicationsPackage) {
  // The bridge already exists here, so the package name can't be fixed when the bridge is built;
  // it has to follow the identifier set now.
  engine::Application::SetIdentifier("com.example.wordwheel");
  JavaObject activity = Activity();
  ASSERT_TRUE(activity);
  EXPECT_EQ(activity.ClassName(), "android.app.Activity");
  EXPECT_TRUE(GamePlayer::CurrentActivity() == activity);
  EXPECT_EQ(activity.Call<std::string>("getPackageName"), "com.example.wordwheel");
  EXPECT_EQ(activity.Call<JavaObject>("getApplication").Call<std::string>("getPackageName"),
            "com.example.wordwheel");
  // Two calls must yield the same Java object, not two equal ones.
  EXPECT_TRUE(activity.Call<JavaObject>("getApplication") == activity.Call<JavaObject>("getApplication"));
}

TEST_F(AndroidHapticsTest, TheVibratorIsOneServiceAndOtherServicesAreNull) {
  JavaObject vibrator = Vibrator();
  ASSERT_TRUE(vibrator);
  EXPECT_EQ(vibrator.ClassName(), "android.os.Vibrator");
  EXPECT_TRUE(Vibrator() == vibrator);
  EXPECT_TRUE(vibrator.Call<bool>("hasVibrator"));
  // An unknown service name gives a null object rather than an exception, and so does a null name.
  EXPECT_TRUE(Activity().Call<JavaObject>("getSystemService", "camera").IsNull());
  EXPECT_TRUE(Activity().Call<JavaObject>("getSystemService", nullptr).IsNull());
}

TEST_F(AndroidHapticsTest, WithoutAnActivityThePlayerFieldIsNull) {
  // Overwrites the static field, which the next lookup must see.
  JavaClass(GamePlayer::kClassName).SetStatic("currentActivity", nullptr);
  EXPECT_TRUE(Activity().IsNull());
  // Calling through a null object raises NullReferenceError, so code that may run without an
  // activity has to test for null before it asks for a service.
  EXPECT_THROW(Activity().Call<JavaObject>("getSystemService", "vibrator"), NullReferenceError);
}

TEST_F(AndroidHapticsTest, VibratorCallsAreLoggedOnTheDesktop) {
  JavaObject vibrator = Vibrator();
  // The LL matters: methods are matched by argument type, and Java's vibrate takes a long. A plain
  // int finds no such method, as the next test shows.
  vibrator.Call("vibrate", 20LL);
  // The steps alternate between waiting and vibrating: wait 0 ms, vibrate 20, wait 20, vibrate 80.
  // The -1 means no repeat.
  vibrator.Call("vibrate", std::vector<long long>{0, 20, 20, 80}, -1);
  JavaObject effect =
      JavaClass(VibrationEffect::kClassName).CallStatic<JavaObject>("createOneShot", 40LL, 120);
  vibrator.Call("vibrate", effect);
  vibrator.Call("cancel");
  // The list is exact: one line for each call on the vibrator, in order, and none for
  // createOneShot, which only builds an effect.
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                             "Vibrator: vibrate 20 ms",
                             "Vibrator: vibrate pattern [0, 20, 20, 80] repeat -1",
                             "Vibrator: vibrate VibrationEffect{timings=[40], amplitudes=[120], repeat=-1}",
                             "Vibrator: cancel",
                         }));
}

TEST_F(AndroidHapticsTest, VibratorArgumentsAreCheckedAsOnAndroid) {
  JavaObject vibrator = Vibrator();
  // A real object of the wrong class, which must be refused differently from a null.
  JavaObject notAnEffect = Activity();
  // Four steps, so the repeat index may be 0 to 3, or -1 for none: 3 is accepted, while 4 and -2
  // are out of bounds.
  const std::vector<long long> pattern{0, 20, 20, 80};
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* raised;
  };
  // An empty string in the last column means that the call must raise nothing.
  const Case cases[] = {
      {"an int duration", [&] { vibrator.Call("vibrate", 20); }, "java.lang.NoSuchMethodError"},
      {"a pattern repeating from its last step", [&] { vibrator.Call("vibrate", pattern, 3); }, ""},
      {"a repeat index past the pattern", [&] { vibrator.Call("vibrate", pattern, 4); },
       "java.lang.ArrayIndexOutOfBoundsException"},
      {"a repeat index below -1", [&] { vibrator.Call("vibrate", pattern, -2); },
       "java.lang.ArrayIndexOutOfBoundsException"},
      {"a pattern of ints",
       [&] {
         // A vector of int stands for an int array and does not match the long array that vibrate
         // takes.
         vibrator.Call("vibrate", std::vector<int>{0, 20}, -1);
       },
       "java.lang.NoSuchMethodError"},
      {"a null effect", [&] { vibrator.Call("vibrate", nullptr); }, "java.lang.NullPointerException"},
      {"an object that is no effect", [&] { vibrator.Call("vibrate", notAnEffect); },
       "java.lang.IllegalArgumentException"},
      {"cancel with an argument", [&] { vibrator.Call("cancel", 1); }, "java.lang.NoSuchMethodError"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Raised(c.call), c.raised);
  }
}

TEST_F(AndroidHapticsTest, EffectsAreBuiltAndCheckedAsOnAndroid) {
  JavaClass effects(VibrationEffect::kClassName);
  EXPECT_EQ(effects.GetStatic<int>("DEFAULT_AMPLITUDE"), -1);
  using L = std::vector<long long>;
  using I = std::vector<int>;
  struct Case {
    const char* name;
    // Held as a function so that the effect is built inside the loop's try block, where its
    // exception can be caught.
    std::function<JavaObject()> make;
    const char* text;  // the effect's toString, or the exception class
  };
  // For a one shot the time must be above 0 and the amplitude either -1, the default, or 1 to 255;
  // so 0 and 256 are refused while 255 passes. A wrong argument type is a different error, because
  // no method matches at all.
  const Case cases[] = {
      {"one shot", [&] { return effects.CallStatic<JavaObject>("createOneShot", 20LL, 40); },
       "VibrationEffect{timings=[20], amplitudes=[40], repeat=-1}"},
      {"one shot at the default amplitude",
       [&] { return effects.CallStatic<JavaObject>("createOneShot", 20LL, -1); },
       "VibrationEffect{timings=[20], amplitudes=[-1], repeat=-1}"},
      {"one shot at full amplitude",
       [&] { return effects.CallStatic<JavaObject>("createOneShot", 80LL, 255); },
       "VibrationEffect{timings=[80], amplitudes=[255], repeat=-1}"},
      {"one shot of no time", [&] { return effects.CallStatic<JavaObject>("createOneShot", 0LL, 40); },
       "java.lang.IllegalArgumentException"},
      {"one shot at amplitude 0", [&] { return effects.CallStatic<JavaObject>("createOneShot", 20LL, 0); },
       "java.lang.IllegalArgumentException"},
      {"one shot above 255", [&] { return effects.CallStatic<JavaObject>("createOneShot", 20LL, 256); },
       "java.lang.IllegalArgumentException"},
      {"one shot with an int duration",
       [&] { return effects.CallStatic<JavaObject>("createOneShot", 20, 40); },
       "java.lang.NoSuchMethodError"},
      {"waveform with amplitudes",
       [&] {
         // Times and amplitudes pair up by position: 0 ms at 0, 20 ms at 40, 20 ms at 0 and 80 ms
         // at 255.
         return effects.CallStatic<JavaObject>("createWaveform", L{0, 20, 20, 80}, I{0, 40, 0, 255}, -1);
       },
       "VibrationEffect{timings=[0, 20, 20, 80], amplitudes=[0, 40, 0, 255], repeat=-1}"},
      {"waveform without amplitudes",
       [&] {
         // With no amplitudes given they are filled in by position, silent steps with 0 and
         // vibrating steps with the default -1, so three times give [0, -1, 0].
         return effects.CallStatic<JavaObject>("createWaveform", L{0, 80, 20}, -1);
       },
       "VibrationEffect{timings=[0, 80, 20], amplitudes=[0, -1, 0], repeat=-1}"},
      {"waveform of unequal lengths",
       [&] {
         // Two times against three amplitudes: the lengths must be equal.
         return effects.CallStatic<JavaObject>("createWaveform", L{0, 20}, I{0, 40, 0}, -1);
       },
       "java.lang.IllegalArgumentException"},
      {"waveform repeating past its end",
       [&] {
         // With two steps the last valid repeat index is 1.
         return effects.CallStatic<JavaObject>("createWaveform", L{0, 20}, I{0, 40}, 2);
       },
       "java.lang.IllegalArgumentException"},
      {"waveform of zeros",
       [&] {
         // A single time of 0 is allowed, as the waveforms above show, but a pattern in which
         // every time is 0 is refused.
         return effects.CallStatic<JavaObject>("createWaveform", L{0, 0}, I{0, 0}, -1);
       },
       "java.lang.IllegalArgumentException"},
      {"waveform with a negative time",
       [&] {
         // The pattern is refused for its one negative time, though the amplitudes are in range.
         return effects.CallStatic<JavaObject>("createWaveform", L{0, -20}, I{0, 40}, -1);
       },
       "java.lang.IllegalArgumentException"},
      {"waveform amplitude above 255",
       [&] {
         return effects.CallStatic<JavaObject>("createWaveform", L{0, 20}, I{0, 300}, -1);
       },
       "java.lang.IllegalArgumentException"},
      {"waveform of a null pattern",
       [&] { return effects.CallStatic<JavaObject>("createWaveform", nullptr, -1); },
       "java.lang.NullPointerException"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string got;
    // Either the effect's text or the name of the exception class ends up in got, so one column of
    // the table can state both kinds of outcome.
    try {
      got = c.make().ToString();
    } catch (const JavaException& e) {
      got = e.JavaClassName();
    }
    EXPECT_EQ(got, c.text);
  }
}

TEST_F(AndroidHapticsTest, WithoutTheEffectClassTheVibratorStillWorks) {
  // Makes the class lookup fail, as on Android versions below API level 26, which have no
  // VibrationEffect.
  bridge.registry().SetHidden(VibrationEffect::kClassName, true);
  try {
    JavaClass effects(VibrationEffect::kClassName);
    // Reached only if the lookup did not throw; without it the test would pass in that case.
    FAIL();
  } catch (const JavaException& e) {
    EXPECT_STREQ(e.what(), "java.lang.ClassNotFoundException: android.os.VibrationEffect");
  }
  // The vibrate call that takes a plain duration does not depend on the hidden class, so it is
  // what remains for such devices.
  EXPECT_EQ(Raised([&] { Vibrator().Call("vibrate", 20LL); }), "");
}

// The road a haptic takes at API level 26: activity, vibrator, effect, vibrate.
TEST_F(AndroidHapticsTest, AOneShotEndToEnd) {
  JavaClass player(GamePlayer::kClassName);
  JavaObject activity = player.GetStatic<JavaObject>("currentActivity");
  JavaObject vibrator = activity.Call<JavaObject>("getSystemService", "vibrator");
  JavaClass effects(VibrationEffect::kClassName);
  JavaObject effect = effects.CallStatic<JavaObject>("createOneShot", 20LL, 40);
  vibrator.Call("vibrate", effect);

  // Only the method calls are listed; reading the currentActivity field leaves no entry. The L in
  // 20L shows that the duration went over as a long. Objects appear as class name and id, and the
  // id is taken from the effect itself because the test can't know it beforehand.
  EXPECT_EQ(bridge.recorder().CallTexts(),
            (std::vector<std::string>{
                "android.app.Activity.getSystemService(\"vibrator\")",
                "android.os.VibrationEffect.createOneShot(20L, 40)",
                fmt::format("android.os.Vibrator.vibrate(android.os.VibrationEffect@{})", effect.Id()),
            }));
  EXPECT_EQ(log.Lines().back(),
            "Vibrator: vibrate VibrationEffect{timings=[20], amplitudes=[40], repeat=-1}");
}

}  // namespace
}  // namespace platform::java
