#include "engine/render/SdlBackend.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/render/BackendGeneration.h"

namespace engine {

static_assert(sizeof(OutVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(OutVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(OutVertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

SdlBackend::~SdlBackend() { Detach(); }

void SdlBackend::Attach(SDL_Renderer* renderer) {
  renderer_ = renderer;
  generation_ = BeginBackendGeneration();
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlBackend::Detach() {
  if (!renderer_) return;
  EndBackendGeneration(generation_);
  SDL_DestroyRenderer(renderer_);  // frees every native texture made for it
  renderer_ = nullptr;
}

SDL_Texture* SdlBackend::Native(Texture& texture) {
  auto& n = texture.native();
  if (n.texture && n.owner != generation_) {
    if (BackendGenerationAlive(n.owner)) SDL_DestroyTexture(n.texture);
    n.texture = nullptr;
  }
  if (!n.texture) {
    const int access = texture.kind() == Texture::Kind::Target    ? SDL_TEXTUREACCESS_TARGET
                       : texture.kind() == Texture::Kind::Dynamic ? SDL_TEXTUREACCESS_STREAMING
                                                                  : SDL_TEXTUREACCESS_STATIC;
    if (texture.kind() == Texture::Kind::Static && !texture.EnsurePixels()) return nullptr;
    n.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, access, texture.width(), texture.height());
    if (!n.texture) {
      Log::Errorf("Texture {} ({}x{}) not made: {}", texture.name(), texture.width(), texture.height(), SDL_GetError());
      return nullptr;
    }
    n.owner = generation_;
    SDL_SetTextureBlendMode(n.texture, SDL_BLENDMODE_BLEND);
    texture.MarkDirty();
  }
  if (texture.dirty()) {
    // The software renderer filters linearly only through temporary surfaces: keep it nearest.
    const bool linear = texture.filter() == TextureFilter::Linear && !software_;
    SDL_SetTextureScaleMode(n.texture, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    if (SDL_Surface* s = texture.surface()) SDL_UpdateTexture(n.texture, nullptr, s->pixels, s->pitch);
    texture.ClearDirty();
    if (texture.canDropPixels()) texture.DropPixels();
  }
  return n.texture;
}

void SdlBackend::Clear(Color c) {
  SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
  SDL_RenderClear(renderer_);
}

void SdlBackend::FillRect(const OutRect& r, Color c) {
  SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
  const SDL_FRect fr{r.x, r.y, r.w, r.h};
  SDL_RenderFillRectF(renderer_, &fr);
}

void SdlBackend::DrawTexture(Texture& texture, const PixelRect& src, const OutRect& dst, Color tint, bool flipX,
                             bool flipY) {
  SDL_Texture* t = Native(texture);
  if (!t) return;
  SDL_SetTextureColorMod(t, Byte(tint.r), Byte(tint.g), Byte(tint.b));
  SDL_SetTextureAlphaMod(t, Byte(tint.a));
  const SDL_Rect s{src.x, src.y, src.w, src.h};
  const SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
  if (!flipX && !flipY) {
    SDL_RenderCopyF(renderer_, t, &s, &d);
    return;
  }
  const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(renderer_, t, &s, &d, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlBackend::DrawGeometry(Texture* texture, const OutVertex* vertices, int vertexCount, const int* indices,
                              int indexCount) {
  SDL_Texture* t = nullptr;
  if (texture) {
    t = Native(*texture);
    if (!t) return;
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
  }
  SDL_RenderGeometry(renderer_, t, reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount, indices, indexCount);
}

void SdlBackend::SetClip(const PixelRect* r) {
  if (!r) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const SDL_Rect c{r->x, r->y, std::max(r->w, 0), std::max(r->h, 0)};
  SDL_RenderSetClipRect(renderer_, &c);
}

bool SdlBackend::SetTarget(Texture* target) {
  SDL_Texture* t = nullptr;
  if (target) {
    if (target->kind() != Texture::Kind::Target) return false;
    t = Native(*target);
    if (!t) return false;
  }
  if (SDL_SetRenderTarget(renderer_, t) != 0) {
    Log::Errorf("Render target not set: {}", SDL_GetError());
    return false;
  }
  target_ = target;
  return true;
}

bool SdlBackend::ReadPixels(const PixelRect& rect, std::vector<std::uint32_t>& out) {
  if (rect.w <= 0 || rect.h <= 0) return false;
  out.resize(static_cast<size_t>(rect.w) * rect.h);
  const SDL_Rect r{rect.x, rect.y, rect.w, rect.h};
  return SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, out.data(), rect.w * 4) == 0;
}

bool SdlBackend::SaveScreenshot(const std::string& path) {
  std::vector<std::uint32_t> pixels;
  const PixelRect all{0, 0, outputWidth(), outputHeight()};
  if (!ReadPixels(all, pixels)) {
    Log::Errorf("Screenshot {} not taken: the frame could not be read ({}).", path, SDL_GetError());
    return false;
  }
  return SavePixelsPng(path, all.w, all.h, pixels.data());
}

bool SavePixelsPng(const std::string& path, int width, int height, const std::uint32_t* argb) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(argb), width, height, 32, width * 4,
                                                      SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    Log::Errorf("Screenshot {} not written: {}", path, SDL_GetError());
    return false;
  }
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) Log::Errorf("Screenshot {} not written: {}. Check that its folder exists and is writable.", path, IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace engine
