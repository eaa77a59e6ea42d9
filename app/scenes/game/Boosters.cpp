/*
 * Builds the lamp, hammer and rocket controls and hammer mode's dark layer on the board's canvas.
 * The lamp and the hammer share one template, which makes the button, the icon, the count badge
 * and the price tag and hands them to the prop component; the rocket is put together separately,
 * with no price and no button component. The results are then stored in screen.boosters, and the
 * board gets the two buttons. The canvas and the board's controller have to be set in the screen
 * beforehand.
 */
#include "app/scenes/game/Boosters.h"

#include <string>

#include "app/prefabs/Frames.h"
#include "app/prefabs/Icons.h"
#include "app/prefabs/Rocket.h"
#include "app/scenes/game/PageKit.h"
#include "engine/render/ShapeFactory.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/MapCtrl.h"
#include "game/boosters/HammerProp.h"
#include "game/boosters/LampPropCtrl.h"
#include "game/boosters/RocketPropCtrl.h"
#include "game/swipe/DrawLine.h"

namespace app {
namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;

// Design pixels (1080 x 1920, origin bottom-left); the rocket control is placed by its own code.
constexpr Vector2 kScreenCentre{540, 960};
constexpr Vector2 kLampCentre{962, 300};  // level with the shuffle button, right of the wheel
// It is 170 above the lamp, so two buttons of diameter 120 leave 50 between them.
constexpr Vector2 kHammerCentre{962, 470};
constexpr float kButtonDiameter = 120;
constexpr float kIconSize = 76;
constexpr float kBadgeDiameter = 50;
// The distance is 44 times the root of 2, about 62, so the badge's centre lies just outside the
// button's rim at 60.
constexpr Vector2 kBadgeAt{44, 44};  // from the button's centre
constexpr float kBadgeTextSize = 30;
constexpr Color kBadgeColor{0.93f, 0.30f, 0.30f, 1};
constexpr Vector2 kPriceTagSize{96, 38};
constexpr Vector2 kPriceTagAt{0, -34};
constexpr float kPriceGemSize = 30;
constexpr float kPriceTextSize = 28;
// The gem spans -39 to -9 and the price's box -9 to 41, so they meet without overlapping; a wider
// text box needs the gem moved too.
constexpr Vector2 kPriceGemPosition{-24, 0};
constexpr Vector2 kPriceTextPosition{16, 0};
constexpr float kPriceTextWidth = 50;
constexpr Color kPriceTagColor{0.08f, 0.10f, 0.18f, 0.78f};
constexpr Color kMaskColor{0, 0, 0, 0.72f};
// With a radius of 55 the button's lower edge is at 195, which is 45 above such a banner.
constexpr Vector2 kMaskCloseCentre{540, 250};  // over a bottom banner (150)
constexpr float kMaskCloseDiameter = 110;
constexpr float kMaskCloseGlyph = kMaskCloseDiameter * 0.55f;
constexpr Vector2 kRocketMidPoint{160, 1100};  // the curves swing out over the left of the board

// The scene values: prices (the first levels are in BoosterButtons.h).
constexpr int kHintPrice = 30;
constexpr int kHammerPrice = 50;

// Turns a design position into an offset from the canvas's centre: the lamp's (962, 300) becomes
// (422, -660).
Vector2 FromCentre(Vector2 design) { return design - kScreenCentre; }

engine::Text& Caption(Object& parent, const char* name, std::string text, float size, Vector2 box) {
  return page::Label(parent, name, std::move(text), size, page::kWhite, {0, 0}, box);
}

// The count badge at the button's top right; the text's parent is the badge.
engine::Text& Badge(Object& button) {
  // The badge hangs on the button's root, while the icon and the price tag hang on its face.
  Object& badge = page::Placed(button, "Badge", kBadgeAt, {kBadgeDiameter, kBadgeDiameter});
  AddDisc(badge, kBadgeDiameter, kBadgeColor);
  return Caption(badge, "Num", "0", kBadgeTextSize, {kBadgeDiameter, kBadgeDiameter});
}

// A round booster button: body, icon, count badge and the price tag (gem and price).
template <class Prop>
Prop& BoosterButton(Object& canvas, const char* name, Icon icon, Vector2 centre, int price, int showLevel) {
  // Prop can be any component with the fields price, showLevel, numText, propImage and gem, which
  // are filled in at the end.
  ButtonBody body = MakeRoundButtonBody(canvas, BodyStyle::Neutral, kButtonDiameter, name);
  body.root.rectTransform()->SetAnchoredPosition(FromCentre(centre));
  // On the same object as the prop, because BuildBoosters later fetches the button through the
  // prop.
  body.root.AddComponent<engine::Button>();
  engine::SvgImage& picture = MakeIcon(body.face.gameObject(), icon, kIconSize, "Icon");

  Object& tag = page::Placed(body.face.gameObject(), "Price", kPriceTagAt, kPriceTagSize);
  auto& pill = tag.AddComponent<engine::Image>();
  // The radius is half the height, 19 of 38, so the ends are half circles; slicing stretches just
  // the middle to the width of 96.
  pill.sprite = engine::ShapeFactory::RoundedRect(static_cast<int>(kPriceTagSize.y / 2));
  pill.type = engine::Image::Type::Sliced;
  pill.color = kPriceTagColor;
  pill.raycastTarget = false;
  MakeIcon(tag, Icon::Gem, kPriceGemSize, "Gem").rectTransform()->SetAnchoredPosition(kPriceGemPosition);
  Caption(tag, "Text", std::to_string(price), kPriceTextSize, {kPriceTextWidth, kPriceTagSize.y})
      .rectTransform()
      ->SetAnchoredPosition(kPriceTextPosition);
  // The tag starts hidden, and the prop receives it as its gem object below.
  tag.SetActive(false);

  auto& prop = body.root.AddComponent<Prop>();
  prop.price = price;
  prop.showLevel = showLevel;
  prop.numText = &Badge(body.root);
  prop.propImage = &picture;
  prop.gem = &tag;
  return prop;
}

Object& HammerMask(Object& canvas, game::HammerProp& hammer) {
  Object& mask = Stretched(canvas, "HammerMask");
  AddFill(mask, kMaskColor);  // takes the taps that miss the lifted cells
  // The close button is a child of the mask, so the two appear and vanish together.
  ButtonBody close = MakeRoundButtonBody(mask, BodyStyle::Warning, kMaskCloseDiameter, "CloseButton");
  close.root.rectTransform()->SetAnchoredPosition(FromCentre(kMaskCloseCentre));
  MakeIcon(close.face.gameObject(), Icon::Close, kMaskCloseGlyph, "Icon");
  hammer.closeButton = &close.root.AddComponent<engine::Button>();
  hammer.blackMask = &mask;
  mask.SetActive(false);
  return mask;
}

game::RocketPropCtrl& RocketControl(Object& canvas, PlayScreen& screen) {
  ButtonBody body = MakeRoundButtonBody(canvas, BodyStyle::Neutral, kButtonDiameter, "RocketProp");
  engine::RectTransform& rt = *body.root.rectTransform();
  // Anchored to the canvas's top right corner, unlike the other two, which are placed from its
  // centre. No position is set here, since the control's own code does that.
  rt.SetAnchors({1, 1}, {1, 1});
  MakeIcon(body.face.gameObject(), Icon::Rocket, kIconSize, "Icon");
  auto& control = body.root.AddComponent<game::RocketPropCtrl>();
  control.numText = &Badge(body.root);
  control.squares = screen.board;
  control.showLevel = kRocketShowLevel;
  // Passes the building function itself, so no rocket is made at this point.
  control.rocket = &BuildRocket;
  // A marker of no size, (160, 1100) on the design screen and so (-380, 140) from the centre.
  Object& mid = page::Placed(canvas, "RocketFlyMidPos", FromCentre(kRocketMidPoint), {0, 0});
  control.rocketFlyMidPos = &mid;
  return control;
}

}  // namespace

void BuildBoosters(PlayScreen& screen) {
  Object& canvas = *screen.canvas;
  BoosterButtons& boosters = screen.boosters;
  auto& lamp = BoosterButton<game::LampPropCtrl>(canvas, "HintButton", Icon::Lamp, kLampCentre, kHintPrice,
                                                 kHintShowLevel);
  lamp.squares = screen.board;
  auto& hammer = BoosterButton<game::HammerProp>(canvas, "HammerButton", Icon::Hammer, kHammerCentre,
                                                 kHammerPrice, kHammerShowLevel);
  hammer.mapCtrl = screen.mapCtrl;
  hammer.drawLine = screen.drawLine;
  // The board holds the engine buttons, not the props, so it depends on both sitting on one
  // object.
  screen.mapCtrl->lampButton = lamp.GetComponent<engine::Button>();
  screen.mapCtrl->hammerButton = hammer.GetComponent<engine::Button>();

  boosters.rocket = &RocketControl(canvas, screen);
  boosters.rocketControl = &boosters.rocket->gameObject();
  boosters.hammerMask = &HammerMask(canvas, hammer);  // last: it covers the board and the buttons
  boosters.lamp = &lamp;
  boosters.hammer = &hammer;
  boosters.hintButton = &lamp.gameObject();
  boosters.hammerButton = &hammer.gameObject();
}

}  // namespace app
