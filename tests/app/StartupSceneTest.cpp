// The game from a cold start: the start-up scene's loading bar and, on pre-installed builds, the
// consent dialog, then the game scene with the kept service objects, a level played, and a restart
// that finds everything kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/scenes/StartupScene.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/tools/UpdateFrame.h"
#include "services/ads/SDKSwitcher.h"
#include "services/ads/TavuAdsBase.h"
#include "services/analytics/DravGameAnalyticsManager.h"
#include "services/analytics/WendGAManager.h"
#include "tests/app/GameSceneSupport.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;

class StartupSceneTest : public GameSceneTest {
 protected:
  ~StartupSceneTest() override {
    services::Tavu::TavuAdsBase::SetSetting(nullptr);
    engine::Time::SetTimeScale(1);
  }
  void Preinstalled() {
    auto setting = std::make_shared<services::Tavu::AdsInfoSetting>(*services::Tavu::TavuAdsBase::Setting());
    setting->preinstalled = true;
    services::Tavu::TavuAdsBase::SetSetting(setting);
  }
  void ColdStart() {
    services::BaseAdsManager::EnsureInstance();
    app::RegisterStartupScenes();
    engine::SceneManager::LoadScene(app::kStartupSceneIndex);
  }
  bool Shown(const std::string& path) {
    engine::Object* o = app::ScriptPlayer::FindByPath(path);
    return o && o->activeInHierarchy();
  }
  int Scene() { return engine::SceneManager::GetActiveScene().buildIndex(); }
  std::string Percent() {
    engine::Object* num = app::ScriptPlayer::FindByPath("Canvas/Loading/Num");
    return num ? num->GetComponent<engine::Text>()->text : "(none)";
  }
  // Frames until the game scene has taken over (or a minute has passed).
  void UntilGameScene() {
    for (int i = 0; i < 3600 && Scene() != app::kGameSceneIndex; ++i) Frames(1);
  }
};

// The frame-rate cap is placed in the first scene and lives on into the game scene.
TEST_F(StartupSceneTest, TheFrameCapComesWithTheFirstSceneAndStays) {
  UseNullRenderer();
  engine::Time::SetTargetFrameRate(-1);
  ColdStart();
  Frames(1);
  ASSERT_EQ(engine::Object::FindObjectsOfType<game::UpdateFrame>().size(), 1u);
  EXPECT_EQ(engine::Time::targetFrameRate(), 60);
  UntilGameScene();
  ASSERT_EQ(Scene(), app::kGameSceneIndex);
  EXPECT_EQ(engine::Object::FindObjectsOfType<game::UpdateFrame>().size(), 1u) << "kept across the load";
}

// What it draws, at each phone size.
class StartupSceneTestOnPhones : public ScreenSizes<StartupSceneTest> {};
INSTANTIATE_TEST_SUITE_P(Screens, StartupSceneTestOnPhones, ::testing::ValuesIn(kPhoneScreens), ScreenName);

TEST_P(StartupSceneTestOnPhones, FirstStartAsksForConsentThenPlaysAndARestartKeepsEverything) {
  UseHeadlessRenderer();
  const std::string data = engine::Paths::persistentDataPath();
  engine::Prefs::Open(data);
  Preinstalled();
  ColdStart();
  Frames(1);
  EXPECT_TRUE(Shown("Canvas/SplashScreen"));
  EXPECT_FALSE(Shown("Canvas/Privacy"));
  EXPECT_NE(engine::Object::Find("GameInit"), nullptr) << "the plain loader beside the loading screen";
  Seconds(2.5f);
  EXPECT_FALSE(Shown("Canvas/SplashScreen"));
  ASSERT_TRUE(Shown("Canvas/Privacy"));
  renderer->backend().SaveScreenshot(::testing::TempDir() + "startup_consent.png");
  const std::string stood = Percent();
  Seconds(3);
  EXPECT_EQ(Percent(), stood) << "the bar waits for the answer";
  EXPECT_EQ(Scene(), app::kStartupSceneIndex);

  // The policy documents were copied when the scene came up, and open from the dialog.
  std::vector<std::string> opened;
  engine::Application::SetUrlOpener([&](const std::string& path) {
    opened.push_back(path);
    return true;
  });
  Tap("Canvas/Privacy/Card/PrivacyPolicy");
  engine::Application::SetUrlOpener(nullptr);
  EXPECT_EQ(opened, std::vector<std::string>{
                        (fs::path(engine::Paths::persistentDataPath()) / "Privacy Policy.html").string()});

  // Nothing that reads or sends the advertising id has started while the dialog asks to use it.
  EXPECT_FALSE(platform::analytics::Analytics::IsSessionOpen());
  EXPECT_EQ(services::DravGameAnalyticsManager::Existing(), nullptr);
  EXPECT_FALSE(services::WendGAManager::Instance);
  EXPECT_FALSE(platform::mediation::MediationSdk::IsInitialized());
  EXPECT_EQ(services::SDKSwitcher::Instance(), nullptr);

  Tap("Canvas/Privacy/Card/Accept");
  EXPECT_EQ(engine::Prefs::GetInt("Consent", 0), 1);
  EXPECT_TRUE(platform::analytics::Analytics::IsSessionOpen());
  ASSERT_NE(services::DravGameAnalyticsManager::Existing(), nullptr);
  EXPECT_TRUE(services::WendGAManager::Instance);
  EXPECT_NE(services::SDKSwitcher::Instance(), nullptr);
  Frames(2);
  EXPECT_TRUE(services::DravGameAnalyticsManager::Existing()->IsInitialized());
  Seconds(2);
  EXPECT_EQ(Scene(), app::kStartupSceneIndex);
  EXPECT_NE(Percent(), stood);
  renderer->backend().SaveScreenshot(::testing::TempDir() + "startup_loading.png");
  UntilGameScene();
  ASSERT_EQ(Scene(), app::kGameSceneIndex);
  for (const char* kept : {"SDKSwitcher", "ThreadedCallbackManager", "TavuAnalyticsManager"})
    EXPECT_NE(engine::Object::Find(kept), nullptr) << kept;

  // Into play from the home screen (the scripted three-level run plays levels through the program).
  Frames(2);
  Tap("Canvas/StartPanel/PlayButton");
  Seconds(0.5f);
  engine::Prefs::SetInt("SavedGemNum", 1234);
  engine::Prefs::Save();
  const int gems = engine::Prefs::GetInt("SavedGemNum", 1000);

  // Quit, then a restart from the same data directory: no dialog, and the data is kept.
  engine::Prefs::Close();
  engine::Prefs::Open(data);
  ColdStart();
  Seconds(2.5f);
  EXPECT_EQ(Scene(), app::kStartupSceneIndex);
  EXPECT_FALSE(Shown("Canvas/Privacy")) << "consent was given once";
  UntilGameScene();
  EXPECT_EQ(Scene(), app::kGameSceneIndex);
  EXPECT_EQ(engine::Prefs::GetInt("Consent", 0), 1);
  EXPECT_EQ(engine::Prefs::GetInt("SavedGemNum", 1000), gems);
}

}  // namespace
}  // namespace apptest
