/*
 * Puts a round button on the left bar, with game::ADGift on the same object as its Button, and
 * hangs a small time tag under it. The tag is an ordinary page::TextButton made inert, and its
 * caption becomes the component's time text. Without a left bar nothing is built.
 */
#include "app/scenes/game/GiftButtons.h"

#include "app/scenes/game/PageKit.h"
#include "game/gift/ADGift.h"

namespace app {
namespace {

using engine::Vector2;

// Design pixels from the left bar's centre; the button stays in the column left of the board
// (x 0 to 160).
constexpr Vector2 kADGiftPosition{-45, 430};
constexpr float kADGiftDiameter = 120;
constexpr float kGiftIconSize = 84;
// From the button's centre: the tag spans y -103 to -53, so it overlaps the button's lower edge at
// -60 by 7 pixels.
constexpr Vector2 kTimeTagPosition{0, -78};
constexpr Vector2 kTimeTagSize{130, 50};
constexpr float kTimeTextSize = 34;

}  // namespace

void BuildGiftButtons(GameScreens& screens) {
  if (!screens.pages.leftBar) return;
  ButtonBody body =
      MakeRoundButtonBody(*screens.pages.leftBar, BodyStyle::Neutral, kADGiftDiameter, "ADGiftButton");
  body.root.rectTransform()->SetAnchoredPosition(kADGiftPosition);
  MakeIcon(body.face.gameObject(), Icon::AdGift, kGiftIconSize);
  auto& button = body.root.AddComponent<engine::Button>();
  auto& gift = body.root.AddComponent<game::ADGift>();
  gift._button = button;
  engine::Button& tag =
      page::TextButton(body.root, "TimeTag", "00:45", kTimeTagPosition, kTimeTagSize, BodyStyle::Warning);
  tag.interactable = false;
  engine::Object& caption = *page::FaceOf(tag).FindChild("Caption");
  engine::Text& text = *caption.GetComponent<engine::Text>();
  // TextButton sized the caption at 0.36 of the tag's height, 18 pixels for 50, so it is set again
  // here, after the tag is made.
  text.fontSize = kTimeTextSize;
  gift.timeText = text;
}

}  // namespace app
