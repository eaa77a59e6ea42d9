#pragma once
// Texture: 32-bit pixels in memory and, once drawn, their copy on the renderer of the backend
// that draws them. Shared through std::shared_ptr; caches hand out the same object.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/PixelMemory.h"
#include "engine/render/PixelWork.h"

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

enum class TextureFilter { Nearest, Linear };

class Texture : public std::enable_shared_from_this<Texture> {
 public:
  enum class Kind { Static, Dynamic, Target };

  // Takes ownership of the surface (converted to ARGB8888 if needed). Null surface: null result.
  static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, std::string name = {});
  // width*height pixels 0xAARRGGBB, straight alpha, top row first.
  static std::shared_ptr<Texture> FromPixels(int width, int height, const std::uint32_t* argb,
                                             std::string name = {});
  // A PNG file, decoded straight into the texture's pixels. Null and one error line when it is
  // missing or cannot be read as a PNG.
  static std::shared_ptr<Texture> FromFile(const std::string& path);
  // FromFile cached by path: the same path gives the same texture (failures are not cached).
  static std::shared_ptr<Texture> Load(const std::string& path);
  static void ClearFileCache();
  // A texture whose pixels the owner rewrites; MarkDirty() re-uploads them before the next draw.
  static std::shared_ptr<Texture> CreateDynamic(int width, int height, std::string name = {});
  // A texture that can be drawn into (RenderContext::RenderToTexture); it has no pixels in memory.
  static std::shared_ptr<Texture> CreateTarget(int width, int height, std::string name = {});

  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  Vector2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  const std::string& name() const { return name_; }
  Kind kind() const { return kind_; }
  TextureFilter filter() const { return filter_; }
  void SetFilter(TextureFilter f);

  // Pixels in memory (ARGB8888), or null: file textures drop theirs once uploaded (they reload
  // from their file if a new renderer needs them), target textures never have any.
  SDL_Surface* surface() const { return surface_; }
  // The same pixels as a plain buffer (an empty view when not in memory).
  pixels::PixelView pixelView() const;
  // The rows to write into (null when not in memory), `stride` pixels apart; MarkDirty() after.
  std::uint32_t* WritablePixels(int& stride);
  // The pixel at (x, y), y counted from the top row; Clear when out of range or not in memory.
  Color GetPixel(int x, int y) const;
  void MarkDirty() {
    dirty_ = true;
    ++version_;
  }
  // Counts the changes of the pixels (MarkDirty): a picture drawn twice with the same id and
  // version looks the same.
  std::uint64_t version() const { return version_; }

  // A number no other texture has (pointers can be reused once a texture is freed).
  std::uint64_t id() const { return id_; }
  // Every pixel fully opaque (known for textures made from pixels; false when unknown).
  bool opaque() const { return opaque_; }
  // The owner of a dynamic texture vouches that it writes only opaque pixels.
  void SetOpaque(bool opaque) { opaque_ = opaque; }

  // Textures made since start (tests check that caches do not make new ones).
  static long long createdCount();

  // Backend side. The native texture belongs to one renderer, identified by a generation number
  // that is never reused, so a texture outliving its renderer is simply uploaded again.
  struct Native {
    SDL_Texture* texture = nullptr;
    std::uint64_t owner = 0;
  };
  Native& native() { return native_; }
  bool dirty() const { return dirty_; }
  void ClearDirty() { dirty_ = false; }
  // File textures: free the memory copy once uploaded; reloads from the file when needed again.
  bool canDropPixels() const { return kind_ == Kind::Static && !path_.empty(); }
  void DropPixels();
  bool EnsurePixels();  // reloads a dropped file texture; false when that fails
  const std::string& path() const { return path_; }

 private:
  Texture() = default;
  // knownOpaque: the pixels came from a picture without alpha, so they need no scan.
  static std::shared_ptr<Texture> Make(Kind kind, int width, int height, SDL_Surface* surface,
                                       std::string name, bool knownOpaque = false);

  int width_ = 0, height_ = 0;
  std::string name_;
  std::string path_;
  Kind kind_ = Kind::Static;
  TextureFilter filter_ = TextureFilter::Linear;
  SDL_Surface* surface_ = nullptr;
  PixelBuffer buffer_;  // the pixels surface_ lies over, when the texture made them
  Native native_;
  bool dirty_ = false;
  bool opaque_ = false;
  std::uint64_t id_ = 0;
  std::uint64_t version_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
