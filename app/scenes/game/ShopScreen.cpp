#include "app/scenes/game/ShopScreen.h"

#include <string>

#include "app/scenes/game/PageKit.h"
#include "app/scenes/game/PagesBackdrop.h"
#include "engine/ui/CanvasGroup.h"
#include "game/economy/GemManager.h"
#include "game/shop/ShopButton.h"
#include "game/shop/ShopPanel.h"
#include "game/shop/ShopScroll.h"
#include "game/shop/Timer.h"
#include "services/ads/RewardedAdsButtonSelfCheck.h"

namespace app {
namespace {

using engine::Vector2;

// Design pixels from the screen's centre. The list's rows sit in the container from the top
// down; at the container's rest Y (-450) the whole list lies between the header and a bottom
// banner (which moves the page up by half its height), so no row shows through the header while
// the page fades in.
constexpr engine::Color kPageColor{0.93f, 0.95f, 0.99f, 1};
constexpr engine::Color kHeaderColor{0.36f, 0.45f, 0.85f, 1};
constexpr engine::Color kFlickerColor{1, 0.86f, 0.35f, 0.55f};
constexpr float kHeaderHeight = 250;
constexpr float kTitleSize = 76;
constexpr float kTitleY = -20;  // from the header's centre
constexpr float kTitleWidth = 600;
constexpr float kScreenWidth = 1080;
constexpr float kLineHeight = 1.4f;  // a one-line text's box against its font size
constexpr Vector2 kCloseFromTopRight{-90, -125};
constexpr float kCloseDiameter = 104;
constexpr Vector2 kRowSize{960, 180};
constexpr float kSpecialHeight = 240;
constexpr float kFirstRowY = 965;  // the special's centre, in the container
constexpr float kRowGap = 14;
constexpr float kIconSize = 120;
constexpr float kIconX = -380;
constexpr float kTextX = -300;
// The row's texts, left-aligned in a box whose centre is this far right of kTextX.
constexpr float kTextBoxX = kTextX + 170;
constexpr float kTextBoxWidth = 340;
constexpr float kNameY = 26;
constexpr float kDetailY = -34;
constexpr float kDetailLines = 2.6f;  // the detail's box against its font size (two lines)
constexpr float kCountdownY = -86;    // the special's time left, under its detail
constexpr Vector2 kPriceSize{250, 116};
constexpr float kPriceX = 320;
// The price's icon (a gem or a video sign) and its caption, as one group centred on the button.
constexpr float kPriceIconSize = 64;
constexpr float kPriceIconX = -72;
constexpr float kPriceCaptionX = 30;
constexpr float kFlickerMargin = 24;  // round the free-gem rows
constexpr float kNameSize = 46;
constexpr float kDetailSize = 34;
constexpr engine::Color kDetailInk{0.45f, 0.5f, 0.62f, 1};
constexpr engine::Color kSpecialInk{0.85f, 0.35f, 0.2f, 1};

// The detail text is written by hand and not built from the counts, so a change to a count needs
// the matching change in the text. Offers paid by video keep a cost of 0, and their button reads
// FREE.
struct Offer {
  const char* name;  // the ShopButton's object; the special's is the one the page looks for
  const char* title;
  const char* detail;
  Icon icon;
  bool useGem;
  int cost, hints, hammers, rockets, gems;
};

constexpr Offer kSpecial{
    "SpecialButton", "Daily special", "Hints, hammers, rockets", Icon::Gift, false, 0, 3, 2, 2, 0};
constexpr Offer kPropOffers[] = {
    {"HintPack", "Hints", "5 hints", Icon::Lamp, true, 300, 5, 0, 0, 0},
    {"HammerPack", "Hammers", "5 hammers", Icon::Hammer, true, 400, 0, 5, 0, 0},
    {"RocketPack", "Rockets", "5 rockets", Icon::Rocket, true, 350, 0, 0, 5, 0},
};
constexpr Offer kGemOffers[] = {
    {"FreeGems", "Free gems", "40 gems for a video", Icon::Gem, false, 0, 0, 0, 0, 40},
    {"FreeHint", "Free hint", "1 hint for a video", Icon::Lamp, false, 0, 1, 0, 0, 0},
    {"BigBundle", "Big bundle", "Hints, hammers, gems", Icon::Shop, true, 900, 5, 5, 0, 300},
};

// A price button: the gem price, or a video sign for an advertisement offer. The offer's
// component goes on `host`: the button, or for the special its whole row (taking it hides the row).
game::ShopButton& MakePrice(engine::Object& row, const Offer& offer, engine::Object* host) {
  const BodyStyle style = offer.useGem ? BodyStyle::Secondary : BodyStyle::Primary;
  engine::Button& button = page::TextButton(
      row, offer.name, offer.useGem ? std::to_string(offer.cost) : "FREE", {kPriceX, 0}, kPriceSize, style);
  engine::Object& face = page::FaceOf(button);
  engine::Object* caption = face.FindChild("Caption");
  caption->rectTransform()->SetAnchoredPosition({kPriceCaptionX, 0});
  MakeIcon(face, offer.useGem ? Icon::Gem : Icon::Video, kPriceIconSize)
      .rectTransform()
      ->SetAnchoredPosition({kPriceIconX, 0});
  if (!offer.useGem) page::MarkRewardedReadiness<services::RewardedAdsButtonSelfCheck>(button);
  auto& shop = (host ? *host : button.gameObject()).AddComponent<game::ShopButton>();
  shop._button = button;
  shop.useGem = offer.useGem;
  shop.watchAD = !offer.useGem;
  shop.cost = offer.cost;
  shop.hintNum = offer.hints;
  shop.hammerNum = offer.hammers;
  shop.rocketNum = offer.rockets;
  shop.getGemNum = offer.gems;
  return shop;
}

engine::Object& MakeRow(engine::Object& container, const Offer& offer, float y, float height,
                        bool special = false) {
  engine::Object& row =
      MakePanelCard(container, {kRowSize.x, height},
                    special ? std::string(game::ShopButton::kSpecialName) : std::string(offer.name) + "Row");
  row.rectTransform()->SetAnchoredPosition({0, y});
  MakeIcon(row, offer.icon, kIconSize).rectTransform()->SetAnchoredPosition({kIconX, 0});
  page::Label(row, "Title", offer.title, kNameSize, page::kInk, {kTextBoxX, kNameY},
              {kTextBoxWidth, kNameSize * kLineHeight})
      .alignment = engine::TextAnchor::MiddleLeft;
  page::Label(row, "Detail", offer.detail, kDetailSize, kDetailInk, {kTextBoxX, kDetailY},
              {kTextBoxWidth, kDetailSize * kDetailLines})
      .alignment = engine::TextAnchor::MiddleLeft;
  MakePrice(row, offer, special ? &row : nullptr);
  return row;
}

}  // namespace

void BuildShopPage(GameScreens& screens) {
  engine::Object& root = *screens.pages.shopPanel;
  root.SetActive(true);  // the page's creation closes it again
  engine::Image& backdrop = BuildBackdrop(root);
  auto& group = root.AddComponent<engine::CanvasGroup>();
  auto& panel = root.AddComponent<game::ShopPanel>();
  panel._canvasGroup = group;
  panel.mask = backdrop;
  AddFill(Stretched(root, "Background"), kPageColor);

  engine::Object& container =
      page::Placed(root, "Container", {0, game::ShopPanel::kListTopY}, {kRowSize.x, 0});
  panel.container = container;
  auto& scroll = root.AddComponent<game::ShopScroll>();
  scroll.list = container;
  scroll.listGroup = container.AddComponent<engine::CanvasGroup>();
  scroll.topY = game::ShopPanel::kListTopY;
  scroll.bottomY = game::ShopPanel::kListBottomY;
  float y = kFirstRowY;
  engine::Object& special = MakeRow(container, kSpecial, y, kSpecialHeight, true);
  panel.vorluSpecial = special;
  panel.vorluTimerText = page::Label(special, "Countdown", "", kDetailSize, kSpecialInk,
                                     {kTextBoxX, kCountdownY}, {kTextBoxWidth, kDetailSize * kLineHeight});
  panel.vorluTimerText->alignment = engine::TextAnchor::MiddleLeft;
  y -= (kSpecialHeight + kRowSize.y) / 2 + kRowGap;
  for (const Offer& offer : kPropOffers) {
    MakeRow(container, offer, y, kRowSize.y);
    y -= kRowSize.y + kRowGap;
  }
  const float gemsTop = y + kRowSize.y / 2;
  for (const Offer& offer : kGemOffers) {
    MakeRow(container, offer, y, kRowSize.y);
    y -= kRowSize.y + kRowGap;
  }
  const float gemsBottom = y + kRowSize.y + kRowGap - kRowSize.y / 2;
  engine::Object& flicker =
      page::Placed(container, "Flicker", {0, (gemsTop + gemsBottom) / 2},
                   {kRowSize.x + kFlickerMargin, gemsTop - gemsBottom + kFlickerMargin});
  panel.flicker = AddFill(flicker, kFlickerColor);
  panel.flicker->raycastTarget = false;
  panel.flicker->color.a = 0;

  engine::Object& header =
      page::Placed(root, "Header", {0, -kHeaderHeight / 2}, {kScreenWidth, kHeaderHeight}, {0.5f, 1});
  AddFill(header, kHeaderColor);
  page::Label(header, "Title", "SHOP", kTitleSize, page::kWhite, {0, kTitleY},
              {kTitleWidth, kTitleSize * kLineHeight});
  panel.closeButton = &page::RoundButton(header, "CloseButton", Icon::Close, kCloseFromTopRight,
                                         kCloseDiameter, BodyStyle::Warning, {1, 1});

  auto& timer = engine::Object::Create("Timer").AddComponent<game::Timer>();
  panel.timer = timer;

  // The gem counter draws over the shop: its balance, its count after a purchase and its shake
  // at a refused one are the shop's answers.
  if (screens.economy.gems) {
    engine::Transform& counter = screens.economy.gems->transform();
    const int shop = root.transform().GetSiblingIndex();
    counter.SetSiblingIndex(counter.GetSiblingIndex() < shop ? shop : shop + 1);
  }
}

}  // namespace app
