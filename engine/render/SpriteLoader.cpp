#include "engine/render/SpriteLoader.h"

#include <string>
#include <unordered_map>

#include "engine/storage/Resources.h"

namespace engine {
namespace {
constexpr std::string_view kPictureExtensions[] = {".png", ".jpg", ".jpeg"};
}

SpritePtr LoadSprite(std::string_view name, float pixelsPerUnit) {
  static std::unordered_map<std::string, std::weak_ptr<Sprite>> cache;
  const std::string key = std::string(name) + "@" + std::to_string(pixelsPerUnit);
  if (auto it = cache.find(key); it != cache.end())
    if (auto s = it->second.lock()) return s;
  const auto path = Resources::ResolvePath(name, kPictureExtensions);
  if (!path) {
    Resources::ReportMissing(name, kPictureExtensions);
    return nullptr;
  }
  auto texture = Texture::Load(*path);
  if (!texture) return nullptr;
  auto sprite = Sprite::Create(texture, {}, {0.5f, 0.5f}, pixelsPerUnit, {}, std::string(name));
  cache[key] = sprite;
  return sprite;
}

}  // namespace engine
