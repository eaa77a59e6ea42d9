/*
 * Turns PNG files, raw pixel arrays and SDL surfaces into textures with ARGB8888 pixels in memory,
 * and keeps track of who frees those pixels. The factories funnel into Make, which stamps the id,
 * marks the texture for upload and works out opacity. Where the texture allocates its own pixels,
 * an SDL surface merely lies over them, so the surface goes first and the buffer after it. A
 * texture loaded from a file remembers its path, which lets DropPixels free the memory and
 * EnsurePixels decode the file again.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include <cstring>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/BackendGeneration.h"
#include "engine/render/DecodedPicture.h"
#include "engine/render/PngFile.h"

namespace engine {
namespace {
// Serves as both the creation count and the source of ids; it is incremented before use, so the
// first texture gets id 1.
long long g_created = 0;

// Weak pointers, so the cache keeps no texture alive; an expired entry stays until the same path
// loads again or the cache is cleared.
std::unordered_map<std::string, std::weak_ptr<Texture>>& FileCache() {
  static std::unordered_map<std::string, std::weak_ptr<Texture>> cache;
  return cache;
}

// Consumes its argument: the input is returned as is or freed, even when the conversion fails and
// the result is null.
SDL_Surface* ToArgb(SDL_Surface* surface) {
  if (!surface) return nullptr;
  if (surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  return converted;
}

// A surface over pixels the texture allocates itself (left unfilled: SDL would zero them first).
SDL_Surface* SurfaceOver(std::uint32_t* pixels, int width, int height) {
  return SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
}

// A PNG decoded straight into a new buffer and a surface over it (or its copy decoded at build
// time, when there is one). False and the reason in *error.
bool LoadPng(const std::string& path, PixelBuffer& buffer, SDL_Surface*& surface, bool* opaque,
             std::string* error) {
  int w = 0, h = 0;
  bool copyOpaque = false;
  // A copy that loads but gets no surface falls through to decoding the PNG. The out parameters
  // are written only on success, so a failed call leaves the caller's buffer and surface as they
  // were.
  if (PixelBuffer copy; DecodedPicture::LoadCopyOf(path, copy, &w, &h, &copyOpaque))
    if (SDL_Surface* s = SurfaceOver(copy.get(), w, h)) {
      if (opaque) *opaque = copyOpaque;
      buffer = std::move(copy);
      surface = s;
      return true;
    }
  PngReader reader;
  if (!reader.Open(path)) {
    *error = reader.error();
    return false;
  }
  w = reader.width();
  h = reader.height();
  // The cast comes before the multiplication so that the product is computed in size_t and not in
  // int.
  PixelBuffer pixels = AllocatePixels(static_cast<size_t>(w) * h);
  if (!pixels) {
    *error = "out of memory";
    return false;
  }
  if (!reader.Read(pixels.get(), w)) {
    *error = reader.error();
    return false;
  }
  SDL_Surface* s = SurfaceOver(pixels.get(), w, h);
  if (!s) {
    *error = SDL_GetError();
    return false;
  }
  // False here only means the format does not promise opacity; Make then scans the pixels.
  if (opaque) *opaque = reader.opaqueByFormat();
  buffer = std::move(pixels);
  surface = s;
  return true;
}
}  // namespace

std::shared_ptr<Texture> Texture::Make(Kind kind, int width, int height, SDL_Surface* surface,
                                       std::string name, bool knownOpaque) {
  std::shared_ptr<Texture> t(new Texture());
  t->kind_ = kind;
  t->width_ = width;
  t->height_ = height;
  t->surface_ = surface;
  t->name_ = std::move(name);
  t->dirty_ = true;
  t->id_ = static_cast<std::uint64_t>(++g_created);
  // Only static textures get their opacity worked out here; dynamic and target ones start as not
  // opaque.
  if (surface && kind == Kind::Static && knownOpaque) {
    t->opaque_ = true;
  } else if (surface && kind == Kind::Static) {
    bool opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y) {
      // The pitch is in bytes, so the row is found with char arithmetic before the cast to pixels.
      const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(surface->pixels) +
                                                               y * surface->pitch);
      for (int x = 0; x < surface->w; ++x)
        if ((row[x] >> 24) != 0xFF) {
          opaque = false;
          break;
        }
    }
    t->opaque_ = opaque;
  }
  return t;
}

// The surface is gone after this call even when the result is null, so the caller must not free
// it.
std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, std::string name) {
  surface = ToArgb(surface);
  if (!surface) return nullptr;
  return Make(Kind::Static, surface->w, surface->h, surface, std::move(name));
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const std::uint32_t* argb,
                                             std::string name) {
  if (width <= 0 || height <= 0) return nullptr;
  const size_t count = static_cast<size_t>(width) * height;
  PixelBuffer pixels = AllocatePixels(count);
  if (!pixels) return nullptr;
  // Copied, so the caller may free argb afterwards; it must hold at least width * height values.
  std::memcpy(pixels.get(), argb, count * 4);
  SDL_Surface* s = SurfaceOver(pixels.get(), width, height);
  if (!s) return nullptr;
  auto t = Make(Kind::Static, width, height, s, std::move(name));
  t->buffer_ = std::move(pixels);
  return t;
}

std::shared_ptr<Texture> Texture::FromFile(const std::string& path) {
  bool opaque = false;
  PixelBuffer pixels;
  SDL_Surface* s = nullptr;
  std::string error;
  if (!LoadPng(path, pixels, s, &opaque, &error)) {
    Log::Errorf("Picture not loaded: {} ({}). Check that the file exists and is a PNG.", path, error);
    return nullptr;
  }
  auto t = Make(Kind::Static, s->w, s->h, s, path, opaque);
  t->buffer_ = std::move(pixels);
  // Set only here, so textures made from surfaces or arrays never count as droppable: they have
  // nothing to reload from.
  t->path_ = path;
  return t;
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
  auto& cache = FileCache();
  if (auto it = cache.find(path); it != cache.end())
    if (auto t = it->second.lock()) return t;
  auto t = FromFile(path);
  if (t) cache[path] = t;
  return t;
}

// Textures still held stay valid, but the next Load of their path makes a second texture with a
// new id.
void Texture::ClearFileCache() { FileCache().clear(); }

std::shared_ptr<Texture> Texture::CreateDynamic(int width, int height, std::string name) {
  if (width <= 0 || height <= 0) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  SDL_FillRect(s, nullptr, 0);
  return Make(Kind::Dynamic, width, height, s, std::move(name));
}

std::shared_ptr<Texture> Texture::CreateTarget(int width, int height, std::string name) {
  if (width <= 0 || height <= 0) return nullptr;
  return Make(Kind::Target, width, height, nullptr, std::move(name));
}

Texture::~Texture() {
  // SDL frees a renderer's textures along with it, so the native one is destroyed only while its
  // owner still exists.
  if (native_.texture && BackendGenerationAlive(native_.owner)) SDL_DestroyTexture(native_.texture);
  if (surface_) SDL_FreeSurface(surface_);  // before the buffer it may lie over
}

void Texture::SetFilter(TextureFilter f) {
  if (filter_ == f) return;
  filter_ = f;
  dirty_ = true;
}

Color Texture::GetPixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color::Clear();
  const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(surface_->pixels) +
                                                           y * surface_->pitch);
  const std::uint32_t p = row[x];
  // For example, 0x80FF0000 gives red 1, green and blue 0, and alpha 128/255, about 0.5.
  return {((p >> 16) & 0xFF) / 255.0f, ((p >> 8) & 0xFF) / 255.0f, (p & 0xFF) / 255.0f,
          ((p >> 24) & 0xFF) / 255.0f};
}

long long Texture::createdCount() { return g_created; }

// Size, opacity and the native texture are kept; only the memory copy goes, surface before buffer.
void Texture::DropPixels() {
  if (!canDropPixels() || !surface_) return;
  SDL_FreeSurface(surface_);
  surface_ = nullptr;
  buffer_.reset();
}

bool Texture::EnsurePixels() {
  if (surface_) return true;
  if (path_.empty()) return false;
  std::string error;
  // No opacity is asked for, since it was settled at the first load. After a failure surface_ is
  // still null, so the next call tries again and logs again.
  if (!LoadPng(path_, buffer_, surface_, nullptr, &error)) {
    Log::Errorf("Picture not reloaded: {} ({}).", path_, error);
    return false;
  }
  return true;
}

pixels::PixelView Texture::pixelView() const {
  if (!surface_) return {};
  // Stride in pixels: a pitch of 1024 bytes is 256 pixels of 4 bytes.
  return {static_cast<const std::uint32_t*>(surface_->pixels), surface_->w, surface_->h, surface_->pitch / 4};
}

std::uint32_t* Texture::WritablePixels(int& stride) {
  stride = surface_ ? surface_->pitch / 4 : 0;
  return surface_ ? static_cast<std::uint32_t*>(surface_->pixels) : nullptr;
}

}  // namespace engine
