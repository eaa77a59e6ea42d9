// The start-up loaders: the timed loading bar, the splash and consent dialog of pre-installed
// builds, the held activation of the game scene, and the plain loader's go-ahead.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/mediation/MediationSdk.h"
#include "services/ads/BaseAdsManager.h"
#include "services/ads/TavuAdsBase.h"
#include "services/startup/GameInit.h"
#include "services/startup/LoadingProgress.h"
#include "tests/engine/storage/TempDir.h"

namespace {

using services::LoadingProgress;

// A facade that records the suppression request.
class RecordingAds : public services::BaseAdsManager {
 public:
  // The counter is shared with the test, so it can still be read after the component has been
  // destroyed.
  explicit RecordingAds(std::shared_ptr<int> suppressed) : suppressed_(std::move(suppressed)) {}
  // Counts instead of setting a flag, so a second request would show up as 2.
  void NotShowOpenAd() override { ++*suppressed_; }

 private:
  std::shared_ptr<int> suppressed_;
};

struct Settings {
  float protection = 5;
  bool preinstalled = false;
  bool protect = false;
};

class LoaderTest : public ::testing::Test {
 protected:
  LoaderTest() : savedData(engine::Paths::persistentDataPath()) {
    engine::Paths::SetPersistentDataPath(data.path());
    engine::Prefs::Open(data.path());
    engine::SceneManager::Register(1, "Game", [](engine::Scene&) { engine::Object::Create("GameRoot"); });
  }
  // A test may end with the dialog up and time frozen at 0, so the scale is set back to 1.
  // Preferences are closed while their directory still exists: the data member is destroyed after
  // this body.
  ~LoaderTest() override {
    services::Tavu::TavuAdsBase::SetSetting(nullptr);
    engine::Time::SetTimeScale(1);
    platform::mediation::MediationSdk::Reset();
    engine::Prefs::Close();
    engine::Paths::SetPersistentDataPath(savedData);
  }
  // Has to be called before the start-up scene is loaded, as the tests do, so that the loaders
  // find these values when they start. Each call installs a new setting object and so replaces all
  // three values.
  void Use(Settings s) {
    auto setting = std::make_shared<services::Tavu::AdsInfoSetting>();
    setting->appOpenAdsProtectionCd = s.protection;
    setting->preinstalled = s.preinstalled;
    setting->needAppOpenAdsProtection = s.protect;
    services::Tavu::TavuAdsBase::SetSetting(setting);
  }
  // The loading screen's scene, as the start-up scene wires it (the dialog and splash off).
  void StartLoadingScreen() {
    // Register just stores this function, and LoadScene below runs it. A test that loops can call
    // StartLoadingScreen again to get a new set of objects.
    engine::SceneManager::Register(0, "Startup", [this](engine::Scene&) {
      engine::BuildScope scope;
      auto& l = engine::Object::Create("LoadingProgress").AddComponent<LoadingProgress>();
      l.num = engine::Object::CreateUI("Num", nullptr).AddComponent<engine::Text>();
      l.fill = engine::Object::CreateUI("Fill", nullptr).AddComponent<engine::Image>();
      engine::Object& splash = engine::Object::Create("Splash");
      splash.SetActive(false);
      l.splashScreen = splash;
      engine::Object& privacy = engine::Object::Create("Privacy");
      // Both buttons are children of the dialog object, so switching that one object off hides
      // them with it.
      l.accept = engine::Object::CreateUI("Accept", &privacy).AddComponent<engine::Button>();
      l.noThanks = engine::Object::CreateUI("NoThanks", &privacy).AddComponent<engine::Button>();
      privacy.SetActive(false);
      l.privacy = privacy;
      engine::Object& bar = engine::Object::Create("Bar");
      // Splash, dialog, bar and AdIdUser all start switched off, so whichever is on later was
      // switched on by the loader.
      bar.SetActive(false);
      l.gameStart.push_back(bar);
      engine::Object& adIdUser = engine::Object::Create("AdIdUser");
      adIdUser.SetActive(false);
      l.afterConsent.push_back(adIdUser);
      loader = &l;
    });
    engine::SceneManager::LoadScene(0);
  }
  // Steps of 1/8 s (exact in binary, so the bar's percentages are too).
  void Seconds(float s) {
    // The number of steps is rounded to the nearest whole one: 2.2 gives 17.6 + 0.5, cut to 18
    // steps or 2.25 s, and 0.3 gives 2 steps or 0.25 s.
    for (int i = 0, n = static_cast<int>(s * 8 + 0.5f); i < n; ++i) engine.Step(0.125f);
  }
  bool InGame() { return engine::SceneManager::GetActiveScene().buildIndex() == 1; }
  std::string Shown() { return loader ? loader->num->text : "(the start-up scene is gone)"; }
  // An object that no longer exists counts as off, so a false result alone doesn't prove that the
  // object is there.
  bool On(const char* name) {
    engine::Object* o = engine::Object::Find(name);
    return o && o->activeSelf();
  }

  std::string savedData;
  engine::test::TempDir data;
  engine::Engine engine;
  engine::Ref<LoadingProgress> loader;  // null once the start-up scene has gone
};

TEST_F(LoaderTest, TheBarRunsForTheProtectionTimeThenTheGameSceneOpens) {
  Use({.protection = 5});
  StartLoadingScreen();
  engine.Step(0);  // the first frame: the bar starts
  EXPECT_EQ(Shown(), "Loading 0%");
  EXPECT_FLOAT_EQ(loader->fill->fillAmount(), 0);
  // The field after is added to the time already passed: 0.125, 0.5, 2.5 and 4.75 s of 5 s, which
  // makes 2.5, 10, 50 and 95 percent.
  struct Step {
    float after;
    const char* shown;
    float fill;
  } steps[] = {{0.125f, "Loading 2%", 0.025f},  // 2.5: the percentage is cut, not rounded
               {0.375f, "Loading 10%", 0.1f},
               {2.0f, "Loading 50%", 0.5f},
               {2.25f, "Loading 95%", 0.95f}};
  for (const Step& s : steps) {
    Seconds(s.after);
    ASSERT_EQ(Shown(), s.shown);
    EXPECT_NEAR(loader->fill->fillAmount(), s.fill, 1e-4f);
    EXPECT_FALSE(InGame()) << s.shown;
  }
  // Brings the total to 5.25 s, past the protection time, with a little left for the load itself.
  Seconds(0.5f);
  EXPECT_TRUE(InGame());
  EXPECT_NE(engine::Object::Find("GameRoot"), nullptr);
}

TEST_F(LoaderTest, NoProtectionTimeFillsTheBarAtOnce) {
  // Zero and a negative time must both give a full bar after one step, with no division by zero or
  // negative percentage on the way.
  for (float protection : {0.0f, -3.0f}) {
    SCOPED_TRACE(protection);
    Use({.protection = protection});
    StartLoadingScreen();
    engine.Step(0.125f);
    ASSERT_EQ(Shown(), "Loading 100%");
    EXPECT_FLOAT_EQ(loader->fill->fillAmount(), 1);
    Seconds(0.5f);
    EXPECT_TRUE(InGame());
  }
}

TEST_F(LoaderTest, AFullBarSuppressesThePendingAppOpenAdOnlyWhenProtected) {
  for (bool protect : {false, true}) {
    SCOPED_TRACE(protect);
    Use({.protection = 1, .protect = protect});
    StartLoadingScreen();
    auto suppressed = std::make_shared<int>(0);
    auto& ads = engine::Object::Create("Ads").AddComponent<RecordingAds>(suppressed);
    // Confirms that the recording component is the registered instance. Otherwise a count of 0
    // could just mean that the request went elsewhere.
    ASSERT_EQ(services::BaseAdsManager::INSTANCE.Get(), &ads);
    // Half of the 1 s has passed, so the bar is not full and the count must still be 0. The next
    // second takes it past the end.
    Seconds(0.5f);
    EXPECT_EQ(*suppressed, 0);
    Seconds(1.0f);
    EXPECT_EQ(*suppressed, protect ? 1 : 0);
    // Without this the object would live on into the second round, where the new one has to become
    // the instance.
    engine::Object::Destroy(&ads.gameObject());  // a facade keeps itself across the load
    engine.Step(0.125f);
  }
}

// However short the protection time, the dialog holds the start until the player answers.
TEST_F(LoaderTest, FirstPreinstalledStartAsksAndFreezesUntilAccepted) {
  for (float protection : {5.0f, 0.0f, -3.0f}) {
    SCOPED_TRACE(protection);
    // The round before stored an acceptance and told the SDK. Both are undone, so each round is a
    // first start again.
    engine::Prefs::SetInt("Consent", 0);
    platform::mediation::MediationSdk::Reset();
    Use({.protection = protection, .preinstalled = true});
    StartLoadingScreen();
    engine.Step(0.125f);
    EXPECT_TRUE(On("Splash"));
    // Now 2.375 s after the load: the splash has given way to the dialog.
    Seconds(2.25f);
    EXPECT_FALSE(On("Splash"));
    EXPECT_TRUE(On("Privacy"));
    EXPECT_FALSE(On("Bar"));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    std::string stood = Shown();
    // Twice the longest protection time tried here, so a bar that still ran would have filled.
    Seconds(10);
    EXPECT_EQ(Shown(), stood) << "the bar stands still while the dialog is up";
    ASSERT_FALSE(InGame());
    EXPECT_FALSE(loader->isNext);

    EXPECT_FALSE(On("AdIdUser"));
    // Passes for an unset value as well as for a refusal. Only a consent given before the player's
    // answer would fail.
    EXPECT_NE(platform::mediation::MediationSdk::HasUserConsent(), std::optional(true));

    loader->accept->onClick.Invoke();
    EXPECT_EQ(engine::Prefs::GetInt("Consent", 0), 1);
    EXPECT_EQ(platform::mediation::MediationSdk::HasUserConsent(), std::optional(true))
        << "the ad SDK hears the answer in the same run";
    EXPECT_TRUE(On("AdIdUser"));
    engine::Prefs::Close();  // saved at once: a fresh read from disk sees it
    engine::Prefs::Open(data.path());
    EXPECT_EQ(engine::Prefs::GetInt("Consent", 0), 1);
    EXPECT_TRUE(On("Bar"));
    EXPECT_FALSE(On("Privacy"));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // Longer than the largest protection time of 5 s, so it is enough even if the bar starts from
    // zero after the answer.
    Seconds(6);
    EXPECT_TRUE(InGame());
  }
}

TEST_F(LoaderTest, AnAdvertisementClosingDuringTheDialogDoesNotUnfreezeIt) {
  Use({.protection = 1, .preinstalled = true});
  StartLoadingScreen();
  Seconds(2.2f);
  ASSERT_TRUE(On("Privacy"));
  std::string stood = Shown();
  // 30 steps are 3.75 s, well over the protection time of 1 s. The scale is set to 1 before each
  // step, so freezing time once is not enough: the loader has to set it back to 0 while the dialog
  // is open.
  for (int i = 0; i < 30; ++i) {
    engine::Time::SetTimeScale(1);  // what an advertisement's close does
    engine.Step(0.125f);
  }
  EXPECT_EQ(Shown(), stood);
  EXPECT_FALSE(InGame());
  EXPECT_EQ(engine::Time::timeScale(), 0);
}

TEST_F(LoaderTest, ALaterPreinstalledStartSkipsTheDialog) {
  engine::Prefs::SetInt("Consent", 1);
  Use({.protection = 1, .preinstalled = true});
  StartLoadingScreen();
  // At 2.25 s the bar is on and the start-up scene still there, although the protection time is 1
  // s: the splash comes first and is not counted against it.
  Seconds(2.2f);
  EXPECT_FALSE(On("Privacy"));
  EXPECT_TRUE(On("Bar"));
  EXPECT_TRUE(On("AdIdUser"));
  EXPECT_EQ(engine::Time::timeScale(), 1);
  Seconds(1.5f);
  EXPECT_TRUE(InGame());
}

TEST_F(LoaderTest, DeclineQuitsAndTheDialogShowsAgainNextTime) {
  Use({.protection = 1, .preinstalled = true});
  StartLoadingScreen();
  Seconds(2.2f);
  ASSERT_TRUE(On("Privacy"));
  loader->noThanks->onClick.Invoke();
  EXPECT_TRUE(engine::Application::isQuitting());
  // Time runs again even though the game is quitting, so the freeze doesn't outlast the dialog.
  EXPECT_EQ(engine::Time::timeScale(), 1);
  // No acceptance is stored, and 0 is what makes the next start ask again.
  EXPECT_EQ(engine::Prefs::GetInt("Consent", 0), 0);
  EXPECT_FALSE(On("Privacy"));
  EXPECT_FALSE(On("AdIdUser")) << "nothing that uses the advertising id starts on a decline";
}

TEST_F(LoaderTest, WithoutPreinstalledNoDialogAndGameStartKeepsItsState) {
  Use({.protection = 1});
  StartLoadingScreen();
  Seconds(0.5f);
  EXPECT_FALSE(On("Privacy"));
  EXPECT_FALSE(On("Splash"));
  // The bar was off when the scene was built. Outside a pre-installed build the loader leaves the
  // gameStart objects as they are.
  EXPECT_FALSE(On("Bar"));
}

// The plain loader.
class GameInitTest : public LoaderTest {
 protected:
  void StartGameInit() {
    engine::SceneManager::Register(0, "Startup", [this](engine::Scene&) {
      init = &engine::Object::Create("GameInit").AddComponent<services::GameInit>();
    });
    engine::SceneManager::LoadScene(0);
  }
  // A plain pointer, not cleared when its scene goes, unlike loader. Use it only before the game
  // scene opens.
  services::GameInit* init = nullptr;
};

TEST_F(GameInitTest, AcceptedPolicyOpensTheGameAfterTheProtectionTime) {
  engine::Prefs::SetInt("AcceptPrivacyPolicy", 1);
  Use({.protection = 3});
  StartGameInit();
  // Checked before any step, so the frame rate has to be set while the scene loads.
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  Seconds(2.5f);
  EXPECT_FALSE(InGame());
  // The field has taken its value from the protection time in the settings. 2.5 s is still short
  // of it, and one more second passes it.
  EXPECT_FLOAT_EQ(init->ForceEnterGameCd, 3);
  Seconds(1);
  EXPECT_TRUE(InGame());
}

TEST_F(GameInitTest, WithoutAcceptanceOnlyAnOutsideCallOpensIt) {
  for (bool call : {false, true}) {
    SCOPED_TRACE(call);
    Use({.protection = 1});
    StartGameInit();
    // Forty times the protection time: without the stored acceptance, waiting alone never becomes
    // a go-ahead.
    Seconds(40);
    EXPECT_FALSE(InGame()) << "no go-ahead, however long";
    if (!call) continue;
    init->LoadNext();
    Seconds(0.3f);
    EXPECT_TRUE(InGame());
  }
}

// Both loaders in one start-up scene: one load of the game scene, opened by either's go-ahead,
// but never while the loading screen's consent question is open.
TEST_F(GameInitTest, BesideTheLoadingScreenItSharesTheLoadAndWaitsForTheAnswer) {
  for (int acceptedPolicy : {0, 1}) {  // whose go-ahead comes: the loading screen's, or both
    SCOPED_TRACE(acceptedPolicy);
    int built = 0;
    // Replaces the fixture's game scene with one that counts how often it is built. The counter
    // belongs to this round, and the next round registers its own.
    engine::SceneManager::Register(1, "Game", [&](engine::Scene&) {
      ++built;
      engine::Object::Create("GameRoot");
    });
    engine::Prefs::SetInt("Consent", 0);
    engine::Prefs::SetInt("AcceptPrivacyPolicy", acceptedPolicy);
    // With no protection time both loaders could go ahead at once, so the open question is the
    // only thing left to hold the game back.
    Use({.protection = 0, .preinstalled = true});
    StartLoadingScreen();
    init = &engine::Object::Create("GameInit").AddComponent<services::GameInit>();
    Seconds(2.5f);
    ASSERT_TRUE(On("Privacy"));
    Seconds(5);
    EXPECT_FALSE(InGame()) << "no go-ahead opens the game before the player's answer";
    loader->accept->onClick.Invoke();
    Seconds(1);
    EXPECT_TRUE(InGame());
    // Gives a second load, if one had been started, time to show up in the count.
    Seconds(1);
    EXPECT_EQ(built, 1);
  }
}

}  // namespace
