/*
 * Fills the root already stored in screens.pages.endPanel with a shade and, beside it, a Page
 * object that carries game::EndPanel. The helpers each make one piece under Page and write its
 * references into the panel's fields, so the panel is handed its widgets and has no need to look
 * them up by name. BuildEndPage dereferences endPanel unchecked, so BuildLaterPageRoots has to run
 * first. No click listener is added here, and the root's on or off state is left as it came.
 */
#include "app/scenes/game/EndPage.h"

#include <string>

#include "app/prefabs/Frames.h"
#include "app/prefabs/Icons.h"
#include "app/prefabs/TextFit.h"
#include "app/scenes/game/PageKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/bonus/OtherWordCtrl.h"
#include "game/levelend/EndPanel.h"
#include "services/ads/RewardedAdsButtonSelfCheck.h"

namespace app {
namespace {

using engine::Vector2;

// Design pixels from the screen's centre.
constexpr engine::Color kShade{0.05f, 0.07f, 0.16f, 0.45f};  // over the world, so the page reads
constexpr Vector2 kTitlePosition{0, 610};
constexpr Vector2 kRibbonSize{900, 200};
constexpr float kTitleSize = 68;
constexpr Vector2 kTitleTextOffset{0, 14};  // onto the ribbon's band, above its tails
constexpr const char* kTitle = "LEVEL COMPLETE";
constexpr Vector2 kCirclePosition{0, 230};
constexpr float kCircleDiameter = 400;
constexpr float kCircleCaptionSize = 44;
constexpr Vector2 kCircleCaptionPosition{0, 92};
constexpr float kCircleNumberSize = 140;
// 0.52 * 400 = 208 pixels. It follows kCircleDiameter, but kCircleNumberSize does not, so a
// resized circle needs a new number size as well.
constexpr float kCircleNumberWidth = 0.52f * kCircleDiameter;  // inside the medal's inner ring
constexpr Vector2 kCircleNumberPosition{0, -10};
constexpr float kCircleNumberLineBox = 1.2f;  // its box's height against its font size
// With the size below, the group spans y -230 to -10. That leaves 40 pixels to the circle's lower
// edge (230 - 200 = 30) and 55 to the double button's top (-370 + 85 = -285).
constexpr Vector2 kProgressPosition{0, -120};
constexpr Vector2 kProgressSize{760, 220};
constexpr Vector2 kDoublePosition{0, -370};
constexpr Vector2 kWideButtonSize{620, 170};
constexpr float kButtonTextSize = 64;
constexpr float kButtonIconSize = 84;
constexpr float kDoubleTextWidth = 200;
// The three offsets count from the face's centre. With 84-pixel icons the video spans x -242 to
// -158, the caption -90 to 110 and the gem 128 to 212, so they stay apart and inside the face's
// half width of 310.
constexpr Vector2 kDoubleVideoPosition{-200, 0};
constexpr Vector2 kDoubleTextPosition{10, 0};
constexpr Vector2 kDoubleGemPosition{170, 0};
// Spans y -665 to -495, 40 pixels under the double button's lower edge at -455. A change to
// kWideButtonSize.y eats into this gap from both sides.
constexpr Vector2 kNextPosition{0, -580};
constexpr Vector2 kHomePosition{0, -790};
constexpr float kHomeDiameter = 140;
constexpr float kHomeGlyphSize = 80;

engine::Object& TitleRibbon(engine::Object& page, game::EndPanel& panel) {
  engine::Object& title = page::Placed(page, "Title", kTitlePosition, kRibbonSize);
  MakeRibbon(title, kRibbonSize.x, kRibbonSize.y);
  // The text box is as wide as the ribbon but only 68 * 1.3 = 88.4 high; raised by 14 it covers y
  // -30.2 to 58.2 of the ribbon's -100 to 100.
  page::Label(title, "Text", kTitle, kTitleSize, page::kWhite, kTitleTextOffset,
              {kRibbonSize.x, kTitleSize * page::kLineBox});
  panel.title = title;
  return title;
}

void LevelCircle(engine::Object& page, game::EndPanel& panel) {
  engine::Object& circle =
      page::Placed(page, "LevelCircle", kCirclePosition, {kCircleDiameter, kCircleDiameter});
  // The circle gets a group of its own inside the one on Page, so it can be faded apart from the
  // rest. The panel gets no separate field for it; it is reached through levelCircle.
  circle.AddComponent<engine::CanvasGroup>();
  MakeIcon(circle, Icon::LevelCircle, kCircleDiameter);
  page::Label(circle, "Caption", "LEVEL", kCircleCaptionSize, page::kWhite, kCircleCaptionPosition,
              {kCircleDiameter, kCircleCaptionSize * page::kLineBox});
  panel.nextLevelText =
      &page::Label(circle, "Number", "1", kCircleNumberSize, page::kWhite, kCircleNumberPosition,
                   {kCircleDiameter, kCircleNumberSize * kCircleNumberLineBox});
  // The fitter sits on the text's own object and takes the same 140 the label was made with, plus
  // the 208-pixel width. Both sizes come from one constant and have to stay equal.
  auto& fit = panel.nextLevelText->gameObject().AddComponent<TextFit>();
  fit.size = kCircleNumberSize;
  fit.width = kCircleNumberWidth;
  panel.levelCircle = circle;
}

// The theme progress goes into this group (BuildThemeProgress).
void ProgressGroup(engine::Object& page, game::EndPanel& panel) {
  engine::Object& group = page::Placed(page, "Progress", kProgressPosition, kProgressSize);
  panel.progressCanvasGroup = group.AddComponent<engine::CanvasGroup>();
}

// A button body at `position` whose lip takes the press; its content goes on the face.
engine::Object& WideButton(engine::Object& page, BodyStyle style, const char* name, Vector2 position,
                           engine::Ref<engine::Button>& field) {
  // The button is stored through `field` before the face is returned, which is what lets
  // DoubleButton dereference panel.getDoubleGemButton at its end. The transition stays at the
  // Button's default here, whereas page::TextButton sets Scale.
  ButtonBody body = MakeButtonBody(page, style, kWideButtonSize, name);
  body.root.rectTransform()->SetAnchoredPosition(position);
  field = body.root.AddComponent<engine::Button>();
  return body.face.gameObject();
}

void DoubleButton(engine::Object& page, game::EndPanel& panel) {
  engine::Object& face =
      WideButton(page, BodyStyle::Secondary, "DoubleButton", kDoublePosition, panel.getDoubleGemButton);
  MakeIcon(face, Icon::Video, kButtonIconSize).rectTransform()->SetAnchoredPosition(kDoubleVideoPosition);
  page::Label(face, "Caption", "x2", kButtonTextSize, ColorsOf(BodyStyle::Secondary).ink, kDoubleTextPosition,
              {kDoubleTextWidth, kButtonTextSize * page::kLineBox});
  MakeIcon(face, Icon::Gem, kButtonIconSize).rectTransform()->SetAnchoredPosition(kDoubleGemPosition);
  // Has to come after WideButton: it needs the Button in the field and the body's "Face" child,
  // and it replaces the transition with a colour tint.
  page::MarkRewardedReadiness<services::RewardedAdsButtonSelfCheck>(*panel.getDoubleGemButton);
}

void NextLevelButton(engine::Object& page, game::EndPanel& panel) {
  engine::Object& face =
      WideButton(page, BodyStyle::Primary, "NextLevelButton", kNextPosition, panel.nextLevelButton);
  // The caption's box is the full 620 x 170 face, since it shares the face with no icon. "LEVEL 2"
  // is only the starting text; the panel keeps the reference to change it.
  panel.nextLevelButtonText = &page::Label(face, "Caption", "LEVEL 2", kButtonTextSize,
                                           ColorsOf(BodyStyle::Primary).ink, {0, 0}, kWideButtonSize);
}

void HomeButton(engine::Object& page, game::EndPanel& panel) {
  ButtonBody body = MakeRoundButtonBody(page, BodyStyle::Neutral, kHomeDiameter, "HomeButton");
  body.root.rectTransform()->SetAnchoredPosition(kHomePosition);
  engine::SvgImage& glyph = MakeIcon(body.face.gameObject(), Icon::Home, kHomeGlyphSize);
  glyph.color = ColorsOf(BodyStyle::Neutral).ink;
  panel.homeButton = body.root.AddComponent<engine::Button>();
}

}  // namespace

void BuildEndPage(GameScreens& screens) {
  engine::Object& root = *screens.pages.endPanel;
  // Shade is a sibling of Page, not its child, so the CanvasGroup on Page does not act on it:
  // fading the page's content leaves the shade's alpha as it is.
  AddFill(Stretched(root, "Shade"), kShade);  // also takes the taps meant for the world under the page
  engine::Object& page = Stretched(root, "Page");
  page.AddComponent<engine::CanvasGroup>();
  auto& panel = page.AddComponent<game::EndPanel>();
  // The value is taken at this moment, so the bonus words have to be built before this page; a
  // ctrl set later would not reach the panel.
  panel.otherWordCtrl = screens.bonus.ctrl;
  TitleRibbon(page, panel);
  LevelCircle(page, panel);
  ProgressGroup(page, panel);
  DoubleButton(page, panel);
  NextLevelButton(page, panel);
  HomeButton(page, panel);
}

}  // namespace app
