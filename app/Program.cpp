#include "app/Program.h"

#include <SDL.h>
#include <signal.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>

#include "app/AssetRoot.h"
#include "app/CommandLine.h"
#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "app/scenes/GameScene.h"
#include "app/scenes/StartupScene.h"
#include "app/scenes/game/SwipeHelper.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/ShownText.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/storage/DataDirLock.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "platform/java/Bridge.h"
#include "platform/mediation/MediationSdk.h"
#include "platform/publisher/PublisherClasses.h"
#include "services/ads/BaseAdsManager.h"

namespace app {
namespace {

constexpr int kDefaultFrameRate = 60;             // the cap when the game asks for "as fast as possible"
constexpr std::size_t kMaxScriptBytes = 4 << 20;  // far beyond any script a person writes

// SIGINT, SIGTERM and SIGHUP end the run the way closing the window does: the frame loop stops at
// the next frame and the quit steps run. A second one of them ends the process at once.
volatile std::sig_atomic_t stopSignal = 0;

class StopSignals {
 public:
  StopSignals() {
    stopSignal = 0;
    struct sigaction action {};
    action.sa_handler = [](int signal) { stopSignal = signal; };
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &action, &previous_[i]);
  }
  ~StopSignals() {
    for (size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &previous_[i], nullptr);
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

 private:
  static constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};
  std::array<struct sigaction, 3> previous_{};
};

// Process-wide settings the run changes, put back when it ends (the program runs in-process in
// tests). Made before the engine so that the engine's teardown still logs and saves.
class ProcessSettings {
 public:
  ProcessSettings() : development_(engine::Application::isDevelopmentBuild()) {}
  ~ProcessSettings() {
    platform::mediation::MediationSdk::Reset();  // a next in-process run starts the SDK afresh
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
    if (stopSignal != 0) {
      if (!stopLogged_) engine::Log::Infof("wordwheel: stopping on signal {}.", static_cast<int>(stopSignal));
      stopLogged_ = true;
      return false;
    }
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
  bool stopLogged_ = false;
};

// Without a display SDL may fall back to a driver that shows nothing; a windowed run there would
// go on forever with nobody to see or close it. Such a driver only when it was asked for by name.
bool ShowsAWindow(std::string& error) {
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string name = driver ? driver : "";
  if (name != "offscreen" && name != "dummy") return true;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked && SDL_strcasecmp(asked, name.c_str()) == 0) return true;
  error = "the window could not be shown: there is no display (SDL fell back to its '" + name +
          "' video driver). Run with --headless, or set SDL_VIDEODRIVER=" + name + " to draw into memory.";
  return false;
}

std::uint64_t SeedFromTime() {
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// Reads and parses the script; an empty optional and the message in error when it cannot. Only a
// regular file is read (a FIFO nobody writes would hold the start for ever, /dev/zero has no end).
std::optional<std::vector<ScriptCommand>> LoadScript(const std::string& file, std::string& error) {
  const std::string shown = engine::ShownText(file, 400);
  auto text = engine::FileIO::ReadAllText(file, kMaxScriptBytes);
  if (!text) {
    error = "cannot read the script " + shown + ": " + text.reason();
    return std::nullopt;
  }
  ScriptParse parsed = ParseScript(*text);
  if (!parsed.ok()) {
    error = "script " + shown + ", " + parsed.error;
    return std::nullopt;
  }
  return std::move(parsed.commands);
}

int Play(const Options& options, std::vector<ScriptCommand>* commands,
         std::optional<engine::DataDirLock>& dirLock) {
  engine::Log::SetStderr(true);
  // Before anything is made in the data directory: a program without its assets cannot play.
  std::string assetError;
  const std::string assets = AssetRoot::Find(assetError);
  if (assets.empty()) {
    engine::Log::Errorf("wordwheel cannot start: {}.", assetError);
    return 1;
  }
  engine::Paths::SetAssetRoot(assets);
  if (!engine::Paths::InitPersistentDataPath(options.dataDir)) return 1;  // it logged why
  const std::string dataDir = engine::Paths::persistentDataPath();
  dirLock.emplace(dataDir);
  if (!dirLock->held()) {
    engine::Log::Errorf("wordwheel cannot start: {}.", dirLock->error());
    return 1;
  }
  const std::string logFile = (std::filesystem::path(dataDir) / "game.log").string();
  if (auto made = engine::FileIO::CreatePrivate(logFile); !made || !engine::Log::SetFile(logFile))
    engine::Log::Warningf("The log file {} cannot be opened ({}); logging to standard error only.", logFile,
                          made ? "the stream refused it" : made.error());
  engine::Application::SetDevelopmentBuild(options.development);
  engine::Application::SetIdentifier(kApplicationIdentifier);
  // A damaged file is moved aside (and logged) and play goes on; preferences that cannot be kept
  // at all end the run: progress would be lost without the player knowing.
  if (!engine::Prefs::Open(dataDir, engine::PrefsStore::Fallback::None)) {
    engine::Log::Errorf(
        "The preferences cannot be kept in {}: {}. Give a writable directory with --data-dir.", dataDir,
        engine::Prefs::Store().error());
    return 1;
  }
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
  if (std::string error; !options.headless && !ShowsAWindow(error)) {
    engine::Log::Errorf("wordwheel: {}", error);
    return 1;
  }
  const StopSignals stopSignals;
  engine::Renderer renderer(engine, std::move(backend));
  if (!options.headless) engine::AudioSystem::UseSdlMixer();  // no device: a warning, and silence

  std::optional<ScriptPlayer> script;
  if (commands) {
    script.emplace(std::move(*commands), options.script);  // a long script is held once
    script->SetRenderer(&renderer);
    script->SetSwipePath(&SwipePath, &WheelTakesInput);
  }

  // The advertisement facade answers from the first level read on; a provider takes over later.
  services::BaseAdsManager::EnsureInstance();
  RegisterStartupScenes();
  engine::SceneManager::LoadScene(kStartupSceneIndex);
  if (script) {  // scripts play on the game scene, and on the consent dialog while it asks
    SkipStartupWait();
    script->SetGate(&ScriptMayPlay);
  }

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
  // However the run ends, it leaves the way an app leaves a phone: paused, then quit (the
  // providers store the play time on the pause).
  engine.SendApplicationPause(true);
  engine.SendApplicationQuit();
  engine::Prefs::Save();
  return status;
}

int Run(const Options& options, std::vector<ScriptCommand>* commands) {
  std::optional<engine::DataDirLock> dirLock;  // released after everything below is closed
  ProcessSettings settings;
  int status = Play(options, commands, dirLock);
  // After the game's objects are gone, with their last writes: progress that cannot reach the file
  // is lost, which the run's status says too (the store logged what and why).
  if (!engine::Prefs::Close()) status = 1;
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
