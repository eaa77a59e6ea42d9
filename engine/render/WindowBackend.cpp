// The desktop (and phone) window: a resizable portrait window drawn by SDL's software renderer
// on the window's own surface (an accelerated renderer only when that cannot be made). The
// surface keeps the last frame, so a frame that changes a small part is drawn and shown there
// alone. Its events become engine input; closing it quits.
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/SdlBackend.h"
#include "engine/render/Viewport.h"

namespace engine {
namespace {

// Letters, digits and function keys map by offset, which needs KeyCode to list them in the same
// unbroken order as SDL: SDLK_c is 2 after SDLK_a, so it becomes KeyCode::A + 2. Keys with no
// match give None, which Handle drops.
KeyCode ToKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE:
    // The Android back button and Escape on a keyboard act as one key.
    case SDLK_AC_BACK:
      return KeyCode::Back;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_RETURN:
      return KeyCode::Return;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    case SDLK_MENU:
      return KeyCode::Menu;
    default:
      return KeyCode::None;
  }
}

class WindowBackend final : public SdlBackend {
 public:
  WindowBackend(int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      error_ = SDL_GetError();
      return;
    }
    started_ = true;
    // Hidden until the first frame is drawn, so the window never opens on a black frame.
    window_ = SDL_CreateWindow("wordwheel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window_) {
      error_ = SDL_GetError();
      return;
    }
    // The surface in the window system's own memory, not a texture of an accelerated renderer
    // that would draw the whole window again at every present (the environment may say otherwise).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!r)
      r = SDL_CreateRenderer(window_, -1,
                             SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!r) {
      error_ = SDL_GetError();
      return;
    }
    Attach(r);
  }
  ~WindowBackend() override {
    Detach();
    if (window_) SDL_DestroyWindow(window_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  bool ok() const { return renderer() != nullptr; }
  const std::string& error() const { return error_; }

  Kind kind() const override { return Kind::Window; }
  int outputWidth() const override {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer(), &w, &h);
    return w;
  }
  int outputHeight() const override {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer(), &w, &h);
    return h;
  }
  bool readsAfterPresent() const override { return false; }
  bool BeginFrame() override { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) == 0; }
  void Present() override {
    if (!shown_) {
      SDL_ShowWindow(window_);
      shown_ = true;
    }
    if (!changedParts_.empty() && software()) {
      SDL_RenderFlush(renderer());
      SDL_UpdateWindowSurfaceRects(window_, changedParts_.data(), static_cast<int>(changedParts_.size()));
    } else {
      SDL_RenderPresent(renderer());
    }
    changedParts_.clear();
    shownStale_ = false;
  }
  // Nothing is presented: the window goes on showing the last frame.
  void PresentKept() override { changedParts_.clear(); }
  bool keepsShownFrame() const override { return !shownStale_; }
  // An accelerated renderer's back buffer is lost at each present.
  bool keepsDrawnFrame() const override { return software() && !shownStale_; }
  void ShowOnly(const std::vector<PixelRect>& parts) override {
    changedParts_.clear();
    for (const PixelRect& p : parts) changedParts_.push_back({p.x, p.y, p.w, p.h});
  }
  // The software renderer draws into the window's surface: the engine's own fills and copies
  // may write into it too.
  SDL_Surface* frame() const override { return software() ? SDL_GetWindowSurface(window_) : nullptr; }

  bool PollEvents() override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
    // The whole queue is handled before a close is reported, and closed_ is not reset, so later
    // calls report it too.
    return !closed_;
  }

 private:
  // Window coordinates (mouse, fingers) to design pixels.
  Vector2 ToDesign(float x, float y) const {
    // A 1000x960 window has scale 0.5 and a bar of 230 on each side, so x = 500 becomes (500 -
    // 230) / 0.5 = 540. Points on the bars fall outside the design screen: x = 100 gives -260.
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return Viewport::For(w, h).OutputToDesign({x, y});
  }
  Vector2 FingerToDesign(float nx, float ny) const {
    // SDL gives finger positions as fractions of the window, so they are scaled to window units
    // first.
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return Viewport::For(w, h).OutputToDesign({nx * static_cast<float>(w), ny * static_cast<float>(h)});
  }

  void Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        closed_ = true;
        Application::Quit();
        break;
      case SDL_MOUSEBUTTONDOWN:
        // Touches also arrive as fingers; the copies SDL makes as mouse events are dropped.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          Input::InjectPointerDown(ToDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          Input::InjectPointerUp(ToDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          Input::InjectPointerMove(ToDesign(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_FINGERDOWN:
        if (e.tfinger.touchId != SDL_MOUSE_TOUCHID)
          Input::InjectPointerDown(FingerToDesign(e.tfinger.x, e.tfinger.y),
                                   static_cast<PointerId>(e.tfinger.fingerId));
        break;
      case SDL_FINGERMOTION:
        if (e.tfinger.touchId != SDL_MOUSE_TOUCHID)
          Input::InjectPointerMove(FingerToDesign(e.tfinger.x, e.tfinger.y),
                                   static_cast<PointerId>(e.tfinger.fingerId));
        break;
      case SDL_FINGERUP:
        if (e.tfinger.touchId != SDL_MOUSE_TOUCHID)
          Input::InjectPointerUp(FingerToDesign(e.tfinger.x, e.tfinger.y),
                                 static_cast<PointerId>(e.tfinger.fingerId));
        break;
      case SDL_KEYDOWN:
        if (!e.key.repeat)
          if (KeyCode k = ToKey(e.key.keysym.sym); k != KeyCode::None) Input::InjectKeyDown(k);
        break;
      case SDL_KEYUP:
        if (KeyCode k = ToKey(e.key.keysym.sym); k != KeyCode::None) Input::InjectKeyUp(k);
        break;
      case SDL_WINDOWEVENT:
        if (Engine* engine = Engine::TryCurrent()) {
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine->SendApplicationFocus(true);
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine->SendApplicationFocus(false);
        }
        // The window needs a frame drawn again (its back buffer holds nothing of the last one).
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
          shownStale_ = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        if (Engine* engine = Engine::TryCurrent()) engine->SendApplicationPause(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        if (Engine* engine = Engine::TryCurrent()) engine->SendApplicationPause(false);
        break;
      default:
        break;
    }
  }

  SDL_Window* window_ = nullptr;
  bool started_ = false;
  bool closed_ = false;
  bool shown_ = false;  // shown at the first present
  std::string error_;
  bool shownStale_ = true;  // uncovered, resized or new since the last present
  std::vector<SDL_Rect> changedParts_;  // of the frame to present (none: all of it)
};

}  // namespace

std::unique_ptr<RenderBackend> CreateWindowBackend(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Errorf("A window of {}x{} pixels is not possible; give a positive size (e.g. --window 540x960).",
                width, height);
    return nullptr;
  }
  auto b = std::make_unique<WindowBackend>(width, height);
  if (!b->ok()) {
    // The message is read before the return, which destroys the failed backend.
    Log::Errorf("The window could not be opened: {}. Is a display available? Run with --headless otherwise.",
                b->error());
    return nullptr;
  }
  return b;
}

}  // namespace engine
