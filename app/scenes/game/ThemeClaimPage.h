#pragma once
// The theme claim page, the level-end page's theme-complete view: the finished theme's title,
// place and introduction, the place its picture flies to, and the claim button.
#include "engine/core/Object.h"

namespace game {
class ChangeBG;
class GetTheme;
}  // namespace game

namespace app {

// Built off, over the rest of `page`; claim opens `changeBg`. The flying picture is the
// progress view's, set by its builder.
game::GetTheme& BuildThemeClaimPage(engine::Object& page, game::ChangeBG& changeBg);

}  // namespace app
