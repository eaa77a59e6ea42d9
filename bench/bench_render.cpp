// Frame cost of a busy play screen: 300 UI images, 60 texts, 20 line segments and 2 particle
// systems, (a) stepped without drawing and (b) stepped and drawn by the headless software
// renderer at 540x960. ARCHITECTURE.md holds us to < 1 ms and < 8 ms. The drawn frame is timed
// without and with the play screen's opaque background picture under everything (540x960, as
// loaded for that window), which lets the frame leave out its clear.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapeFactory.h"
#include "engine/render/SpriteRenderer.h"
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

BENCHMARK(BM_PlayScreenUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayScreenUpdateAndSoftwareRender)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
