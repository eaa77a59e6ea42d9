// Frame cost of a busy play screen: 300 UI images, 60 texts, 20 line segments and 2 particle
// systems, (a) stepped without drawing and (b) stepped and drawn by the headless software
// renderer at 540x960. ARCHITECTURE.md holds us to < 1 ms and < 8 ms. The drawn frame is timed
// without and with the play screen's opaque background picture under everything (540x960, as
// loaded for that window), which lets the frame leave out its clear.
//
// Then the game's own pages: the game program is run headless on a script that opens each page
// and stays on it, once 1 s and once 4 s longer; the difference of the two runs over the 180
// frames between them is the page's frame, set beside the pixel floor (a clear and one opaque
// full-screen copy on the same software renderer, then a present), timed in turn with it, at
// 1080x1920 and 540x960. Each page is timed drawn every frame (WW_REDRAW_UNCHANGED) and as the
// game runs, where a frame that repeats the last is not drawn again.
//   bench_render [--pages-only] [--runs N] [--game PROGRAM] [--page TEXT] [google benchmark flags]
// (--page: only the pages whose name holds TEXT)
// (--game: another build of the game, e.g. to compare before and after a change)
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchRun.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapeFactory.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/PrefsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

constexpr float kDt = 1.0f / 60;

// A 15 x 20 board of cells (every other one a circle), letters over some of them, a line through
// a handful of letters, and two particle bursts; one counter text changes every frame, as a
// score would.
class BusyScene {
 public:
  explicit BusyScene(bool headless, bool background = false) {
    if (headless) renderer_ = std::make_unique<Renderer>(engine_, CreateHeadlessBackend(540, 960));
    Object& camera = Object::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition({0, 0, -10});
    camera.AddComponent<Camera>();
    if (background) {
      std::vector<std::uint32_t> sky(540 * 960);
      for (size_t i = 0; i < sky.size(); ++i)
        sky[i] = 0xFF000000u | static_cast<std::uint32_t>(i / 540 % 256) << 8 | 0x90;
      auto& picture = Object::Create("Background").AddComponent<SpriteRenderer>();
      picture.sprite = Sprite::Create(Texture::FromPixels(540, 960, sky.data(), "sky"), {}, {0.5f, 0.5f}, 50);
      picture.sortingOrder = -100;
    }

    Object& canvasObject = Object::CreateUI("Canvas", nullptr);
    canvasObject.AddComponent<Canvas>();
    const SpritePtr tile = ShapeFactory::RoundedRect(16);
    const SpritePtr disc = ShapeFactory::Circle(96);
    for (int i = 0; i < 300; ++i) {
      Object& cell = Object::CreateUI("Cell", &canvasObject);
      RectTransform* rt = cell.rectTransform();
      rt->SetAnchors({0, 0}, {0, 0});
      rt->SetSizeDelta({64, 64});
      rt->SetAnchoredPosition({60.0f + (i % 15) * 70.0f, 300.0f + (i / 15) * 70.0f});
      auto& image = cell.AddComponent<Image>();
      image.sprite = i % 2 ? disc : tile;
      image.type = i % 2 ? Image::Type::Simple : Image::Type::Sliced;
      image.color = Color::FromRgb(i % 3 ? 0xF4E9D8 : 0x3A7BD5);
    }
    for (int i = 0; i < 60; ++i) {
      Object& label = Object::CreateUI("Letter", &canvasObject);
      RectTransform* rt = label.rectTransform();
      rt->SetAnchors({0, 0}, {0, 0});
      rt->SetSizeDelta({120, 80});
      rt->SetAnchoredPosition({90.0f + (i % 10) * 100.0f, 1500.0f + (i / 10) * 60.0f});
      auto& text = label.AddComponent<Text>();
      text.text = i == 0 ? "0" : std::string(1, static_cast<char>('A' + i % 26));
      text.fontSize = 44;
      text.color = Color::FromRgb(0x202830);
      if (i == 0) counter_ = &text;
    }
    for (int i = 0; i < 20; ++i) {
      auto& line = Object::Create("Segment").AddComponent<LineRenderer>();
      line.SetPositionCount(2);
      line.SetPosition(0, {-3.0f + i * 0.3f, -5, 0});
      line.SetPosition(1, {-2.7f + i * 0.3f, -4 + (i % 3) * 0.5f, 0});
      line.SetWidth(0.18f, 0.18f);
      line.SetColors(Color::FromRgb(0xFFB300), Color::FromRgb(0xFFB300));
      line.sortingOrder = 2;
    }
    for (float x : {-2.5f, 2.5f}) {
      Object& o = Object::Create("Sparkles");
      o.transform().SetPosition({x, 3, 0});
      auto& particles = o.AddComponent<ParticleSystem>();
      particles.main.startLifetime = {0.8f, 1.4f};
      particles.main.startSpeed = {1, 3};
      particles.main.startSize = {0.1f, 0.3f};
      particles.main.maxParticles = 200;
      particles.emission.rateOverTime = 60;
      particles.shape.shapeType = ParticleShapeType::Circle;
      particles.shape.radius = 0.5f;
      particles.colorOverLifetime.enabled = true;
      particles.colorOverLifetime.end = {1, 1, 1, 0};
      particles_.push_back(&particles);
    }
    // Start, the first layout and uploads, and enough time for the particles to fill up.
    for (int i = 0; i < 90; ++i) Frame();
  }
  ~BusyScene() { renderer_.reset(); }  // before the engine

  void Frame() {
    counter_->text = std::to_string(++frames_);
    engine_.Step(kDt);
  }
  int framesRendered() const { return renderer_ ? renderer_->framesRendered() : 0; }
  int particleCount() const {
    int n = 0;
    for (const ParticleSystem* p : particles_) n += p->particleCount();
    return n;
  }

 private:
  Engine engine_;
  std::unique_ptr<Renderer> renderer_;
  Text* counter_ = nullptr;
  std::vector<ParticleSystem*> particles_;
  int frames_ = 0;
};

void BM_PlayScreenUpdate(benchmark::State& state) {
  BusyScene scene(false);
  for (auto _ : state) scene.Frame();
  state.counters["particles"] = scene.particleCount();
}

// Argument 1: with the opaque background picture.
void BM_PlayScreenUpdateAndSoftwareRender(benchmark::State& state) {
  BusyScene scene(true, state.range(0) != 0);
  const int before = scene.framesRendered();
  for (auto _ : state) scene.Frame();
  state.counters["particles"] = scene.particleCount();
  if (scene.framesRendered() - before != static_cast<int>(state.iterations()))
    state.SkipWithError("frames not drawn");
}

}  // namespace

namespace {

// --- The game's pages --------------------------------------------------------------------------

struct Page {
  const char* name;
  int level;  // stored before the run (1: a fresh start)
};

constexpr const char* kPlay = "wait 0.5\ntap Canvas/StartPanel/PlayButton\nwait 1.5\n";
std::string PlayThen(const char* more) { return std::string(kPlay) + more; }

std::vector<std::pair<Page, std::string>> Pages() {
  return {
      {{"home", 6}, "wait 1\n"},
      {{"play screen", 6}, kPlay},
      {{"pause page", 6}, PlayThen("key back\nwait 1\n")},
      {{"shop", 6}, PlayThen("tap Canvas/GemManager\nwait 1.5\n")},
      {{"settings page", 6}, "wait 0.5\ntap Canvas/StartPanel/TopBar/SettingsButton\nwait 1\n"},
      {{"exit page", 6}, "wait 0.5\nkey back\nwait 1\n"},
      {{"tutorial card (rockets)", 4}, "wait 0.5\ntap Canvas/StartPanel/PlayButton\nwait 3\n"},
      {{"tutorial card (shuffle)", 5}, "wait 0.5\ntap Canvas/StartPanel/PlayButton\nwait 3\n"},
      {{"tutorial card (bonus words)", 1}, PlayThen("swipe DO\nwait 1.5\n")},
      {{"bonus-words page", 1},
       PlayThen("swipe DO\nwait 1.5\ntap Guide/ExtraWords/OtherWordButton\nwait 1\n")},
      {{"level-end page", 1}, PlayThen("swipe DOG\nwait 1.2\nswipe GOD\nwait 7\n")},
      {{"perfect-clearance page", 3},
       PlayThen("tap Guide/Hammer/HammerButton\nwait 0.8\ntap Play/PlayCanvas/HammerMask/CloseButton\n"
                "wait 0.5\nswipe BUT\nwait 1.2\nswipe TUB\nwait 4\n")},
  };
}

// Milliseconds a frame of the floor: clear, one opaque full-screen copy, present.
double FloorFrame(int w, int h, int frames) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  std::vector<std::uint32_t> sky(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < sky.size(); ++i)
    sky[i] = 0xFF000000u | static_cast<std::uint32_t>(i / w % 256) << 8 | 0x90;
  SDL_Texture* picture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  SDL_UpdateTexture(picture, nullptr, sky.data(), w * 4);
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) {
    SDL_SetRenderDrawColor(r, 40, 90, 200, 255);
    SDL_RenderClear(r);
    SDL_RenderCopy(r, picture, nullptr, nullptr);
    SDL_RenderPresent(r);
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  SDL_DestroyTexture(picture);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
  return ms / frames;
}

// One run of the game on a fresh data directory under `dir` (no advertisement at the start);
// milliseconds, negative on failure.
double RunPage(const std::string& program, const std::string& dir, const Page& page,
               const std::string& script, const char* window, bool redrawAll) {
  namespace fs = std::filesystem;
  std::error_code ignored;
  fs::remove_all(dir + "/data", ignored);
  fs::create_directories(dir + "/data");
  std::ofstream(dir + "/data/mediation.json") << R"({"fillByFormat": {"appOpen": 0}})";
  if (page.level > 1) {
    engine::PrefsStore prefs;
    if (!prefs.Open(dir + "/data/prefs.sqlite3")) return -1;
    prefs.SetInt("FakeLevelNum", page.level);
  }
  std::ofstream(dir + "/page.script") << script;
  std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
  if (redrawAll) env.push_back("WW_REDRAW_UNCHANGED=1");
  return bench::TimeRun({program, "--headless", "--seed", "3", "--window", window, "--data-dir",
                         dir + "/data", "--script", dir + "/page.script"},
                        env);
}

int TimePages(const std::string& program, int runs, const std::string& only) {
  char dir[] = "/tmp/wordwheel-bench-pages-XXXXXX";
  if (!mkdtemp(dir)) {
    std::perror("bench_render: cannot make a data directory");
    return 1;
  }
  constexpr int kExtraFrames = 180;  // 4 s against 1 s
  std::printf("\npages, headless, a frame's milliseconds beside the pixel floor (median of %d)\n", runs);
  std::printf("  %-26s %-10s %9s %9s %9s %9s %9s\n", "page", "window", "drawn", "x floor", "as run",
              "x floor", "floor");
  for (const char* window : {"1080x1920", "540x960"}) {
    const int w = window[0] == '1' ? 1080 : 540, h = w == 1080 ? 1920 : 960;
    for (const auto& [page, opening] : Pages()) {
      if (std::string(page.name).find(only) == std::string::npos) continue;
      std::vector<double> drawn, asRun, floor;
      for (int i = 0; i < runs; ++i) {
        for (const bool all : {true, false}) {
          const double a = RunPage(program, dir, page, opening + "wait 1\n", window, all);
          const double b = RunPage(program, dir, page, opening + "wait 4\n", window, all);
          if (a < 0 || b < 0) {
            std::fprintf(stderr, "bench_render: the %s did not run cleanly\n", page.name);
            return 1;
          }
          (all ? drawn : asRun).push_back((b - a) / kExtraFrames);
        }
        floor.push_back(FloorFrame(w, h, kExtraFrames));
      }
      const double d = bench::Median(drawn), r = bench::Median(asRun), f = bench::Median(floor);
      std::printf("  %-26s %-10s %9.3f %8.2fx %9.3f %8.2fx %9.3f\n", page.name, window, d, d / f, r, r / f,
                  f);
      std::fflush(stdout);
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return 0;
}

}  // namespace

BENCHMARK(BM_PlayScreenUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayScreenUpdateAndSoftwareRender)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  bool pagesOnly = false;
  int runs = 3;
  std::string program = WW_GAME_PROGRAM, only;
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--pages-only") == 0)
      pagesOnly = true;
    else if (std::strcmp(argv[i], "--game") == 0 && i + 1 < argc)
      program = argv[++i];
    else if (std::strcmp(argv[i], "--page") == 0 && i + 1 < argc)
      only = argv[++i];
    else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
      runs = std::max(1, std::atoi(argv[++i]));
    else
      rest.push_back(argv[i]);
  }
  if (!pagesOnly) {
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  return TimePages(program, runs, only);
}
