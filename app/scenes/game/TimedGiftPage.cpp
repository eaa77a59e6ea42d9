/*
 * Builds two separate things: a round button with a count badge and a time tag on the right bar,
 * and a full-screen page with a card of rewards, a countdown and two claim buttons. Each gets its
 * own game component, added after the widgets it is given. The page also takes the line drawer and
 * the lamp control from the play screen, so those have to be set before this runs. The builders
 * hold no state; what they make lives in the object tree, and the button's object is recorded in
 * the screens.
 */
#include "app/scenes/game/TimedGiftPage.h"

#include "app/prefabs/Frames.h"
#include "app/prefabs/Icons.h"
#include "app/scenes/game/PageKit.h"
#include "app/scenes/game/PagesBackdrop.h"
#include "game/boosters/LampPropCtrl.h"
#include "game/gift/TimingGiftButton.h"
#include "game/gift/TimingGiftPage.h"
#include "game/swipe/DrawLine.h"
#include "game/ui/MaskShowFade.h"
#include "services/ads/RewardReady.h"

namespace app {
namespace {

using engine::Vector2;

// The page, design pixels from the screen's centre.
constexpr Vector2 kCardSize{900, 1080};
// The ribbon straddles the card's top edge: the card ends at 540 and the ribbon at 500 + 85 = 585,
// so 45 pixels stick out.
constexpr Vector2 kRibbonPosition{0, 500};
constexpr Vector2 kRibbonSize{640, 170};
constexpr Vector2 kTitleOffset{0, 12};
constexpr float kTitleSize = 62;
constexpr const char* kTitle = "TIMED GIFT";
constexpr Vector2 kCloseFromTopRight{-64, -64};
constexpr float kCloseDiameter = 96;
constexpr Vector2 kGiftPosition{0, 230};
constexpr float kGiftSize = 280;
// Near the gift icon's upper right corner, which is at (140, 370) from the card's centre.
constexpr Vector2 kCountPosition{120, 340};
constexpr float kCountDiameter = 92;
constexpr float kCountSize = 46;
constexpr Vector2 kRewardsPosition{0, -20};
// Distance between the two slots' centres, at -150 and 150. A slot is 110 * 2.4 = 264 wide, which
// leaves 36 pixels between them; a wider slot needs a wider gap.
constexpr float kRewardGap = 300;
constexpr float kRewardIconSize = 110;
constexpr float kRewardTextSize = 52;
constexpr Vector2 kRewardTextOffset{110, 0};
constexpr float kRewardSlotWidth = kRewardIconSize * 2.4f;  // the icon and its count side by side
constexpr float kRewardTextWidth = kRewardIconSize * 1.4f;
constexpr float kRewardTextGap = 20;  // between the icon and its count
constexpr float kLineHeight = 1.4f;   // a one-line text's box against its font size
constexpr float kTitleLineHeight = 1.3f;
constexpr float kHintAlpha = 0.6f;
constexpr Vector2 kHintPosition{-260, -140};
constexpr float kHintSize = 34;
constexpr Vector2 kCountdownPosition{0, -330};
constexpr Vector2 kCountdownSize{440, 220};
constexpr Vector2 kOpensInOffset{0, 70};
constexpr float kOpensInSize = 38;
constexpr Vector2 kClockOffset{0, -30};
constexpr Vector2 kClockSize{400, 130};
constexpr float kClockTextSize = 76;
constexpr Vector2 kClaimSize{350, 150};
constexpr float kClaimGap = 200;
constexpr float kVideoIconSize = 64;
constexpr Vector2 kVideoIconOffset{-90, 0};
constexpr Vector2 kDoubleCaptionOffset{40, 0};
// What one gift holds. The same two constants fill the "x1" and "x30" labels and the component's
// reward fields, so the card and the component stay in step when they change here.
constexpr int kHints = 1;
constexpr int kGems = 30;

// The button, design pixels from the right bar's centre (level with the advertisement gift), in
// the column right of the board (x 920 to 1080).
constexpr Vector2 kButtonPosition{45, 430};
constexpr float kButtonDiameter = 120;
constexpr float kButtonIconSize = 84;
// From the button's centre. The badge reaches 44 + 26 = 70, so it overhangs the button's 60 pixel
// radius by 10.
constexpr Vector2 kBadgePosition{44, 44};
constexpr float kBadgeDiameter = 52;
constexpr float kBadgeTextSize = 30;
// The tag's top edge is at -78 + 25 = -53, so it overlaps the bottom of the button by 7 pixels and
// reads as hanging from it.
constexpr Vector2 kTimeTagPosition{0, -78};
constexpr Vector2 kTimeTagSize{130, 50};
constexpr float kTimeTextSize = 34;

// One icon with its count, centred on `x` in the row. With the present sizes the icon's centre is
// 55 left of the slot's centre and the label's is 55 + 20 = 75 right of it.
void Reward(engine::Object& row, const char* name, Icon icon, int count, float x) {
  engine::Object& slot = page::Placed(row, name, {x, 0}, {kRewardSlotWidth, kRewardIconSize});
  MakeIcon(slot, icon, kRewardIconSize).rectTransform()->SetAnchoredPosition({-kRewardTextOffset.x / 2, 0});
  page::Label(slot, "Count", "x" + std::to_string(count), kRewardTextSize, page::kInk,
              {kRewardTextOffset.x / 2 + kRewardTextGap, 0}, {kRewardTextWidth, kRewardIconSize});
}

void BuildPage(GameScreens& screens) {
  // The outer object carries the component and the backdrop, while everything else goes under
  // "Root". That lets the content be hidden without switching off the component itself.
  engine::Object& object = Stretched(*screens.pagesCanvas, "TimingGiftPage");
  engine::Image& backdrop = BuildBackdrop(object);
  engine::Object& root = Stretched(object, "Root");
  engine::Object& card = MakePanelCard(root, kCardSize);

  engine::Object& ribbon = page::Placed(card, "Title", kRibbonPosition, kRibbonSize);
  MakeRibbon(ribbon, kRibbonSize.x, kRibbonSize.y);
  page::Label(ribbon, "Caption", kTitle, kTitleSize, page::kWhite, kTitleOffset,
              {kRibbonSize.x, kTitleSize * kTitleLineHeight});
  engine::Button& close = page::RoundButton(card, "CloseButton", Icon::Close, kCloseFromTopRight,
                                            kCloseDiameter, BodyStyle::Warning, {1, 1});

  MakeIcon(card, Icon::Gift, kGiftSize).rectTransform()->SetAnchoredPosition(kGiftPosition);
  ButtonBody badge = MakeRoundButtonBody(card, BodyStyle::Warning, kCountDiameter, "GiftCount");
  badge.root.rectTransform()->SetAnchoredPosition(kCountPosition);
  engine::Text& count = page::Label(badge.face.gameObject(), "Count", "0", kCountSize, page::kWhite, {0, 0},
                                    {kCountDiameter, kCountDiameter});

  engine::Object& rewards = page::Placed(card, "Rewards", kRewardsPosition, {kCardSize.x, kRewardIconSize});
  Reward(rewards, "Hints", Icon::Lamp, kHints, -kRewardGap / 2);
  Reward(rewards, "Gems", Icon::Gem, kGems, kRewardGap / 2);
  // The alpha is set through the text that Label returns, so the caption keeps the ink colour and
  // is merely fainter.
  page::Label(card, "Each", "in every gift", kHintSize, page::kInk, {0, kHintPosition.y},
              {kCardSize.x, kHintSize * kLineHeight})
      .color.a = kHintAlpha;

  // The caption and the clock share one parent, so the component can treat the whole countdown as
  // a single node.
  engine::Object& countdown = page::Placed(card, "Countdown", kCountdownPosition, kCountdownSize);
  page::Label(countdown, "OpensIn", "OPENS IN", kOpensInSize, page::kInk, kOpensInOffset,
              {kCountdownSize.x, kOpensInSize * kLineHeight});
  ButtonBody clock = MakeButtonBody(countdown, BodyStyle::Neutral, kClockSize, "Clock");
  clock.root.rectTransform()->SetAnchoredPosition(kClockOffset);
  engine::Text& time =
      page::Label(clock.face.gameObject(), "Time", "10:00", kClockTextSize, page::kInk, {0, 0}, kClockSize);

  // Both claim buttons are level with the clock: -330 - 30 = -360. They span -375 to -25 and 25 to
  // 375, across the clock's -200 to 200, so they and the countdown cannot be shown together
  // without overlapping.
  engine::Button& claim =
      page::TextButton(card, "ClaimButton", "CLAIM", {-kClaimGap, kCountdownPosition.y + kClockOffset.y},
                       kClaimSize, BodyStyle::Primary);
  engine::Button& twice =
      page::TextButton(card, "DoubleButton", "x2", {kClaimGap, kCountdownPosition.y + kClockOffset.y},
                       kClaimSize, BodyStyle::Secondary);
  // The caption moves right to make room for the video icon, which covers -122 to -58 on the
  // button's face.
  page::CaptionOf(twice).rectTransform()->SetAnchoredPosition(kDoubleCaptionOffset);
  MakeIcon(page::FaceOf(twice), Icon::Video, kVideoIconSize)
      .rectTransform()
      ->SetAnchoredPosition(kVideoIconOffset);
  page::MarkRewardedReadiness<services::RewardReady>(twice);

  auto& gift = object.AddComponent<game::TimingGiftPage>();
  gift.root = root;
  // The fade is looked up on the backdrop's own object, so this relies on BuildBackdrop putting it
  // there and not on a child.
  gift.maskShowFade = backdrop.gameObject().GetComponent<game::MaskShowFade>();
  gift.timeTextRootNode = countdown;
  gift.timeText = time;
  gift.giftNumText = count;
  gift.claimRewardsButton = claim;
  gift.adClaimRewardsDoubleButton = twice;
  gift.closeButton = close;
  gift.hintNum = kHints;
  gift.moneyNum = kGems;
  gift._drawLine = screens.play.drawLine;
  gift._lampPropCtrl = screens.play.boosters.lamp;
}

void BuildButton(GameScreens& screens) {
  // Without a right bar no button is made and timedGiftButton keeps its earlier value; the page is
  // still built.
  if (!screens.pages.rightBar) return;
  ButtonBody body =
      MakeRoundButtonBody(*screens.pages.rightBar, BodyStyle::Neutral, kButtonDiameter, "TimingGiftButton");
  body.root.rectTransform()->SetAnchoredPosition(kButtonPosition);
  // Recorded so that code holding the screens can reach the button's object.
  screens.pages.timedGiftButton = &body.root;
  MakeIcon(body.face.gameObject(), Icon::TimedGift, kButtonIconSize);
  auto& button = body.root.AddComponent<engine::Button>();
  button.transition = engine::Button::Transition::Scale;
  ButtonBody badge = MakeRoundButtonBody(body.root, BodyStyle::Warning, kBadgeDiameter, "Count");
  badge.root.rectTransform()->SetAnchoredPosition(kBadgePosition);
  engine::Text& count = page::Label(badge.face.gameObject(), "Count", "0", kBadgeTextSize, page::kWhite,
                                    {0, 0}, {kBadgeDiameter, kBadgeDiameter});
  // A text button used for its plate and caption. It is made non-interactable so that it does not
  // act as a second button, and its caption is then set to the tag's own font size.
  engine::Button& tag =
      page::TextButton(body.root, "TimeTag", "", kTimeTagPosition, kTimeTagSize, BodyStyle::Secondary);
  tag.interactable = false;
  engine::Text& time = page::CaptionOf(tag);
  time.fontSize = kTimeTextSize;

  auto& gift = body.root.AddComponent<game::TimingGiftButton>();
  gift.button = button;
  gift.giftNumText = count;
  gift.timeText = time;
  // The whole tag is handed over besides its text, so the plate can be hidden along with the time.
  gift.timeTag = tag.gameObject();
}

}  // namespace

// The order of the two calls is free, since neither reads what the other stores. The pages canvas
// must exist, as the page is built on it without a check.
void BuildTimedGiftPage(GameScreens& screens) {
  BuildButton(screens);
  BuildPage(screens);
}

}  // namespace app
