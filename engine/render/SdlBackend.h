#pragma once
// The drawing half shared by the window and headless backends: an SDL_Renderer, the native
// copies of textures, and PNG screenshots.
#include <SDL.h>

#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"

namespace engine {

class SdlBackend : public RenderBackend {
 public:
  ~SdlBackend() override;

  std::uint64_t generation() const override { return generation_; }
  void Clear(Color color) override;
  void FillRect(const OutRect& rect, Color color) override;
  void DrawTexture(Texture& texture, const PixelRect& src, const OutRect& dst, Color tint, bool flipX,
                   bool flipY) override;
  void DrawGeometry(Texture* texture, const OutVertex* vertices, int vertexCount, const int* indices,
                    int indexCount) override;
  void SetClip(const PixelRect* rect) override;
  bool SetTarget(Texture* target) override;
  bool ReadPixels(const PixelRect& rect, std::vector<std::uint32_t>& out) override;
  bool SaveScreenshot(const std::string& path) override;

  SDL_Renderer* renderer() const { return renderer_; }
  bool software() const { return software_; }
  // The native texture for this renderer, made or refreshed as needed; null when it cannot be.
  SDL_Texture* Native(Texture& texture);

 protected:
  SdlBackend() = default;
  // Takes the renderer; call once it exists.
  void Attach(SDL_Renderer* renderer);
  void Detach();

 private:
  SDL_Renderer* renderer_ = nullptr;
  std::uint64_t generation_ = 0;
  bool software_ = false;
  Texture* target_ = nullptr;
};

// Writes 0xAARRGGBB pixels (top row first) as a PNG; false and one error line on failure.
bool SavePixelsPng(const std::string& path, int width, int height, const std::uint32_t* argb);

}  // namespace engine
