#include "engine/render/SdlBackend.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/BackendGeneration.h"
#include "engine/render/PixelMemory.h"
#include "engine/render/PixelWork.h"
#include "engine/render/PngFile.h"
#include "engine/render/TriangleClip.h"

namespace engine {

// DrawGeometry passes OutVertex arrays to SDL by reinterpret_cast, so a change to either layout
// must stop the build.
static_assert(sizeof(OutVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(OutVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(OutVertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {
// Adding 0.5 rounds to nearest instead of down: 0.5 gives 127.5, then 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

constexpr long long kMaxBakePixels = 1080LL * 1920;       // one picture
constexpr long long kMaxBakedPixels = 8LL * 1024 * 1024;  // all of them (32 MB)
constexpr std::uint64_t kBakeIdleFrames = 60;             // unused this long: freed
constexpr long long kBakePixelsPerFrame = 1080LL * 1920;  // made in one frame, past the first copy
constexpr long long kFrameBlendPixels = 64 * 64;          // fills this large skip SDL's blend loop

}  // namespace

size_t SdlBackend::BakeKeyHash::operator()(const BakeKey& k) const {
  size_t h = std::hash<std::uint64_t>()(k.texture) ^ std::hash<std::uint64_t>()(k.version) << 1;
  for (int v : {k.sx, k.sy, k.sw, k.sh, k.dw, k.dh, static_cast<int>(k.tint)})
    h = h * 1000003u ^ static_cast<size_t>(static_cast<unsigned>(v));
  return h;
}

SdlBackend::~SdlBackend() { Detach(); }

// Takes ownership of the renderer, which Detach destroys. The new generation number is stamped on
// textures made from here on, so Native can recognise those that belong to another renderer.
void SdlBackend::Attach(SDL_Renderer* renderer) {
  MapSdlPixelMemory();  // the renderer keeps a copy of every picture in memory of its own
  renderer_ = renderer;
  generation_ = BeginBackendGeneration();
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Order matters: bakes are destroyed while their renderer still exists, and the generation ends
// before the renderer frees its textures, so Native will not destroy them a second time. A
// repeated call returns at once.
void SdlBackend::Detach() {
  if (!renderer_) return;
  EvictBakes(true);
  EndBackendGeneration(generation_);
  SDL_DestroyRenderer(renderer_);  // frees every native texture made for it
  renderer_ = nullptr;
}

SDL_Texture* SdlBackend::Native(Texture& texture) {
  auto& n = texture.native();
  if (n.texture && n.owner != generation_) {
    // A texture whose renderer is gone was freed along with it; only one with a living owner may
    // still be destroyed.
    if (BackendGenerationAlive(n.owner)) SDL_DestroyTexture(n.texture);
    n.texture = nullptr;
  }
  if (!n.texture) {
    const int access = texture.kind() == Texture::Kind::Target    ? SDL_TEXTUREACCESS_TARGET
                       : texture.kind() == Texture::Kind::Dynamic ? SDL_TEXTUREACCESS_STREAMING
                                                                  : SDL_TEXTUREACCESS_STATIC;
    if (texture.kind() == Texture::Kind::Static && !texture.EnsurePixels()) return nullptr;
    n.texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, access, texture.width(), texture.height());
    if (!n.texture) {
      Log::Errorf("Texture {} ({}x{}) not made: {}", texture.name(), texture.width(), texture.height(),
                  SDL_GetError());
      return nullptr;
    }
    n.owner = generation_;
    SDL_SetTextureBlendMode(n.texture, SDL_BLENDMODE_BLEND);
    // Sends a newly made texture through the upload below, even if its pixels had been uploaded to
    // an earlier one.
    texture.MarkDirty();
  }
  if (texture.dirty()) {
    // The software renderer filters linearly only through temporary surfaces: keep it nearest.
    const bool linear = texture.filter() == TextureFilter::Linear && !software_;
    SDL_SetTextureScaleMode(n.texture, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    if (SDL_Surface* s = texture.surface()) SDL_UpdateTexture(n.texture, nullptr, s->pixels, s->pitch);
    texture.ClearDirty();
    // Has to follow the upload, which reads these pixels. Bake later finds no surface for such a
    // texture and lets the renderer do the scaling.
    if (texture.canDropPixels()) texture.DropPixels();
  }
  return n.texture;
}

void SdlBackend::Clear(Color c) {
  SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
  SDL_RenderClear(renderer_);
}

void SdlBackend::FillRect(const OutRect& r, Color c) {
  const std::uint8_t a = Byte(c.a);
  if (a == 0) return;
  if (a < 255 && BlendIntoFrame(r, c, a)) return;
  SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), a);
  // Opaque fills need no blending, which the software renderer does far more slowly.
  if (a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  const SDL_FRect fr{r.x, r.y, r.w, r.h};
  SDL_RenderFillRectF(renderer_, &fr);
  // Blending is the standing mode set in Attach, and translucent fills count on it.
  if (a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// A large translucent fill (a page's shade) blended straight into the memory frame, with the same
// arithmetic and the same rounding of its rectangle as SDL's software fill, which blends several
// times more slowly. What SDL has queued is drawn first, so the order stays.
SDL_Surface* SdlBackend::MemoryFrame() const {
  SDL_Surface* f = frame();
  return f && !target_ && f->format->format == SDL_PIXELFORMAT_RGB888 ? f : nullptr;
}

bool SdlBackend::BlendIntoFrame(const OutRect& r, Color c, std::uint8_t alpha) {
  SDL_Surface* f = MemoryFrame();
  if (!f) return false;
  int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
  int x1 = x0 + std::max(static_cast<int>(r.w), 1), y1 = y0 + std::max(static_cast<int>(r.h), 1);
  if (static_cast<long long>(x1 - x0) * (y1 - y0) < kFrameBlendPixels) return false;
  if (clipOn_) {
    x0 = std::max(x0, clip_.x), y0 = std::max(y0, clip_.y);
    x1 = std::min(x1, clip_.x + clip_.w), y1 = std::min(y1, clip_.y + clip_.h);
  }
  x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, f->w), y1 = std::min(y1, f->h);
  if (x0 >= x1 || y0 >= y1) return true;
  SDL_RenderFlush(renderer_);
  const std::uint32_t rgb = (static_cast<std::uint32_t>(Byte(c.r)) << 16) |
                            (static_cast<std::uint32_t>(Byte(c.g)) << 8) | Byte(c.b);
  pixels::BlendFillRgb(static_cast<std::uint32_t*>(f->pixels), f->pitch / 4, x0, y0, x1, y1, rgb, alpha);
  return true;
}

// A picture rewritten often (a blurred backdrop) stretched over the memory frame by the engine,
// opaque or faded by `a`, with SDL's own sampling and colour arithmetic: SDL's scaling, tinting
// and blending blitter is several times slower, and such a picture changes too often to keep a
// ready-scaled copy. Other opaque pictures still in memory come the same way.
bool SdlBackend::StretchIntoFrame(Texture& texture, const PixelRect& src, const OutRect& dst, std::uint8_t r,
                                  std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  SDL_Surface* f = MemoryFrame();
  if (!f || texture.kind() == Texture::Kind::Target || !texture.opaque() || !texture.surface()) return false;
  const int dx = static_cast<int>(dst.x), dy = static_cast<int>(dst.y);
  const int dw = static_cast<int>(dst.w), dh = static_cast<int>(dst.h);
  if (dst.x != static_cast<float>(dx) || dst.y != static_cast<float>(dy) || dst.w != static_cast<float>(dw) ||
      dst.h != static_cast<float>(dh) || src.x < 0 || src.y < 0 || src.x + src.w > texture.width() ||
      src.y + src.h > texture.height())
    return false;  // fractional places: SDL rounds them its own way
  // SDL samples a cut picture from its cut part: only whole pictures are copied here, but for a
  // backdrop seen through a smaller rectangle, which has no SDL drawing to keep to.
  const SDL_Rect within = clipOn_ ? clip_ : SDL_Rect{0, 0, f->w, f->h};
  const int x0 = std::max(within.x, 0), y0 = std::max(within.y, 0);
  const int x1 = std::min(within.x + within.w, f->w), y1 = std::min(within.y + within.h, f->h);
  if (texture.kind() != Texture::Kind::Dynamic && (dx < x0 || dy < y0 || dx + dw > x1 || dy + dh > y1))
    return false;
  SDL_RenderFlush(renderer_);
  const pixels::PixelView part = texture.pixelView().Part(src.x, src.y, src.w, src.h);
  pixels::StretchBlendRgb(part, static_cast<std::uint32_t*>(f->pixels), f->pitch / 4, dx, dy, dw, dh, x0, y0,
                          x1, y1, r, g, b, a);
  return true;
}

// A picture at its own size blended into the memory frame by the engine with the arithmetic of
// SDL's software copy (tint 0xRRGGBBAA; untinted and tinted copies differ there), which blends
// several times more slowly. x86 only: that is where SDL's untinted copy is known to round so.
bool SdlBackend::CopyIntoFrame(const pixels::PixelView& picture, int dx, int dy, std::uint32_t tint,
                               bool opaque) {
#if defined(__x86_64__) || defined(__i386__)
  SDL_Surface* f = MemoryFrame();
  if (!f) return false;
  int x0 = 0, y0 = 0, x1 = f->w, y1 = f->h;
  if (clipOn_) {
    x0 = std::max(x0, clip_.x), y0 = std::max(y0, clip_.y);
    x1 = std::min(x1, clip_.x + clip_.w), y1 = std::min(y1, clip_.y + clip_.h);
  }
  SDL_RenderFlush(renderer_);
  auto* rows = static_cast<std::uint32_t*>(f->pixels);
  if (opaque && tint == 0xFFFFFFFFu)  // nothing to blend: the rows as they are
    pixels::StretchModulateRgb(picture, rows, f->pitch / 4, dx, dy, picture.width, picture.height, x0, y0, x1,
                               y1, 255, 255, 255);
  else if (tint == 0xFFFFFFFFu)
    pixels::BlendPictureRgb(picture, rows, f->pitch / 4, dx, dy, x0, y0, x1, y1);
  else
    pixels::BlendPictureTintedRgb(picture, rows, f->pitch / 4, dx, dy, x0, y0, x1, y1,
                                  static_cast<std::uint8_t>(tint >> 24),
                                  static_cast<std::uint8_t>(tint >> 16), static_cast<std::uint8_t>(tint >> 8),
                                  static_cast<std::uint8_t>(tint));
  return true;
#else
  (void)picture, (void)dx, (void)dy, (void)tint, (void)opaque;
  return false;
#endif
}

void SdlBackend::EndFrame() {
  ++frame_;
  // Checking every 30 frames means a bake last drawn on frame L goes between L + 61 and L + 90.
  if (frame_ % 30 == 0) EvictBakes(false);
  Present();
}

void SdlBackend::KeepFrame() {
  ++frame_;
  if (frame_ % 30 == 0) EvictBakes(false);
  PresentKept();
}

void SdlBackend::EvictBakes(bool all) {
  const auto evict = [&](auto& bakes) {
    for (auto it = bakes.begin(); it != bakes.end();) {
      if (all || it->second.lastFrame + kBakeIdleFrames < frame_) {
        Baked& b = it->second;
        if (b.ready()) {
          bakedPixels_ -= static_cast<long long>(b.width) * b.height;
          --bakedTextures_;
        }
        if (b.texture) SDL_DestroyTexture(b.texture);
        it = bakes.erase(it);
      } else {
        ++it;
      }
    }
  };
  evict(baked_);
  evict(bakedShapes_);
}

void SdlBackend::RestoreTargetAndClip() {
  // The target is set first because changing it can change SDL's clip. SetTarget has already made
  // the native texture, so it is read directly here.
  SDL_SetRenderTarget(renderer_, target_ ? target_->native().texture : nullptr);
  SDL_RenderSetClipRect(renderer_, clipOn_ ? &clip_ : nullptr);
}

// A clear target of w x h that SDL draws `native` into as it is (no blending), for a picture made
// once; RestoreTargetAndClip() and the native's blending back after.
SDL_Texture* SdlBackend::BeginBakeTarget(SDL_Texture* native, int w, int h) {
  SDL_Texture* out = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!out) return nullptr;
  SDL_SetRenderTarget(renderer_, out);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetTextureBlendMode(native, SDL_BLENDMODE_NONE);
  return out;
}

bool SdlBackend::Bake(Texture& texture, SDL_Texture* native, const PixelRect& src, int dw, int dh,
                      std::uint32_t tint, Baked& baked) {
  baked.width = dw;
  baked.height = dh;
  baked.opaque = texture.opaque() && (tint & 0xFF) == 0xFF;
  if (texture.surface()) {
    // Pixels at hand: an area filter (smoother than the renderer's nearest sampling) with the
    // tint applied, colours weighted by alpha so edges do not darken. A memory frame takes them
    // from the engine; otherwise only SDL's copy is kept.
    pixels::ResampleArea(texture.pixelView(), src.x, src.y, src.w, src.h, dw, dh, tint, baked.pixels);
    // A slice's middle or side (one texel stretched across) repeats its first row: kept once,
    // it is read from the cache instead of memory.
    const auto first = baked.pixels.begin(), firstEnd = first + dw;
    baked.rowsRepeat = dh > 1;
    for (auto row = firstEnd; baked.rowsRepeat && row != baked.pixels.end(); row += dw)
      baked.rowsRepeat = std::equal(first, firstEnd, row);
    if (baked.rowsRepeat) baked.pixels.resize(static_cast<size_t>(dw));
    if (!MemoryFrame()) {
      if (!BakedTexture(baked)) return false;
      std::vector<std::uint32_t>().swap(baked.pixels);
    }
  } else {
    // Only the renderer has the pixels: let it scale and tint them once into a target.
    SDL_Texture* out = BeginBakeTarget(native, dw, dh);
    if (!out) return false;
    SDL_SetTextureColorMod(native, static_cast<Uint8>(tint >> 24), static_cast<Uint8>(tint >> 16),
                           static_cast<Uint8>(tint >> 8));
    SDL_SetTextureAlphaMod(native, static_cast<Uint8>(tint));
    const SDL_Rect s{src.x, src.y, src.w, src.h};
    SDL_RenderCopy(renderer_, native, &s, nullptr);
    SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
    RestoreTargetAndClip();
    SDL_SetTextureBlendMode(out, baked.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    baked.texture = out;
  }
  bakedPixels_ += static_cast<long long>(dw) * dh;
  ++bakedTextures_;
  return true;
}

SDL_Texture* SdlBackend::BakedTexture(Baked& baked) {
  if (baked.texture || baked.pixels.empty()) return baked.texture;
  baked.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                    baked.width, baked.height);
  if (!baked.texture) return nullptr;
  for (int y = 0; y < (baked.rowsRepeat ? baked.height : 1); ++y) {
    const SDL_Rect rows{0, y, baked.width, baked.rowsRepeat ? 1 : baked.height};
    SDL_UpdateTexture(baked.texture, &rows, baked.pixels.data(), baked.width * 4);
  }
  SDL_SetTextureBlendMode(baked.texture, baked.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  return baked.texture;
}

// A blended picture at its own size (dst on whole pixels), from its pixels in memory.
bool SdlBackend::BlendOwnSizeIntoFrame(Texture& texture, const PixelRect& src, const OutRect& dst,
                                       std::uint32_t tint) {
  if (texture.kind() == Texture::Kind::Target || !texture.surface() || src.x < 0 || src.y < 0 ||
      src.x + src.w > texture.width() || src.y + src.h > texture.height())
    return false;
  const pixels::PixelView part = texture.pixelView().Part(src.x, src.y, src.w, src.h);
  return CopyIntoFrame(part, static_cast<int>(dst.x), static_cast<int>(dst.y), tint, false);
}

void SdlBackend::DrawTexture(Texture& texture, const PixelRect& src, const OutRect& dst, Color tint,
                             bool flipX, bool flipY) {
  const std::uint32_t tint8 = (static_cast<std::uint32_t>(Byte(tint.r)) << 24) |
                              (static_cast<std::uint32_t>(Byte(tint.g)) << 16) |
                              (static_cast<std::uint32_t>(Byte(tint.b)) << 8) | Byte(tint.a);
  // An opaque picture at its own size, untinted (a screen's background), is copied from its
  // pixels in memory before SDL is given a copy of its own to make and fill. One from a file is
  // blended so when tinted or fading in too: SDL's copy would replace the pixels in memory
  // (they are dropped once it is made) and SDL copies several times more slowly.
  // Where SDL's copy of it lands: the place and size cut to whole pixels.
  const OutRect whole{std::trunc(dst.x), std::trunc(dst.y), std::trunc(dst.w), std::trunc(dst.h)};
  const bool ownSize = whole.w == static_cast<float>(src.w) && whole.h == static_cast<float>(src.h);
  if (software_ && !flipX && !flipY && texture.kind() == Texture::Kind::Static && ownSize &&
      tint8 == 0xFFFFFFFFu && StretchIntoFrame(texture, src, whole, 255, 255, 255, 255))
    return;
  if (software_ && !flipX && !flipY && texture.canDropPixels() && texture.opaque() && ownSize &&
      BlendOwnSizeIntoFrame(texture, src, whole, tint8))
    return;
  SDL_Texture* t = Native(texture);
  if (!t) return;
  if (software_ && !flipX && !flipY && texture.kind() != Texture::Kind::Target) {
    const int dw = static_cast<int>(std::lround(dst.w)), dh = static_cast<int>(std::lround(dst.h));
    const bool plain = dw == src.w && dh == src.h && tint8 == 0xFFFFFFFFu;
    if (!plain && dw > 0 && dh > 0 && static_cast<long long>(dw) * dh <= kMaxBakePixels) {
      Baked& e = baked_[BakeKey{texture.id(), texture.version(), src.x, src.y, src.w, src.h, dw, dh, tint8}];
      // Baked on the second frame running that draws it this way: animations never settle
      // on one key and are drawn directly.
      // A page coming to rest settles all its pictures at once: what is past a screenful of
      // copies this frame waits for the next, drawn directly meanwhile.
      if (bakeFrame_ != frame_) {
        bakeFrame_ = frame_;
        bakedThisFrame_ = 0;
      }
      const long long size = static_cast<long long>(dw) * dh;
      if (!e.ready() && !e.failed && e.lastFrame + 1 == frame_ && bakedPixels_ + size <= kMaxBakedPixels &&
          (bakedThisFrame_ == 0 || bakedThisFrame_ + size <= kBakePixelsPerFrame)) {
        e.failed = !Bake(texture, t, src, dw, dh, tint8, e);
        bakedThisFrame_ += size;
      }
      if (e.lastFrame != frame_) e.lastFrame = frame_;
      if (e.ready()) {
        const float x = std::round(dst.x), y = std::round(dst.y);
        if (!e.pixels.empty() &&
            CopyIntoFrame(e.view(), static_cast<int>(x), static_cast<int>(y), 0xFFFFFFFFu, e.opaque))
          return;
        if (SDL_Texture* baked = BakedTexture(e)) {
          const SDL_FRect d{x, y, static_cast<float>(dw), static_cast<float>(dh)};
          SDL_RenderCopyF(renderer_, baked, nullptr, &d);
          return;
        }
      }
    }
  }
  if (software_ && !flipX && !flipY && (!texture.opaque() || Byte(tint.a) < 255) && ownSize &&
      BlendOwnSizeIntoFrame(texture, src, whole, tint8))
    return;
  // Not (yet) ready-scaled: a backdrop is stretched by the engine rather than by SDL's slow path.
  if (!flipX && !flipY &&
      StretchIntoFrame(texture, src, dst, Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a)))
    return;
  SDL_SetTextureColorMod(t, Byte(tint.r), Byte(tint.g), Byte(tint.b));
  SDL_SetTextureAlphaMod(t, Byte(tint.a));
  if (texture.opaque())
    SDL_SetTextureBlendMode(t, tint8 == 0xFFFFFFFFu ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const SDL_Rect s{src.x, src.y, src.w, src.h};
  const SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
  if (!flipX && !flipY) {
    SDL_RenderCopyF(renderer_, t, &s, &d);
    return;
  }
  const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(renderer_, t, &s, &d, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlBackend::DrawGeometry(Texture* texture, const OutVertex* vertices, int vertexCount,
                              const int* indices, int indexCount) {
  SDL_Texture* t = nullptr;
  if (texture) {
    t = Native(*texture);
    if (!t) return;
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    if (texture->opaque()) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  }
  if (software_) {
    PixelRect area{0, 0, target_ ? target_->width() : outputWidth(),
                   target_ ? target_->height() : outputHeight()};
    if (clipOn_) area = {clip_.x, clip_.y, clip_.w, clip_.h};
    if (cutOn_) area = cut_;
    const int textureSize = texture ? std::max(texture->width(), texture->height()) : 0;
    if (ClipTriangles(vertices, vertexCount, indices, indexCount, area, textureSize, clipVertices_,
                      clipIndices_)) {
      if (clipIndices_.empty()) return;
      vertices = clipVertices_.data();
      vertexCount = static_cast<int>(clipVertices_.size());
      indices = clipIndices_.data();
      indexCount = static_cast<int>(clipIndices_.size());
    }
    if (texture && DrawBakedGeometry(*texture, t, vertices, vertexCount, indices, indexCount)) return;
  }
  SDL_RenderGeometry(renderer_, t, reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount, indices,
                     indexCount);
}

size_t SdlBackend::ShapeKeyHash::operator()(const ShapeKey& k) const {
  size_t h = std::hash<std::uint64_t>()(k.texture) ^ std::hash<std::uint64_t>()(k.version) << 1;
  const auto mix = [&h](const void* data, size_t bytes) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) h = (h ^ b[i]) * 1099511628211u;
  };
  mix(k.vertices.data(), k.vertices.size() * sizeof(OutVertex));
  mix(k.indices.data(), k.indices.size() * sizeof(int));
  return h;
}

bool SdlBackend::ShapeKey::operator==(const ShapeKey& o) const {
  return texture == o.texture && version == o.version && indices == o.indices &&
         vertices.size() == o.vertices.size() &&
         std::memcmp(vertices.data(), o.vertices.data(), vertices.size() * sizeof(OutVertex)) == 0;
}

// Textured triangles drawn the same way two frames running (a sliced or cut picture at rest, a
// turned one) are rasterised once by SDL into a picture of their own, with its sampling, and
// that picture is blended into the memory frame from then on; SDL's triangle filler is many
// times slower. The colours differ from blending each triangle directly by rounding only.
bool SdlBackend::DrawBakedGeometry(Texture& texture, SDL_Texture* native, const OutVertex* vertices,
                                   int vertexCount, const int* indices, int indexCount) {
  SDL_Surface* f = MemoryFrame();
  if (!f || vertexCount <= 0) return false;
  const OutRect bounds = VertexBounds(vertices, vertexCount);
  // Moved by whole pixels onto the picture's own origin, which keeps SDL's rasterising exact.
  const int x0 = static_cast<int>(std::floor(bounds.x)), y0 = static_cast<int>(std::floor(bounds.y));
  const int w = static_cast<int>(std::ceil(bounds.x + bounds.w)) - x0 + 1;
  const int h = static_cast<int>(std::ceil(bounds.y + bounds.h)) - y0 + 1;
  if (x0 < 0 || y0 < 0 || static_cast<long long>(w) * h > kMaxBakePixels) return false;
  ShapeKey key{
      texture.id(), texture.version(), {vertices, vertices + vertexCount}, {indices, indices + indexCount}};
  for (OutVertex& v : key.vertices) v.x -= static_cast<float>(x0), v.y -= static_cast<float>(y0);
  auto [it, added] = bakedShapes_.try_emplace(std::move(key));
  Baked& e = it->second;
  if (!e.ready() && !e.failed && e.lastFrame + 1 == frame_ &&
      bakedPixels_ + static_cast<long long>(w) * h <= kMaxBakedPixels)
    e.failed = !BakeShape(native, it->first, w, h, e);
  e.lastFrame = frame_;
  if (e.pixels.empty()) return false;
  return CopyIntoFrame(e.view(), x0, y0, 0xFFFFFFFFu, false);
}

bool SdlBackend::BakeShape(SDL_Texture* native, const ShapeKey& k, int w, int h, Baked& baked) {
  SDL_Texture* out = BeginBakeTarget(native, w, h);
  if (!out) return false;
  SDL_RenderGeometry(renderer_, native, reinterpret_cast<const SDL_Vertex*>(k.vertices.data()),
                     static_cast<int>(k.vertices.size()), k.indices.data(),
                     static_cast<int>(k.indices.size()));
  SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
  baked.pixels.resize(static_cast<size_t>(w) * h);
  const bool read =
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, baked.pixels.data(), w * 4) == 0;
  RestoreTargetAndClip();
  SDL_DestroyTexture(out);
  if (!read) {
    baked.pixels.clear();
    return false;
  }
  baked.width = w;
  baked.height = h;
  bakedPixels_ += static_cast<long long>(w) * h;
  ++bakedTextures_;
  return true;
}

void SdlBackend::SetClip(const PixelRect* r) {
  clipOn_ = r != nullptr;
  if (!r) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // Negative sizes become an empty rectangle. The copy is kept for BlendIntoFrame, which bypasses
  // SDL's clipping, and for restoring after a bake.
  clip_ = SDL_Rect{r->x, r->y, std::max(r->w, 0), std::max(r->h, 0)};
  SDL_RenderSetClipRect(renderer_, &clip_);
}

void SdlBackend::SetTriangleCut(const PixelRect* r) {
  cutOn_ = r != nullptr;
  if (r) cut_ = *r;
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
  // Recorded only after SDL has accepted it, so after a failure the previous target stays on
  // record. The pointer is not owned: the texture has to live until another target, or null for
  // the frame, is set.
  target_ = target;
  return true;
}

// Reads from whichever target is current, into tightly packed rows of rect.w pixels. An empty
// rectangle fails before out is touched; after a failed read, out has already been resized.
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

// The reason for a failure goes only to the log; callers just get false.
bool SavePixelsPng(const std::string& path, int width, int height, const std::uint32_t* argb) {
  std::string error;
  if (WritePng(path, width, height, argb, width, &error)) return true;
  Log::Errorf("Screenshot {} not written: {}. Check that its folder exists and is writable.", path, error);
  return false;
}

}  // namespace engine
