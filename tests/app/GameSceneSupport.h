#pragma once
// Shared by the game scene's end-to-end tests: a fresh engine with a renderer (null by default,
// headless when a test looks at pixels), preferences in memory, the packaged assets, the game
// scene loaded, and a finger driven through the same input injection the window uses.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/ScriptPlayer.h"
#include "app/scenes/GameScene.h"
#include "app/scenes/game/Services.h"
#include "app/scenes/game/SwipeHelper.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Viewport.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "game/guide/GuideCtrl.h"
#include "game/level/LevelMessage.h"
#include "platform/analytics/Analytics.h"
#include "platform/java/Bridge.h"
#include "platform/mediation/MediationSdk.h"
#include "platform/publisher/PublisherClasses.h"
#include "services/ads/BaseAdsManager.h"

namespace apptest {

// A phone screen in pixels. The scene tests that draw run at both sizes below (see ScreenSizes).
struct ScreenSize {
  int width = 540;
  int height = 960;
};
inline constexpr ScreenSize kPhoneScreens[] = {{540, 960}, {1080, 1920}};
inline void PrintTo(const ScreenSize& s, std::ostream* out) { *out << s.width << "x" << s.height; }
inline std::string ScreenName(const ::testing::TestParamInfo<ScreenSize>& info) {
  return ::testing::PrintToString(info.param);
}
// The running test's screen: its parameter when it is one of the sizes, else the smaller phone.
// Read from the test's own record, so a fixture's constructor already draws at the right size.
inline ScreenSize CurrentScreen() {
  ScreenSize s;
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (test && test->value_param()) std::sscanf(test->value_param(), "%dx%d", &s.width, &s.height);
  return s;
}

class GameSceneTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  GameSceneTest() : GameSceneTest(platform::java::Recording::Off) {}
  // Recording::On keeps every bridge call (the vibrations among them) for the test to read.
  explicit GameSceneTest(platform::java::Recording recording)
      : bridge(recording),
        resources_(engine::Paths::resourcesPath()),
        streaming_(engine::Paths::streamingAssetsPath()),
        dataPath_(engine::Paths::persistentDataPath()) {
    platform::publisher::PublisherClasses::Register(bridge.registry());
    // The services write their event files into the data directory: a fresh one per test.
    std::string tmpl = (std::filesystem::temp_directory_path() / "wordwheel-scene-XXXXXX").string();
    if (const char* dir = mkdtemp(tmpl.data())) dataDir_ = dir;
    engine::Paths::SetPersistentDataPath(dataDir_);
    engine::Prefs::Close();
    // A configuration fetched by an earlier test would choose the provider at once.
    platform::analytics::Analytics::Reset();
    // No advertisement fills unless a test asks for them (UseAdvertisements), so none covers play.
    platform::mediation::MediationSdk::Reset();
    platform::mediation::MediationConfig noFill;
    noFill.fill = {0, 0, 0, 0};
    platform::mediation::MediationSdk::SetConfig(noFill);
    engine::Paths::SetAssetRoot(WW_ASSET_DIR);
    engine::Random::InitState(20240601);
  }
  ~GameSceneTest() override {
    platform::mediation::MediationSdk::Reset();
    platform::analytics::Analytics::Reset();
    renderer.reset();
    engine::Paths::SetResourcesPath(resources_);
    engine::Paths::SetStreamingAssetsPath(streaming_);
    engine::Paths::SetPersistentDataPath(dataPath_);
    engine::Prefs::Close();
    std::error_code ignored;
    if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ignored);
  }

  void UseNullRenderer() {
    renderer = std::make_unique<engine::Renderer>(engine, std::make_unique<engine::NullBackend>());
  }
  // At the fixture's screen size unless a test asks for another.
  void UseHeadlessRenderer(int width = 0, int height = 0) {
    if (width <= 0 || height <= 0) std::tie(width, height) = std::pair(screen.width, screen.height);
    renderer = std::make_unique<engine::Renderer>(engine, engine::CreateHeadlessBackend(width, height));
  }

  // As the program does: the advertisement facade first, then the game scene.
  void LoadGameScene() {
    services::BaseAdsManager::EnsureInstance();
    app::BuildServices();  // the start-up scene's kept objects, which the game scene finds
    app::RegisterScenes();
    engine::SceneManager::LoadScene(app::kGameSceneIndex);
    if (!withTutorials) RemoveTutorials();
  }

  // The tutorials open over the first levels, close a pause page opened in the first half second
  // of play and hold the pointer until the player does what they teach; tests of other things
  // take the tutorial layer out of the scene.
  bool withTutorials = false;
  static void RemoveTutorials() {
    if (game::GuideCtrl* layer = game::GuideCtrl::Instance.Get())
      engine::Object::DestroyImmediate(&layer->gameObject());
  }

  // As the program does, then the home screen's play button, until the play screen is open.
  void LoadGameSceneInPlay() {
    LoadGameScene();
    Frames(1);
    Tap("Canvas/StartPanel/PlayButton");
    Seconds(0.5f);  // the press, the home screen's leave
  }

  // A press and a release on an object found by its path of names, as a script's tap.
  void Tap(const std::string& path) {
    engine::Object* target = app::ScriptPlayer::FindByPath(path);
    ASSERT_NE(target, nullptr) << path;
    ASSERT_TRUE(target->activeInHierarchy()) << path;
    engine::Vector2 point;
    ASSERT_TRUE(app::ScriptPlayer::ScreenPoint(*target, point)) << path;
    engine::Input::InjectPointerDown(point);
    Frames(1);
    engine::Input::InjectPointerUp(point);
    Frames(1);
  }

  // Steps the current engine: the fixture's, or one a test made for a later start of the game.
  // After each frame the Java side runs what the frame asked of it, so what its thread delivers
  // arrives after the same frames however busy the machine is.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      engine::Engine::Current().Step(kFrame);
      if (platform::java::Bridge* java = platform::java::Bridge::TryCurrent()) java->Drain();
    }
  }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

  // Presses on the first point, moves over the others a few frames each, releases on the last.
  void Swipe(const std::vector<engine::Vector2>& points, int framesPerLeg = 4) {
    ASSERT_FALSE(points.empty());
    engine::Input::InjectPointerDown(points.front());
    Frames(1);
    for (size_t i = 1; i < points.size(); ++i)
      for (int f = 1; f <= framesPerLeg; ++f) {
        const float t = static_cast<float>(f) / static_cast<float>(framesPerLeg);
        engine::Input::InjectPointerMove(points[i - 1] + (points[i] - points[i - 1]) * t);
        Frames(1);
      }
    engine::Input::InjectPointerUp(points.back());
    Frames(1);
  }

  // Swipes a word over the wheel's letters once the wheel takes input (up to ten seconds).
  void SpellWord(const std::string& word) {
    const auto path = app::SwipePath(word);
    ASSERT_FALSE(path.empty()) << word;
    for (int i = 0; i < 600 && !app::WheelTakesInput(path); ++i) Frames(1);
    Swipe(path);
  }
  // Every board word of the open level once, in letter order, waiting `pause` seconds after each.
  void SpellEveryWord(float pause) {
    std::set<std::string> words;
    for (const auto& info : game::LevelMessage::Instance->wordInfos) words.insert(info.word);
    for (const std::string& word : words) {
      SpellWord(word);
      if (::testing::Test::HasFatalFailure()) return;
      Seconds(pause);
    }
  }

  // The last frame's pixel under a design point (headless renderer only).
  engine::Color PixelAt(engine::Vector2 design) {
    auto& backend = renderer->backend();
    const auto view = engine::Viewport::For(backend.outputWidth(), backend.outputHeight());
    const engine::Vector2 p = view.DesignToOutput(design);
    std::vector<std::uint32_t> px;
    if (!backend.ReadPixels({static_cast<int>(p.x), static_cast<int>(p.y), 1, 1}, px))
      return {-1, -1, -1, -1};
    const std::uint32_t c = px[0];
    return {((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f,
            ((c >> 24) & 0xFF) / 255.0f};
  }

  ScreenSize screen = CurrentScreen();  // the headless renderer's output
  platform::java::Bridge bridge;  // outlives the engine's components, as in the program
  engine::Engine engine;
  std::unique_ptr<engine::Renderer> renderer;  // destroyed before the engine

 private:
  std::string resources_;
  std::string streaming_;
  std::string dataPath_;
  std::string dataDir_;
};

// A scene test that draws, once per phone screen: derive from this, write TEST_P, and
//   INSTANTIATE_TEST_SUITE_P(Screens, Suite, ::testing::ValuesIn(kPhoneScreens), ScreenName);
template <class Base = GameSceneTest>
class ScreenSizes : public Base, public ::testing::WithParamInterface<ScreenSize> {};

}  // namespace apptest
