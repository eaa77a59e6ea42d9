// The window backend on SDL's dummy video driver (no display needed): its events reach
// engine input in design pixels, the back key maps to Back, and closing the window quits.
#include <SDL.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;
using rendertest::RenderTest;

namespace {

class WindowBackendTest : public RenderTest {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_RENDER_DRIVER", "software", 1);  // no GL driver to load (and leak) in CI
    auto backend = CreateWindowBackend(540, 960);
    if (!backend) GTEST_SKIP() << "no offscreen video driver in this SDL";
    window = backend.get();
    renderer = std::make_unique<Renderer>(engine, std::move(backend));
  }
  // One frame as the frame runner makes it: events first, then the engine's step.
  bool Poll() {
    const bool open = renderer->frameBackend().PollEvents();
    Frame();
    return open;
  }
  static void Push(SDL_Event e) { SDL_PushEvent(&e); }
  static SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  RenderBackend* window = nullptr;
};

TEST_F(WindowBackendTest, MouseEventsArriveInDesignPixels) {
  MakeCamera("Main Camera", Color::Black());
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 270, 480));  // the window's centre
  ASSERT_TRUE(Poll());
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_NEAR(Input::mousePosition().x, 540, 1);
  EXPECT_NEAR(Input::mousePosition().y, 960, 1);
  Push(Mouse(SDL_MOUSEBUTTONUP, 0, 0));  // the window's upper-left corner
  ASSERT_TRUE(Poll());
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_NEAR(Input::mousePosition().x, 0, 1);
  EXPECT_NEAR(Input::mousePosition().y, 1920, 1);
}

TEST_F(WindowBackendTest, EscapeAndTheAndroidBackKeyAreBack) {
  for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    Push(e);
    ASSERT_TRUE(Poll());
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Back)) << key;
    e.type = SDL_KEYUP;
    Push(e);
    Poll();
  }
}

TEST_F(WindowBackendTest, ClosingTheWindowQuits) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  Push(e);
  EXPECT_FALSE(Poll());
  EXPECT_TRUE(Application::isQuitting());
}

TEST_F(WindowBackendTest, FramesAreDrawnAndCanBeSaved) {
  MakeCamera("Main Camera", {0, 0.5f, 0, 1});
  Poll();
  const auto dir = std::filesystem::temp_directory_path() / ("render_window_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(renderer->SaveScreenshot((dir / "w.png").string()));
  EXPECT_TRUE(std::filesystem::exists(dir / "w.png"));
  std::filesystem::remove_all(dir);
}

}  // namespace
