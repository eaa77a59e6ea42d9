#pragma once
// The game's icons: SVG files under Resources/icons, drawn sharp at the size they are shown.
// Pictures (gem, lamp, ...) are full colour. Glyphs (gear, toggles, close, ...) are white, made to
// sit on a coloured button body; tint them through the image's colour.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/SvgImage.h"

namespace app {

enum class Icon {
  // Pictures
  Gem,
  Lamp,  // the hint
  Hammer,
  Rocket,
  Gift,
  AdGift,       // the play screen's gift for watching an advertisement (a play sign on it)
  TimedGift,    // the play screen's gift that opens when its time is up (a clock on it)
  Shop,         // a bag
  Bonus,        // the bonus-words button: a star on a violet disc
  LevelCircle,  // the home screen's level button (its text goes on top)
  Ribbon,       // a title ribbon, 4:1; use MakeRibbon, which slices it
  Star,         // the star flight, the progress
  Lock,         // a locked theme or level
  // The lessons' pointing hand; its fingertip is at (0.45, 0.94) of the picture, from the lower left.
  Hand,
  // Glyphs
  Gear,
  SoundOn,
  SoundOff,
  MusicOn,
  MusicOff,
  VibrationOn,
  VibrationOff,
  Close,
  Back,
  Play,
  Home,
  Pause,
  Shuffle,
  Video,  // a rewarded advertisement: a play sign on a screen
};

std::span<const Icon> AllIcons();
// The file's name: "gem", "sound_on", "level_circle".
std::string_view IconName(Icon icon);
// The resource name: "icons/gem".
std::string IconResource(Icon icon);
std::optional<Icon> IconByName(std::string_view name);
bool IsGlyph(Icon icon);

// A square icon of `size` design pixels centred in its parent (anchors and pivot at the middle),
// on the UI layer, not a raycast target (the button under it takes the press). The object is
// named `name`, or the icon's name.
engine::SvgImage& MakeIcon(engine::Object& parent, Icon icon, float size, std::string name = {});
// Swaps the picture (a toggle's on and off); the next draw rasterises it.
void SetIcon(engine::SvgImage& image, Icon icon);
// The icon as a sprite of at most `pixels` on its longer side, for world sprites; null (and one
// log line) when its file is missing or broken.
engine::SpritePtr IconSprite(Icon icon, int pixels, float pixelsPerUnit = 100.0f);

}  // namespace app
