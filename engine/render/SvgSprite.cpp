#include "engine/render/SvgSprite.h"

#include <SDL.h>

#include <algorithm>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/render/ImageLibrary.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/Resources.h"

namespace engine {
namespace {

constexpr std::string_view kSvgExtensions[] = {".svg"};
// Enough for every picture of a page at its drawn size and the sizes a pop-in passes through.
constexpr size_t kRecentCount = 64;

struct SvgCache {
  std::unordered_map<std::string, std::weak_ptr<Sprite>> live;
  std::deque<SpritePtr> recent;                   // keeps recent sizes alive after their last user
  std::unordered_map<std::string, float> aspect;  // height / width of each file's picture
  std::unordered_set<std::string> failed;         // reported once; not parsed again
};

// The library that rasterises, opened at the first picture; a library that cannot be opened is
// reported once and no picture is drawn.
struct SvgLibrary {
  std::string name = ImageLibrary::kDefaultName;
  const ImageLibrary* opened = nullptr;
  bool refused = false;
};

SvgLibrary& Library() {
  static SvgLibrary library;
  return library;
}

const ImageLibrary* OpenLibrary() {
  SvgLibrary& library = Library();
  if (library.opened || library.refused) return library.opened;
  std::string error;
  library.opened = ImageLibrary::Load(library.name, &error);
  if (!library.opened) {
    library.refused = true;
    Log::Warningf("No SVG pictures: {}. The icons drawn from SVG files are left out.", error);
  }
  return library.opened;
}

SvgCache& Cache() {
  static SvgCache cache;
  return cache;
}

SDL_Surface* Rasterise(const std::string& svg, int width, int height) {
  const ImageLibrary* library = OpenLibrary();
  if (!library) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!rw) return nullptr;
  SDL_Surface* surface = library->LoadSizedSVG_RW(rw, width, height);
  SDL_RWclose(rw);
  return surface;
}

// The picture fitted inside width x height: rasterised by its width when it is at least as wide
// as the box's shape, else by its height. An unknown shape is learned from a first try by width.
SDL_Surface* RasteriseFitted(const std::string& path, const std::string& svg, int width, int height) {
  auto& aspects = Cache().aspect;
  auto known = aspects.find(path);
  if (known != aspects.end() || width == 0 || height == 0) {
    const bool byWidth = height == 0 || (width != 0 && static_cast<float>(width) * known->second <=
                                                           static_cast<float>(height));
    return byWidth ? Rasterise(svg, width, 0) : Rasterise(svg, 0, height);
  }
  SDL_Surface* surface = Rasterise(svg, width, 0);
  if (!surface || surface->w <= 0) return surface;
  aspects[path] = static_cast<float>(surface->h) / static_cast<float>(surface->w);
  if (surface->h <= height) return surface;
  SDL_FreeSurface(surface);
  return Rasterise(svg, 0, height);
}

void ReportFailure(const std::string& path, std::string_view why) {
  if (Cache().failed.insert(path).second)
    Log::Errorf("SVG picture not loaded: {} ({}). Check that the file is a well-formed SVG.", path, why);
}

}  // namespace

SpritePtr LoadSvgSprite(std::string_view name, int width, int height, float pixelsPerUnit) {
  width = std::clamp(width, 0, kMaxSvgPixels);
  height = std::clamp(height, 0, kMaxSvgPixels);
  const auto path = Resources::ResolvePath(name, kSvgExtensions);
  if (!path) {
    if (Resources::IsSafeName(name)) Resources::ReportMissing(name, kSvgExtensions);
    return nullptr;
  }
  SvgCache& cache = Cache();
  if (cache.failed.contains(*path)) return nullptr;
  if (width == 0 && height == 0) {
    Log::Errorf("SVG picture {} asked for at no size; give a width or a height in pixels.", *path);
    return nullptr;
  }
  const std::string key = *path + "@" + std::to_string(width) + "x" + std::to_string(height) + "@" +
                          std::to_string(pixelsPerUnit);
  if (auto it = cache.live.find(key); it != cache.live.end())
    if (auto sprite = it->second.lock()) return sprite;

  if (!OpenLibrary()) return nullptr;
  auto svg = FileIO::ReadAllText(*path);
  if (!svg) {
    ReportFailure(*path, svg.error());
    return nullptr;
  }
  SDL_Surface* surface = RasteriseFitted(*path, *svg, width, height);
  if (!surface) {
    ReportFailure(*path, SDL_GetError());
    return nullptr;
  }
  const std::string label = *path + "@" + std::to_string(surface->w) + "x" + std::to_string(surface->h);
  auto sprite = Sprite::Create(Texture::FromSurface(surface, label), {}, {0.5f, 0.5f}, pixelsPerUnit, {},
                               std::string(name));
  if (!sprite) {
    ReportFailure(*path, "no pixels");
    return nullptr;
  }
  if (cache.live.size() > 4 * kRecentCount)
    std::erase_if(cache.live, [](const auto& entry) { return entry.second.expired(); });
  cache.live[key] = sprite;
  cache.recent.push_back(sprite);
  if (cache.recent.size() > kRecentCount) cache.recent.pop_front();
  return sprite;
}

void UseSvgLibrary(std::string name) {
  SvgLibrary& library = Library();
  library.name = std::move(name);
  library.opened = nullptr;
  library.refused = false;
}

void ClearSvgSpriteCache() {
  SvgCache& cache = Cache();
  cache.live.clear();
  cache.recent.clear();
  cache.aspect.clear();
  cache.failed.clear();
}

}  // namespace engine
