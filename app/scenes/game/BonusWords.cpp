/*
 * Builds the bonus-words button and its page, then ties them to the strip's flight. One controller
 * sits on the button and also drives the page's word list, bar, count, reward and two buttons,
 * while the page's own component holds the backdrop, the card and the close button. The two know
 * each other through links set at the end of the page's part. The left bar, the page's root and
 * the strip have to exist beforehand, because they are used without a check.
 */
#include "app/scenes/game/BonusWords.h"
#include "app/scenes/game/GameScreens.h"

#include "app/prefabs/DisabledLook.h"
#include "app/prefabs/Frames.h"
#include "app/prefabs/Icons.h"
#include "app/scenes/game/PageKit.h"
#include "app/scenes/game/PagesBackdrop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/bonus/OtherWordCtrl.h"
#include "game/bonus/OtherWordsPanel.h"
#include "game/words/ShowWord.h"

namespace app {
namespace {

using engine::Vector2;

// Design pixels. The button sits at the bottom of the left bar, level with the wheel.
constexpr Vector2 kButtonFromBottomLeft{90, 470};
constexpr float kButtonSize = 130;
constexpr Vector2 kButtonBarSize{120, 18};
// From the button's centre: the button ends 65 below it and the bar spans 69 to 87 below, so a gap
// of 4 is left between them.
constexpr float kButtonBarY = -78;
constexpr float kButtonCountSize = 26;
// The bubble rests hidden on the button; it rises to 180..220 above it.
constexpr Vector2 kBubbleSize{360, 110};
constexpr float kBubbleTextSize = 60;
// The curve's control point: above the strip, towards the button's side.
constexpr Vector2 kMinPosFromCentre{-320, 200};
// The page's card: above the bonus-words button, which the page raises over its backdrop at the
// button's own place (its top at 535), with or without a banner moving the card.
constexpr Vector2 kCardPosition{0, 130};
// Centred at 960 + 130 = 1090, the card ends at 1090 - 450 = 640, which is 105 above the button's
// top at 535.
constexpr Vector2 kCardSize{880, 900};
// The Y values from here on are from the card's centre, so its edges are at 450 and -450: the
// title takes 395 to 305, the words 270 to -50, and the buttons end at -410.
constexpr float kTitleY = 350;
constexpr float kTitleSize = 64;
constexpr float kTitleHeight = 90;
constexpr float kWordsY = 110;
constexpr Vector2 kWordsSize{780, 320};
constexpr float kWordsTextSize = 50;
constexpr float kBarY = -110;
constexpr Vector2 kBarSize{620, 44};
constexpr float kCountY = -170;
constexpr float kCountSize = 44;
constexpr Vector2 kCountBox{400, 60};
constexpr Vector2 kRewardPos{0, -235};
constexpr Vector2 kRewardSize{300, 80};
constexpr float kRewardIconSize = 70;
// The gem spans -85 to -15 and the number's box -10 to 110, which leaves 5 between them.
constexpr float kRewardIconX = -50;
constexpr float kRewardTextSize = 54;
constexpr float kRewardTextX = 50;
constexpr Vector2 kRewardTextBox{120, 80};
constexpr Vector2 kButtonsSize{330, 130};
constexpr float kButtonsY = -345;
// Between the buttons' centres, so they stand at -185 and 185; at 330 wide they leave a gap of 40.
constexpr float kButtonsApart = 370;
// The double button's video sign and caption, as one group centred on the button.
constexpr float kAdIconSize = 64;
constexpr float kAdIconX = -42;
constexpr float kAdCaptionX = 38;
constexpr float kCloseFromTopRight = -40;
constexpr float kCloseDiameter = 100;
constexpr engine::Color kFillColor{0.98f, 0.76f, 0.2f, 1};

// The flight receives this function instead of a finished object, so no container exists until it
// is called; a call makes a fresh one under the given parent.
engine::Object& FlyingContainer(engine::Object* parent) {
  engine::Object& box = engine::Object::CreateUI("OtherWordParent", parent);
  box.SetLayer(engine::Layers::UI);
  return box;
}

}  // namespace

void BuildBonusWords(GameScreens& screens) {
  Pages& pages = screens.pages;
  // The button.
  engine::Object& button = page::Placed(*pages.leftBar, "OtherWordButton", kButtonFromBottomLeft,
                                        {kButtonSize, kButtonSize}, {0.5f, 0});
  auto& body = button.AddComponent<engine::Image>();
  // Alpha 0 makes the body itself invisible; what shows is the icon laid over it.
  body.color = {1, 1, 1, 0};
  button.AddComponent<engine::Button>();
  MakeIcon(button, Icon::Bonus, kButtonSize);
  engine::Object& ring = page::Placed(button, "Progress", {0, kButtonBarY}, kButtonBarSize);
  ProgressBar bar = MakeProgressBar(ring, kButtonBarSize, kFillColor);
  auto& ctrl = button.AddComponent<game::OtherWordCtrl>();
  ctrl.progressImage = bar.fill;

  engine::Object& bubble =
      page::Placed(button, "BubbleTip", {0, game::OtherWordCtrl::kBubbleDownY}, kBubbleSize);
  MakePanelCard(bubble, kBubbleSize);
  ctrl.bubbleTipText = page::Label(bubble, "Text", "", kBubbleTextSize, page::kInk, {0, 0}, kBubbleSize);
  // Scale zero keeps the bubble out of sight until it is scaled up.
  bubble.transform().SetLocalScale({0, 0, 0});
  ctrl.bubbleTip = &bubble;

  // The page.
  engine::Object& root = *pages.otherWordsPanel;
  auto& panel = root.AddComponent<game::OtherWordsPanel>();
  // Made before the card, so that the card is the later sibling and draws over the backdrop.
  panel.mask = BuildBackdrop(root);
  page::Card card = page::MakeCard(root, "Bg", kCardPosition, kCardSize);
  panel.bg = card.group;
  page::Label(card.object, "Title", "Bonus Words", kTitleSize, page::kInk, {0, kTitleY},
              {kCardSize.x, kTitleHeight});
  engine::Text& words =
      page::Label(card.object, "Words", "", kWordsTextSize, page::kInk, {0, kWordsY}, kWordsSize);
  // This and the page's other live parts go to the button's controller, which therefore has two
  // bars to fill: progressImage on the button and progressFill on the card.
  ctrl.otherWordsText = words;
  engine::Object& pageBarRoot = page::Placed(card.object, "Progress", {0, kBarY}, kBarSize);
  ctrl.progressFill = MakeProgressBar(pageBarRoot, kBarSize, kFillColor).fill;
  ctrl.progressText =
      page::Label(card.object, "Count", "0/5", kCountSize, page::kInk, {0, kCountY}, kCountBox);
  engine::Object& reward = page::Placed(card.object, "Reward", kRewardPos, kRewardSize);
  MakeIcon(reward, Icon::Gem, kRewardIconSize).rectTransform()->SetAnchoredPosition({kRewardIconX, 0});
  ctrl.gemNumText =
      page::Label(reward, "GemNum", "5", kRewardTextSize, page::kInk, {kRewardTextX, 0}, kRewardTextBox);
  ctrl.collectButton = &page::TextButton(card.object, "CollectButton", "COLLECT",
                                         {-kButtonsApart / 2, kButtonsY}, kButtonsSize, BodyStyle::Primary);
  engine::Button& ad = page::TextButton(card.object, "AdButton", "x2", {kButtonsApart / 2, kButtonsY},
                                        kButtonsSize, BodyStyle::Secondary);
  MakeIcon(page::FaceOf(ad), Icon::Video, kAdIconSize).rectTransform()->SetAnchoredPosition({kAdIconX, 0});
  // The label is reached by its name under the button's face, so that name has to match the one
  // TextButton gives it. It moves right to make room for the video sign.
  page::FaceOf(ad).FindChild("Caption")->rectTransform()->SetAnchoredPosition({kAdCaptionX, 0});
  ctrl.adButton = &ad;
  // The style given here repeats the one the button was built with; change both together.
  DisabledLook::On(*ctrl.collectButton, BodyStyle::Primary);
  DisabledLook::On(ad, BodyStyle::Secondary);
  // Anchored to the card's top right corner: 40 inwards with a radius of 50 lets the button stand
  // out 10 beyond both edges.
  panel.closeButton =
      &page::RoundButton(card.object, "CloseButton", Icon::Close, {kCloseFromTopRight, kCloseFromTopRight},
                         kCloseDiameter, BodyStyle::Warning, {1, 1});
  panel.otherWordButton = button.GetComponent<engine::Button>();
  panel.otherWordCtrl = ctrl;
  ctrl.otherWordsPanel = &root;

  // The strip's flight.
  game::OtherWordFlight& flight = screens.play.showWord->bonusFlight;
  flight.otherWordButton = &button;
  // The control point goes beside the strip, under the same parent, so both are measured in one
  // space; a strip without a parent makes the page's root take its place.
  engine::Object* stripParent = screens.play.strip->transform().parent()
                                    ? &screens.play.strip->transform().parent()->gameObject()
                                    : nullptr;
  engine::Object& minPos =
      page::Placed(stripParent ? *stripParent : root, "OtherWordMinPos", kMinPosFromCentre, {1, 1});
  flight.otherWordMinPos = &minPos;
  flight.otherWordParent = &FlyingContainer;
  flight.otherWordCtrl = ctrl;

  screens.bonus = {&button, &ctrl, &panel};
}

}  // namespace app
