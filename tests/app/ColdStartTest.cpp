// The whole game as a player first meets it on a pre-installed build: the splash, the consent
// dialog, the loading bar, the game scene, level 1 played to its level-end page and on to level 2,
// a setting changed, the game quit from the exit page; then the program started again on the same
// data directory, which finds the level, the gems, the setting and the consent kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/scenes/StartupScene.h"
#include "app/scenes/game/SwipeHelper.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/WebRequest.h"
#include "engine/storage/WebTransport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/GemManager.h"
#include "game/level/LevelMessage.h"
#include "game/ui/SettingPanel.h"
#include "game/ui/StartPanel.h"
#include "services/ads/TavuAdsBase.h"
#include "services/startup/LoadingProgress.h"
#include "tests/app/GameSceneSupport.h"

namespace apptest {
namespace {

// One start of the program on the data directory, in the program's order: the preferences, the
// Java side with the publisher's classes, the engine and its renderer, the advertisement facade,
// the start-up scene. Its end is the program's: the quit notice, a last save, then everything
// closed in reverse.
class ProgramStart {
 public:
  // `transport` answers the program's web requests (none: its local file reader).
  explicit ProgramStart(const std::string& dataDir,
                        platform::java::Recording recording = platform::java::Recording::Off,
                        engine::WebRequest::Transport transport = {})
      : bridge_(recording) {
    engine_.Service<engine::WebTransport>().answer = std::move(transport);
    engine::Prefs::Open(dataDir);
    platform::publisher::PublisherClasses::Register(bridge_.registry());
    platform::mediation::MediationConfig noFill;  // no advertisement covers the loading bar or play
    noFill.fill = {0, 0, 0, 0};
    platform::mediation::MediationSdk::SetConfig(noFill);
    services::BaseAdsManager::EnsureInstance();
    app::RegisterStartupScenes();
    engine::SceneManager::LoadScene(app::kStartupSceneIndex);
  }
  ~ProgramStart() {
    engine_.SendApplicationQuit();
    engine::Prefs::Save();
    renderer_.reset();
  }
  engine::Renderer& renderer() { return *renderer_; }
  platform::java::Bridge& bridge() { return bridge_; }
  bool quitAsked() const { return engine::Application::isQuitting(); }

 private:
  platform::java::Bridge bridge_;
  engine::Engine engine_;
  std::unique_ptr<engine::Renderer> renderer_ = std::make_unique<engine::Renderer>(
      engine_, engine::CreateHeadlessBackend(CurrentScreen().width, CurrentScreen().height));
};

class ColdStartTest : public GameSceneTest {
 protected:
  ColdStartTest() {
    auto setting = std::make_shared<services::Tavu::AdsInfoSetting>(*services::Tavu::TavuAdsBase::Setting());
    setting->preinstalled = true;
    services::Tavu::TavuAdsBase::SetSetting(setting);
  }
  ~ColdStartTest() override {
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    engine::Application::SetUrlOpener(nullptr);
    services::Tavu::TavuAdsBase::SetSetting(nullptr);
    engine::Time::SetTimeScale(1);
    platform::mediation::MediationSdk::Reset();
    engine::Prefs::Close();
  }
  // The program's end between two starts, as it closes its process-wide state.
  void EndProgram(std::unique_ptr<ProgramStart>& run) {
    run.reset();
    platform::mediation::MediationSdk::Reset();
    engine::Prefs::Close();
  }

  static engine::Object* At(const std::string& path) { return app::ScriptPlayer::FindByPath(path); }
  static bool Shown(const std::string& path) { return At(path) && At(path)->activeInHierarchy(); }
  static int Scene() { return engine::SceneManager::GetActiveScene().buildIndex(); }
  static std::string TextAt(const std::string& path) {
    engine::Object* o = At(path);
    return o ? o->GetComponent<engine::Text>()->text : "(none)";
  }
  // The splash, then the bar until the game scene has taken over, noting each percentage shown.
  std::vector<std::string> BarUntilGameScene() {
    std::vector<std::string> shown;
    for (int i = 0; i < 3600 && Scene() != app::kGameSceneIndex; ++i) {
      const std::string percent = TextAt("Canvas/Loading/Num");
      if (shown.empty() || shown.back() != percent) shown.push_back(percent);
      Frames(1);
    }
    return shown;
  }
  // The shown percentages rise from 0 to 100 without a step back.
  static void ExpectRisingToFull(const std::vector<std::string>& shown) {
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "Loading 100%");
    int last = -1;
    for (const std::string& s : shown) {
      const auto digits = s.substr(s.find_first_of("0123456789"));
      const int value = std::stoi(digits);
      EXPECT_GE(value, last) << s;
      last = value;
    }
  }
  static bool SoundShownOff() {
    auto* page = engine::Object::FindObjectOfType<game::SettingPanel>();
    if (!page || !page->soundButton) return false;
    auto* face = dynamic_cast<engine::Image*>(page->soundButton->targetGraphic.Get());
    return face && face->sprite == page->soundOff;
  }
  static std::string GemsShown() { return game::GemManager::Instance->gemNumText->text; }
  void BackKey() {
    engine::Input::InjectKeyDown(engine::KeyCode::Back);
    Frames(1);
    engine::Input::InjectKeyUp(engine::KeyCode::Back);
    Frames(1);
  }
  // Frames until the object is shown (or ten seconds have passed).
  void Until(const std::string& path) {
    for (int i = 0; i < 600 && !Shown(path); ++i) Frames(1);
  }
};

// The whole first start, drawn at each phone size.
class ColdStartOnPhones : public ScreenSizes<ColdStartTest> {};
INSTANTIATE_TEST_SUITE_P(Screens, ColdStartOnPhones, ::testing::ValuesIn(kPhoneScreens), ScreenName);

TEST_P(ColdStartOnPhones, FirstStartToTheEndOfLevelOneAndARestartThatKeepsEverything) {
  const std::string data = engine::Paths::persistentDataPath();
  auto run = std::make_unique<ProgramStart>(data);

  // The splash, then the consent dialog over a bar that stands still until it is answered.
  Frames(1);
  EXPECT_TRUE(Shown("Canvas/SplashScreen"));
  EXPECT_EQ(TextAt("Canvas/Loading/Num"), "0%");
  Seconds(2.5f);
  ASSERT_TRUE(Shown("Canvas/Privacy"));
  EXPECT_FALSE(Shown("Canvas/Loading")) << "the bar waits for the answer out of sight";
  run->renderer().backend().SaveScreenshot(::testing::TempDir() + "coldstart_consent.png");
  const std::string stood = TextAt("Canvas/Loading/Num");
  Seconds(6);
  EXPECT_EQ(TextAt("Canvas/Loading/Num"), stood);
  EXPECT_EQ(Scene(), app::kStartupSceneIndex);
  Tap("Canvas/Privacy/Card/Accept");
  EXPECT_FALSE(Shown("Canvas/Privacy"));
  EXPECT_TRUE(Shown("Canvas/Loading"));
  ExpectRisingToFull(BarUntilGameScene());
  ASSERT_EQ(Scene(), app::kGameSceneIndex);

  // The home screen; the sound switched off on the settings page.
  Frames(2);
  EXPECT_EQ(TextAt("Canvas/StartPanel/PlayButton/Face/Caption"), "LEVEL 1");
  EXPECT_EQ(GemsShown(), "1000");
  Tap("Canvas/StartPanel/TopBar/SettingsButton");
  Seconds(0.5f);
  Tap("Canvas/SettingPanel/Card/SoundButton");
  EXPECT_TRUE(SoundShownOff());
  Tap("Canvas/SettingPanel/Card/CloseButton");
  Seconds(0.5f);

  // Level 1 played to its level-end page, then on to level 2 with the level's gems.
  Tap("Canvas/StartPanel/PlayButton");
  Seconds(1);
  SpellEveryWord(1.2f);
  Until("Canvas/EndPanel/Page/NextLevelButton");
  ASSERT_TRUE(Shown("Canvas/EndPanel/Page/NextLevelButton"));
  Seconds(3.5f);  // the page's entrance and its buttons growing in (3.4 s)
  run->renderer().backend().SaveScreenshot(::testing::TempDir() + "coldstart_level_end.png");
  Tap("Canvas/EndPanel/Page/NextLevelButton");
  Seconds(1.5f);
  EXPECT_FALSE(Shown("Canvas/EndPanel/Page"));
  EXPECT_EQ(game::LevelMessage::Instance->wordInfos.front().word.size(), 3u) << "level 2 is open";
  // Level 2's hint lesson holds the screen until the raised hint is tapped.
  Until("Guide/Hint/HintButton");
  Tap("Guide/Hint/HintButton");
  Seconds(0.5f);

  // Home through the pause page, then quit from the exit page.
  Tap("Canvas/PlayPanel/RightPart/PauseButton");
  Seconds(0.5f);
  Tap("Canvas/InGameSettingPanel/Bg/HomeButton");
  Seconds(1);
  BackKey();
  Seconds(0.5f);
  Tap("Canvas/ExitGamePanel/Bg/YesButton");
  EXPECT_TRUE(run->quitAsked());
  EndProgram(run);

  // The next start on the same data directory: the splash, no dialog, the bar, and everything kept.
  run = std::make_unique<ProgramStart>(data);
  Seconds(2.5f);
  EXPECT_FALSE(Shown("Canvas/Privacy")) << "consent was given once";
  EXPECT_TRUE(Shown("Canvas/Loading"));
  ExpectRisingToFull(BarUntilGameScene());
  ASSERT_EQ(Scene(), app::kGameSceneIndex);
  Frames(2);
  EXPECT_EQ(TextAt("Canvas/StartPanel/PlayButton/Face/Caption"), "LEVEL 2");
  EXPECT_EQ(GemsShown(), "1015");
  Tap("Canvas/StartPanel/TopBar/SettingsButton");
  Seconds(0.5f);
  EXPECT_TRUE(SoundShownOff()) << "the setting is kept";
  run->renderer().backend().SaveScreenshot(::testing::TempDir() + "coldstart_restart_settings.png");
  EXPECT_EQ(engine::Prefs::GetInt("Consent", 0), 1);
  EXPECT_EQ(engine::Prefs::GetInt("SoundEnable", 1), 0);
  EXPECT_EQ(engine::Prefs::GetInt("FakeLevelNum", 1), 2);
  EndProgram(run);
}

// The same dialog on an Android device: the copies are read from the package by web requests, and
// each policy button hands its copy to the device's viewer through the file provider.
TEST_F(ColdStartTest, OnAndroidThePolicyButtonsOpenTheCopiesThroughAReadOnlyViewIntent) {
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  std::vector<std::string> requested, opened;
  auto package = [&](const std::string& uri) {
    requested.push_back(uri);
    auto bytes = engine::FileIO::ReadAllBytes(uri);
    return engine::WebRequest::Response{engine::WebRequest::Result::Success, 200, "", *bytes};
  };
  engine::Application::SetUrlOpener([&](const std::string& path) {
    opened.push_back(path);
    return true;
  });
  const std::string data = engine::Paths::persistentDataPath();
  auto run = std::make_unique<ProgramStart>(data, platform::java::Recording::On, package);
  Seconds(2.5f);
  ASSERT_TRUE(Shown("Canvas/Privacy"));
  namespace fs = std::filesystem;
  const fs::path packaged = engine::Paths::streamingAssetsPath();
  EXPECT_EQ(requested, (std::vector<std::string>{(packaged / "User Policy.html").string(),
                                                 (packaged / "Privacy Policy.html").string()}));
  run->bridge().recorder().Clear();
  Tap("Canvas/Privacy/Card/UserPolicy");
  Tap("Canvas/Privacy/Card/PrivacyPolicy");
  engine::Application::SetUrlOpener(nullptr);
  engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);

  EXPECT_EQ(opened, (std::vector<std::string>{(fs::path(data) / "User Policy.html").string(),
                                              (fs::path(data) / "Privacy Policy.html").string()}));
  std::vector<std::string> grants;
  for (const auto& call : run->bridge().recorder().Calls("android.content.Intent", "addFlags"))
    grants.push_back(call.args.at(0).ToString());
  EXPECT_EQ(grants, (std::vector<std::string>{"1", "1"})) << "read only";
  EXPECT_TRUE(Shown("Canvas/Privacy")) << "the dialog waits for its answer";
  EndProgram(run);
}

}  // namespace
}  // namespace apptest
