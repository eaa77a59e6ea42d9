#include "app/Program.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include "app/CommandLine.h"
#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "app/scenes/GameScene.h"
#include "app/scenes/game/SwipeHelper.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "platform/java/Bridge.h"
#include "platform/publisher/PublisherClasses.h"
#include "services/ads/BaseAdsManager.h"

namespace app {
namespace {

constexpr int kDefaultFrameRate = 60;  // the cap when the game asks for "as fast as possible"

// Process-wide settings the run changes, put back when it ends (the program runs in-process in
// tests). Made before the engine so that the engine's teardown still logs and saves.
class ProcessSettings {
 public:
  ProcessSettings() : development_(engine::Application::isDevelopmentBuild()) {}
  ~ProcessSettings() {
    engine::Prefs::Close();
    engine::Log::SetFile("");
    engine::Application::SetDevelopmentBuild(development_);
  }
  ProcessSettings(const ProcessSettings&) = delete;
  ProcessSettings& operator=(const ProcessSettings&) = delete;

 private:
  bool development_;
};

// What the frame loop sees: the window's events and the script before each frame, the script's
// screenshots and the frame pacing after it.
class ProgramBackend final : public engine::Backend {
 public:
  ProgramBackend(engine::Renderer& renderer, ScriptPlayer* script, bool paced)
      : renderer_(renderer), script_(script), paced_(paced) {}

  bool PollEvents() override {
    frameStart_ = wall_.Now();
    const bool open = renderer_.frameBackend().PollEvents();
    if (script_) script_->BeforeFrame();
    return open;
  }

  void Present() override {
    if (script_) script_->AfterFrame();
    if (!paced_) return;
    // The frame runner sleeps only for a real clock and a positive target; this covers the rest
    // (a fixed-step clock, or no target and no vsync) so that the loop never spins.
    const int target = engine::Time::targetFrameRate();
    const double period = 1.0 / (target > 0 ? target : kDefaultFrameRate);
    const double remaining = period - (wall_.Now() - frameStart_);
    if (remaining > 0) std::this_thread::sleep_for(std::chrono::duration<double>(remaining));
  }

 private:
  engine::Renderer& renderer_;
  ScriptPlayer* script_;
  bool paced_;
  engine::SteadyClock wall_;
  double frameStart_ = 0;
};

std::uint64_t SeedFromTime() {
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// Reads and parses the script; an empty optional and the message in error when it cannot.
std::optional<std::vector<ScriptCommand>> LoadScript(const std::string& file, std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    error = "cannot read the script " + file + ": it is a directory";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read the script " + file + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    error = "cannot read the script " + file + ": " + std::strerror(errno);
    return std::nullopt;
  }
  ScriptParse parsed = ParseScript(text.str());
  if (!parsed.ok()) {
    error = "script " + file + ", " + parsed.error;
    return std::nullopt;
  }
  return std::move(parsed.commands);
}

int Run(const Options& options, const std::vector<ScriptCommand>* commands) {
  ProcessSettings settings;
  engine::Log::SetStderr(true);
  if (!engine::Paths::InitPersistentDataPath(options.dataDir)) return 1;  // it logged why
  const std::string dataDir = engine::Paths::persistentDataPath();
  const std::string logFile = (std::filesystem::path(dataDir) / "game.log").string();
  if (!engine::Log::SetFile(logFile))
    engine::Log::Warningf("The log file {} cannot be opened; logging to standard error only.", logFile);
  engine::Application::SetDevelopmentBuild(options.development);
  engine::Application::SetIdentifier(kApplicationIdentifier);
  engine::Paths::SetAssetRoot(WW_ASSET_DIR);
  engine::Prefs::Open(dataDir);  // a damaged file is moved aside (and logged) and play goes on
  const std::uint64_t seed = options.seed ? *options.seed : SeedFromTime();
  engine::Random::InitState(seed);
  engine::Log::Debugf("wordwheel: data directory {}, random seed {}", dataDir, seed);

  // The Java side (haptics, the publisher's libraries) outlives every component that calls it.
  platform::java::Bridge bridge;
  platform::publisher::PublisherClasses::Register(bridge.registry());
  engine::Engine engine;
  auto backend = options.headless ? engine::CreateHeadlessBackend(options.windowWidth, options.windowHeight)
                                  : engine::CreateWindowBackend(options.windowWidth, options.windowHeight);
  if (!backend) return 1;  // the backend logged why
  engine::Renderer renderer(engine, std::move(backend));
  if (!options.headless) engine::AudioSystem::UseSdlMixer();  // no device: a warning, and silence

  std::optional<ScriptPlayer> script;
  if (commands) {
    script.emplace(*commands, options.script);
    script->SetRenderer(&renderer);
    script->SetSwipePath(&SwipePath);
  }

  // The advertisement facade answers from the first level read on; a provider takes over later.
  services::BaseAdsManager::EnsureInstance();
  RegisterScenes();
  engine::SceneManager::LoadScene(kGameSceneIndex);  // the game scene is started directly for now

  // Scripts and headless runs step a fixed 1/60 s so that they repeat exactly.
  const bool fixedStep = script.has_value() || options.headless;
  engine::ManualClock fixedClock(1.0 / ScriptPlayer::kFramesPerSecond);
  engine::SteadyClock realClock;
  engine::Clock& clock = fixedStep ? static_cast<engine::Clock&>(fixedClock) : realClock;
  // Headless runs go as fast as they can, unless nothing would ever end them.
  const bool paced = !options.headless || (!script && options.frames < 0);
  ProgramBackend frames(renderer, script ? &*script : nullptr, paced);
  engine::RunFrames(engine, clock, &frames, options.frames);

  int status = 0;
  if (script && script->failed()) status = 1;
  if (!options.screenshot.empty() && !renderer.SaveScreenshot(options.screenshot)) status = 1;
  engine.SendApplicationQuit();
  engine::Prefs::Save();
  return status;
}

}  // namespace

int RunProgram(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return RunProgram(args, std::cout, std::cerr);
}

int RunProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  ParseResult parsed = ParseCommandLine(args);
  if (!parsed.options) {
    err << "wordwheel: " << parsed.error << "\n" << Usage();
    return 2;
  }
  const Options& options = *parsed.options;
  if (options.help) {
    out << Usage();
    return 0;
  }
  std::optional<std::vector<ScriptCommand>> commands;
  if (!options.script.empty()) {
    std::string error;
    commands = LoadScript(options.script, error);
    if (!commands) {
      err << "wordwheel: " << error << "\n";
      return 2;
    }
  }
  try {
    return Run(options, commands ? &*commands : nullptr);
  } catch (const std::exception& e) {
    engine::Log::Errorf("wordwheel stopped: {}", e.what());
    return 1;
  }
}

}  // namespace app
