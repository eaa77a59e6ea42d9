#include "app/scenes/game/ThemeClaimPage.h"

#include "app/prefabs/Frames.h"
#include "app/scenes/game/PageKit.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/progress/ChangeBG.h"
#include "game/progress/GetTheme.h"

namespace app {
namespace {

using engine::Vector2;

// Design pixels from the screen's centre.
constexpr engine::Color kDim{0.05f, 0.07f, 0.16f, 1};  // hides the level-end page (its title)
// Low enough that the ribbon clears the gem counter when a bottom banner moves the page up.
constexpr Vector2 kRibbonPosition{0, 680};
constexpr Vector2 kRibbonSize{940, 200};
constexpr Vector2 kTitleOffset{0, 14};
constexpr float kTitleSize = 60;
constexpr float kTitleInset = 120;  // the title's box is this much narrower than the ribbon
constexpr Vector2 kPlacePosition{0, 525};
constexpr float kPlaceSize = 46;
constexpr engine::Color kPlaceColor = engine::Color::FromRgb(0xFFD36B);
constexpr Vector2 kPictureTarget{0, 60};   // where the picture lands, 4.5 times its resting size
constexpr Vector2 kPictureMid{560, -150};  // the curve's pull, out to the right
constexpr Vector2 kIntroPosition{0, -460};
constexpr Vector2 kIntroSize{880, 200};
constexpr float kIntroTextSize = 40;
constexpr Vector2 kClaimPosition{0, -730};
constexpr Vector2 kClaimSize{560, 170};

}  // namespace

game::GetTheme& BuildThemeClaimPage(engine::Object& page, game::ChangeBG& changeBg) {
  engine::Object& root = Stretched(page, "ThemeClaim");
  root.AddComponent<engine::CanvasGroup>();
  auto& claim = root.AddComponent<game::GetTheme>();
  claim.changeBg = &changeBg;
  // Takes the taps meant for the level-end page under it.
  AddFill(Stretched(root, "Dim"), kDim);

  engine::Object& ribbon = page::Placed(root, "Title", kRibbonPosition, kRibbonSize);
  MakeRibbon(ribbon, kRibbonSize.x, kRibbonSize.y);
  claim.themeNameText = &page::Label(ribbon, "Text", "", kTitleSize, page::kWhite, kTitleOffset,
                                     {kRibbonSize.x - kTitleInset, kTitleSize * page::kLineBox});
  claim.placeText = &page::Label(root, "Place", "", kPlaceSize, kPlaceColor, kPlacePosition,
                                 {kRibbonSize.x, kPlaceSize * page::kLineBox});
  claim.themeImageTargetPos = page::Placed(root, "PictureTarget", kPictureTarget, {0, 0});
  claim.themeImageMidPos = page::Placed(root, "PictureMid", kPictureMid, {0, 0});

  engine::Text& intro =
      page::Label(root, "Introduction", "", kIntroTextSize, page::kWhite, kIntroPosition, kIntroSize);
  intro.bold = false;
  intro.horizontalOverflow = engine::HorizontalWrapMode::Wrap;
  claim.introduceText = intro;

  claim.claimButton =
      page::TextButton(root, "ClaimButton", "CLAIM", kClaimPosition, kClaimSize, BodyStyle::Primary);
  root.SetActive(false);
  return claim;
}

}  // namespace app
