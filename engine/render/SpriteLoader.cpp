#include "engine/render/SpriteLoader.h"

#include <string>
#include <unordered_map>

#include "engine/render/Renderer.h"
#include "engine/storage/Resources.h"

namespace engine {
namespace {
constexpr std::string_view kPictureExtensions[] = {".png", ".jpg", ".jpeg"};

// Pictures are made for the design screen; an output at half its resolution or less shows no
// more than half their pixels, so a packaged half-size copy ("<folder>/half/<file>") is decoded
// instead when there is one: a quarter of the bytes to inflate and upload.
std::optional<std::string> HalfCopy(std::string_view name) {
  Renderer* renderer = Renderer::Current();
  if (!renderer || renderer->context().pixelScale() > 0.5f) return std::nullopt;
  const size_t slash = name.rfind('/');
  std::string half = slash == std::string_view::npos
                         ? "half/" + std::string(name)
                         : std::string(name.substr(0, slash)) + "/half" + std::string(name.substr(slash));
  return Resources::ResolvePath(half, kPictureExtensions);
}

}  // namespace

SpritePtr LoadSprite(std::string_view name, float pixelsPerUnit) {
  static std::unordered_map<std::string, std::weak_ptr<Sprite>> cache;
  const auto half = HalfCopy(name);
  const std::string key = std::string(name) + "@" + std::to_string(pixelsPerUnit) + (half ? "/half" : "");
  if (auto it = cache.find(key); it != cache.end())
    if (auto s = it->second.lock()) return s;
  const auto path = half ? half : Resources::ResolvePath(name, kPictureExtensions);
  if (!path) {
    Resources::ReportMissing(name, kPictureExtensions);
    return nullptr;
  }
  auto texture = Texture::Load(*path);
  if (!texture) return nullptr;
  // The half copy keeps the picture's size in the world: half the pixels per unit.
  auto sprite = Sprite::Create(texture, {}, {0.5f, 0.5f}, half ? pixelsPerUnit / 2 : pixelsPerUnit, {},
                               std::string(name));
  cache[key] = sprite;
  return sprite;
}

}  // namespace engine
