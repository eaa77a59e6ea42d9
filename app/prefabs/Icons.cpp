/*
 * Ties each icon to its file name and glyph flag through one table, kIcons, which the lookups scan
 * from the top. IconResource turns the name into a resource path; MakeIcon and SetIcon store that
 * path in an SvgImage, while IconSprite loads a sprite from it directly.
 */
#include "app/prefabs/Icons.h"

#include <array>

#include "engine/render/SvgSprite.h"

namespace app {
namespace {

struct IconFile {
  Icon icon;
  std::string_view name;
  bool glyph;
};

// Each enumerator needs its own row: without one, FileOf would answer with the gem's, and of two
// rows for one icon the first wins. The order here is also the order AllIcons gives.
constexpr std::array kIcons = {
    IconFile{Icon::Gem, "gem", false},
    IconFile{Icon::Lamp, "lamp", false},
    IconFile{Icon::Hammer, "hammer", false},
    IconFile{Icon::Rocket, "rocket", false},
    IconFile{Icon::Gift, "gift", false},
    IconFile{Icon::AdGift, "ad_gift", false},
    IconFile{Icon::TimedGift, "timed_gift", false},
    IconFile{Icon::Shop, "shop", false},
    IconFile{Icon::Bonus, "bonus", false},
    IconFile{Icon::LevelCircle, "level_circle", false},
    IconFile{Icon::Ribbon, "ribbon", false},
    IconFile{Icon::Star, "star", false},
    IconFile{Icon::Lock, "lock", false},
    IconFile{Icon::Hand, "hand", false},
    IconFile{Icon::Gear, "gear", true},
    IconFile{Icon::SoundOn, "sound_on", true},
    IconFile{Icon::SoundOff, "sound_off", true},
    IconFile{Icon::MusicOn, "music_on", true},
    IconFile{Icon::MusicOff, "music_off", true},
    IconFile{Icon::VibrationOn, "vibration_on", true},
    IconFile{Icon::VibrationOff, "vibration_off", true},
    IconFile{Icon::Close, "close", true},
    IconFile{Icon::Back, "back", true},
    IconFile{Icon::Play, "play", true},
    IconFile{Icon::Home, "home", true},
    IconFile{Icon::Pause, "pause", true},
    IconFile{Icon::Shuffle, "shuffle", true},
    IconFile{Icon::Video, "video", true},
};

// Built at compile time into static storage, so the span AllIcons returns stays valid for the
// whole run.
constexpr auto kAll = [] {
  std::array<Icon, kIcons.size()> all{};
  for (size_t i = 0; i < kIcons.size(); ++i) all[i] = kIcons[i].icon;
  return all;
}();

const IconFile& FileOf(Icon icon) {
  for (const IconFile& f : kIcons)
    if (f.icon == icon) return f;
  return kIcons[0];  // unreachable: every enumerator is listed
}

}  // namespace

std::span<const Icon> AllIcons() { return kAll; }

std::string_view IconName(Icon icon) { return FileOf(icon).name; }

std::string IconResource(Icon icon) { return "icons/" + std::string(IconName(icon)); }

// The match is exact and takes the name without its folder: "gear" finds Icon::Gear, "icons/gear"
// finds nothing.
std::optional<Icon> IconByName(std::string_view name) {
  for (const IconFile& f : kIcons)
    if (f.name == name) return f.icon;
  return std::nullopt;
}

bool IsGlyph(Icon icon) { return FileOf(icon).glyph; }

engine::SvgImage& MakeIcon(engine::Object& parent, Icon icon, float size, std::string name) {
  engine::Object& o =
      engine::Object::CreateUI(name.empty() ? std::string(IconName(icon)) : std::move(name), &parent);
  o.SetLayer(engine::Layers::UI);
  engine::RectTransform& rt = *o.rectTransform();
  rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt.SetPivot({0.5f, 0.5f});
  rt.SetSizeDelta({size, size});
  auto& image = o.AddComponent<engine::SvgImage>();
  image.svg = IconResource(icon);
  // A picture that is not square is fitted inside the square: a 4:1 one at size 100 is drawn 100 x
  // 25.
  image.preserveAspect = true;
  image.raycastTarget = false;
  return image;
}

// Only the resource path changes; size, tint and raycast setting stay as they were.
void SetIcon(engine::SvgImage& image, Icon icon) { image.svg = IconResource(icon); }

engine::SpritePtr IconSprite(Icon icon, int pixels, float pixelsPerUnit) {
  return engine::LoadSvgSprite(IconResource(icon), pixels, pixels, pixelsPerUnit);
}

}  // namespace app
