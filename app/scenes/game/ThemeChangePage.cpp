/*
 * Builds the page under the level-end root and hands its pieces to one ChangeBG component, which
 * is also the return value. Full-screen layers go in first, then the title, the two framed
 * pictures with an arrow between them, the two texts and the button. Creation order is draw order,
 * so moving a block changes what covers what. BuildThemeProgress passes the returned component on
 * to the claim page.
 */
#include "app/scenes/game/ThemeChangePage.h"

#include "app/prefabs/Frames.h"
#include "app/prefabs/Icons.h"
#include "app/scenes/game/PageKit.h"
#include "engine/ui/Image.h"
#include "game/progress/ChangeBG.h"

namespace app {
namespace {

using engine::Vector2;

// Design pixels from the screen's centre.
constexpr engine::Color kShade{0.03f, 0.04f, 0.10f, 0.45f};  // over the backgrounds, so the text reads
constexpr Vector2 kRibbonPosition{0, 760};
constexpr Vector2 kRibbonSize{900, 200};
constexpr Vector2 kTitleOffset{0, 14};
constexpr float kTitleSize = 64;
constexpr const char* kTitle = "NEW THEME";
constexpr Vector2 kOldPosition{-250, 250};
constexpr Vector2 kOldSize{216, 384};
constexpr engine::Color kOldTint{0.65f, 0.65f, 0.65f, 1};  // the finished theme, stepped back
// Sits in the gap between the frames: the old one ends at -250 + 108 + 12 = -130, the new one
// starts at 230 - 144 - 12 = 74, and the arrow spans -85 to 5.
constexpr Vector2 kArrowPosition{-40, 250};
constexpr float kArrowSize = 90;
constexpr Vector2 kNewPosition{230, 250};
constexpr Vector2 kNewSize{288, 512};
constexpr float kFrame = 12;  // the white frame around each picture
constexpr Vector2 kCountryPosition{0, -110};
constexpr float kCountrySize = 48;
constexpr engine::Color kCountryColor = engine::Color::FromRgb(0xFFD36B);
constexpr Vector2 kNamePosition{0, -200};
constexpr float kNameSize = 96;
constexpr Vector2 kContinuePosition{0, -640};
constexpr Vector2 kContinueSize{560, 170};

// Returns the picture and not its card, so a tint set by the caller leaves the white frame alone.
// The card is the picture plus the frame on both sides: 216 x 384 gives 240 x 408.
engine::Image& Framed(engine::Object& page, const char* name, Vector2 position, Vector2 size) {
  engine::Object& card = MakePanelCard(page, {size.x + 2 * kFrame, size.y + 2 * kFrame}, name);
  card.rectTransform()->SetAnchoredPosition(position);
  auto& image = page::Placed(card, "Picture", {0, 0}, size).AddComponent<engine::Image>();
  image.raycastTarget = false;
  return image;
}

}  // namespace

game::ChangeBG& BuildThemeChangePage(engine::Object& endPanelRoot) {
  engine::Object& root = Stretched(endPanelRoot, "ThemeChange");
  auto& change = root.AddComponent<game::ChangeBG>();
  change.newBg = Stretched(root, "NewBackground").AddComponent<engine::Image>();
  // Made after the new background so that it lies over it and can give way to it.
  change.oldBg = Stretched(root, "OldBackground").AddComponent<engine::Image>();
  // Takes the taps meant for the level-end page under it.
  AddFill(Stretched(root, "Shade"), kShade);

  engine::Object& ribbon = page::Placed(root, "Title", kRibbonPosition, kRibbonSize);
  MakeRibbon(ribbon, kRibbonSize.x, kRibbonSize.y);
  page::Label(ribbon, "Text", kTitle, kTitleSize, page::kWhite, kTitleOffset,
              {kRibbonSize.x, kTitleSize * page::kLineBox});

  engine::Image& old = Framed(root, "OldPicture", kOldPosition, kOldSize);
  old.color = kOldTint;
  change.oldBgImage = old;
  MakeIcon(root, Icon::Play, kArrowSize).rectTransform()->SetAnchoredPosition(kArrowPosition);
  change.newBgImg = Framed(root, "NewPicture", kNewPosition, kNewSize);

  // Country and name start empty; ChangeBG holds pointers to both texts, so they must live as long
  // as it does.
  change.newThemeCountry = &page::Label(root, "Country", "", kCountrySize, kCountryColor, kCountryPosition,
                                        {kRibbonSize.x, kCountrySize * page::kLineBox});
  change.newThemeName = &page::Label(root, "Name", "", kNameSize, page::kWhite, kNamePosition,
                                     {kRibbonSize.x, kNameSize * page::kLineBox});

  engine::Button& next = page::TextButton(root, "ContinueButton", "CONTINUE", kContinuePosition,
                                          kContinueSize, BodyStyle::Primary);
  next.onClick.AddListener(&change, &game::ChangeBG::NextLevel);
  root.SetActive(false);
  return change;
}

}  // namespace app
