// Headless: the software renderer drawing into a memory surface. No display and no video
// driver are needed, so it runs anywhere (tests, CI, --headless).
#include "engine/core/Log.h"
#include "engine/render/PixelMemory.h"
#include "engine/render/SdlBackend.h"

namespace engine {
namespace {

class HeadlessBackend final : public SdlBackend {
 public:
  HeadlessBackend(int width, int height) {
    // No alpha channel in the frame: the software renderer blends into it much faster. The pixels
    // are fresh pages, zero already (SDL would write zeros over all of them), huge where they can be.
    pixels_ = AllocatePixels(static_cast<size_t>(width) * height, true);
    if (!pixels_) return;
    surface_ = SDL_CreateRGBSurfaceWithFormatFrom(pixels_.get(), width, height, 32, width * 4,
                                                  SDL_PIXELFORMAT_RGB888);
    if (!surface_) return;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface_);
    if (r) Attach(r);
  }
  ~HeadlessBackend() override {
    Detach();
    if (surface_) SDL_FreeSurface(surface_);
  }
  bool ok() const { return renderer() != nullptr; }

  Kind kind() const override { return Kind::Headless; }
  int outputWidth() const override { return surface_->w; }
  int outputHeight() const override { return surface_->h; }
  bool BeginFrame() override { return true; }
  void Present() override { SDL_RenderPresent(renderer()); }
  SDL_Surface* frame() const override { return surface_; }

 private:
  PixelBuffer pixels_;
  SDL_Surface* surface_ = nullptr;
};

}  // namespace

std::unique_ptr<RenderBackend> CreateHeadlessBackend(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Errorf("Headless frame of {}x{} pixels is not possible; give a positive size.", width, height);
    return nullptr;
  }
  auto b = std::make_unique<HeadlessBackend>(width, height);
  if (!b->ok()) {
    Log::Errorf("Headless renderer not made: {}", SDL_GetError());
    return nullptr;
  }
  return b;
}

}  // namespace engine
