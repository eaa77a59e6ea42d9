#pragma once
// The drawing half shared by the window and headless backends: an SDL_Renderer, the native
// copies of textures, and PNG screenshots.
#include <SDL.h>

#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"

namespace engine {

class SdlBackend : public RenderBackend {
 public:
  ~SdlBackend() override;

  std::uint64_t generation() const override { return generation_; }
  void EndFrame() final;
  void KeepFrame() final;
  void Clear(Color color) override;
  void FillRect(const OutRect& rect, Color color) override;
  void DrawTexture(Texture& texture, const PixelRect& src, const OutRect& dst, Color tint, bool flipX,
                   bool flipY) override;
  void DrawGeometry(Texture* texture, const OutVertex* vertices, int vertexCount, const int* indices,
                    int indexCount) override;
  void SetClip(const PixelRect* rect) override;
  void SetTriangleCut(const PixelRect* rect) override;
  bool SetTarget(Texture* target) override;
  bool ReadPixels(const PixelRect& rect, std::vector<std::uint32_t>& out) override;
  bool SaveScreenshot(const std::string& path) override;

  SDL_Renderer* renderer() const { return renderer_; }
  bool software() const { return software_; }
  // The native texture for this renderer, made or refreshed as needed; null when it cannot be.
  SDL_Texture* Native(Texture& texture);
  // Software renderer: pictures drawn scaled or tinted in the same way two frames running are
  // kept ready-scaled and tinted, so that later frames copy them without per-pixel work.
  int bakedCount() const { return static_cast<int>(bakedTextures_); }

 protected:
  SdlBackend() = default;
  // Takes the renderer; call once it exists.
  void Attach(SDL_Renderer* renderer);
  void Detach();
  virtual void Present() = 0;
  // Ends a frame left undrawn; the window shows what it showed (the headless frame presents as
  // usual, so its frames are counted the same).
  virtual void PresentKept() { Present(); }
  // The memory frame the renderer draws into, when there is one (headless).
  virtual SDL_Surface* frame() const { return nullptr; }

 private:
  struct BakeKey {
    std::uint64_t texture;
    std::uint64_t version;
    int sx, sy, sw, sh, dw, dh;
    std::uint32_t tint;
    bool operator==(const BakeKey&) const = default;
  };
  struct BakeKeyHash {
    size_t operator()(const BakeKey& k) const;
  };
  // A ready-scaled picture: its pixels, kept by the engine while the frame is in memory, and/or
  // SDL's copy (made when SDL must draw it: into a target, or without a memory frame).
  struct Baked {
    SDL_Texture* texture = nullptr;
    std::vector<std::uint32_t> pixels;  // one row only when every row is the same (rowsRepeat)
    int width = 0, height = 0;
    bool opaque = false;
    bool rowsRepeat = false;
    std::uint64_t lastFrame = 0;
    bool failed = false;
    bool ready() const { return texture || !pixels.empty(); }
    pixels::PixelView view() const { return {pixels.data(), width, height, rowsRepeat ? 0 : width}; }
  };
  bool Bake(Texture& texture, SDL_Texture* native, const PixelRect& src, int dw, int dh, std::uint32_t tint,
            Baked& out);
  // Textured triangles, moved onto their picture's origin.
  struct ShapeKey {
    std::uint64_t texture;
    std::uint64_t version;
    std::vector<OutVertex> vertices;
    std::vector<int> indices;
    bool operator==(const ShapeKey& other) const;
  };
  struct ShapeKeyHash {
    size_t operator()(const ShapeKey& k) const;
  };
  bool DrawBakedGeometry(Texture& texture, SDL_Texture* native, const OutVertex* vertices, int vertexCount,
                         const int* indices, int indexCount);
  bool BakeShape(SDL_Texture* native, const ShapeKey& key, int w, int h, Baked& out);
  SDL_Texture* BakedTexture(Baked& baked);
  SDL_Texture* BeginBakeTarget(SDL_Texture* native, int w, int h);
  // The memory frame when drawing goes straight to it (no target), RGB888; else null.
  SDL_Surface* MemoryFrame() const;
  bool BlendOwnSizeIntoFrame(Texture& texture, const PixelRect& src, const OutRect& dst, std::uint32_t tint);
  bool CopyIntoFrame(const pixels::PixelView& picture, int dx, int dy, std::uint32_t tint, bool opaque);
  void EvictBakes(bool all);
  void RestoreTargetAndClip();
  bool BlendIntoFrame(const OutRect& rect, Color color, std::uint8_t alpha);
  bool StretchIntoFrame(Texture& texture, const PixelRect& src, const OutRect& dst, std::uint8_t r,
                        std::uint8_t g, std::uint8_t b, std::uint8_t a);

  SDL_Renderer* renderer_ = nullptr;
  std::uint64_t generation_ = 0;
  bool software_ = false;
  Texture* target_ = nullptr;
  bool clipOn_ = false;
  SDL_Rect clip_{};
  bool cutOn_ = false;
  PixelRect cut_{};
  std::unordered_map<BakeKey, Baked, BakeKeyHash> baked_;
  std::unordered_map<ShapeKey, Baked, ShapeKeyHash> bakedShapes_;
  std::vector<OutVertex> clipVertices_;  // triangles cut for the software rasteriser
  std::vector<int> clipIndices_;
  std::uint64_t frame_ = 2;
  long long bakedPixels_ = 0;
  long long bakedTextures_ = 0;
  std::uint64_t bakeFrame_ = 0;  // the frame bakedThisFrame_ counts for
  long long bakedThisFrame_ = 0;
};

// Writes 0xAARRGGBB pixels (top row first) as a PNG; false and one error line on failure.
bool SavePixelsPng(const std::string& path, int width, int height, const std::uint32_t* argb);

}  // namespace engine
