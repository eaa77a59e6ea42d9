/*
 * Builds two separate screen-space roots: one with the countdown and the hide button, both handed
 * to UIAds, and one with the strip that Banner sits on. They are separate canvases because each
 * needs its own place in the drawing order. Nothing is read from or added to the shared screens
 * struct.
 */
#include "app/scenes/game/AdWidgets.h"

#include "app/DrawOrder.h"
#include "app/prefabs/Frames.h"
#include "app/scenes/game/PageKit.h"
#include "engine/render/ShapeFactory.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "services/ads/Banner.h"
#include "services/ads/UIAds.h"

namespace app {
namespace {

using engine::Vector2;

// Design pixels.
constexpr engine::Color kBackdropColor{0.1f, 0.12f, 0.17f, 0.55f};
constexpr Vector2 kCountDownPosition{0, -190};  // from the top centre, under the counters
constexpr Vector2 kCardSize{540, 130};
// Half the card's height of 130, which makes its ends full half circles.
constexpr int kCardRadius = 65;
constexpr float kRingSize = 104;
// Smaller than the ring's 104, which leaves a band 13 wide visible around the badge.
constexpr float kBadgeSize = 78;
// -270 + 80 = -190 from the card's centre: the ring spans -242 to -138, 28 inside the card's left
// edge.
constexpr float kRingX = -kCardSize.x / 2 + 80;
constexpr float kSecondsSize = 50;
constexpr engine::Color kRingColor{0.2f, 0.45f, 0.95f, 1};
constexpr Vector2 kCaptionPosition{50, 0};
constexpr float kCaptionSize = 38;
constexpr float kCaptionWidth = kCardSize.x - 140;
constexpr Vector2 kHidePosition{-64, 236};  // from the lower right corner, above the banner
constexpr float kHideDiameter = 80;

engine::Image& Disc(engine::Object& parent, const char* name, float size, float x, engine::Color color) {
  return AddDisc(page::Placed(parent, name, {x, 0}, {size, size}), size, color);
}

// The holder's child 0 is the display, a card: its child 0 the ring that fills as the seconds run
// out, its child 1's child 1 the seconds.
engine::Object& CountDown(engine::Object& root) {
  engine::Object& holder = page::Placed(root, "CountDown", kCountDownPosition, kCardSize, {0.5f, 1});
  engine::Object& display = Stretched(holder, "Display");
  // The card is a component of the display itself, not a child, because a child here would shift
  // the positions by which the ring and the seconds are found.
  auto& card = display.AddComponent<engine::Image>();  // drawn under its children
  card.sprite = engine::ShapeFactory::RoundedRect(kCardRadius);
  card.type = engine::Image::Type::Sliced;
  card.color = page::kWhite;
  card.raycastTarget = false;
  engine::Image& ring = Disc(display, "Fill", kRingSize, kRingX, kRingColor);
  // The disc becomes a gauge, empty at first; the fill amount has an effect only with the Filled
  // type.
  ring.type = engine::Image::Type::Filled;
  ring.SetFillAmount(0);
  // Added after the fill disc so that it covers the middle, which is what makes a full disc look
  // like a ring.
  engine::Object& badge = page::Placed(display, "Badge", {kRingX, 0}, {kBadgeSize, kBadgeSize});
  Disc(badge, "Bg", kBadgeSize, 0, page::kWhite);
  page::Label(badge, "Seconds", "5", kSecondsSize, page::kInk, {0, 0}, {kBadgeSize, kBadgeSize});
  page::Label(display, "Caption", "seconds to an ad", kCaptionSize, page::kInk, kCaptionPosition,
              {kCaptionWidth, kCardSize.y});
  // Only the display is switched off; the holder given to UIAds stays active.
  display.SetActive(false);
  return holder;
}

}  // namespace

void BuildAdWidgets(GameScreens& /*screens*/) {
  engine::Object& root = engine::Object::CreateUI("AdWidgets", nullptr);
  root.SetLayer(engine::Layers::UI);
  root.AddComponent<engine::Canvas>().sortingOrder = draw_order::kAdWidgets;
  root.AddComponent<engine::CanvasScaler>();
  engine::Object::DontDestroyOnLoad(root);
  auto& ads = root.AddComponent<services::UIAds>();
  ads.countDown = CountDown(root);
  ads.bannerHideBtn = &page::RoundButton(root, "BannerHideButton", Icon::Close, kHidePosition, kHideDiameter,
                                         BodyStyle::Neutral, {1, 0});

  engine::Object& backdrop = engine::Object::CreateUI("BannerBackdrop", nullptr);
  backdrop.SetLayer(engine::Layers::UI);
  backdrop.AddComponent<engine::Canvas>().sortingOrder = draw_order::kBannerBackdrop;
  backdrop.AddComponent<engine::CanvasScaler>();
  engine::Object& strip = page::Placed(backdrop, "Banner", {0, 0}, {0, 0}, {0.5f, 0});
  // With the pivot on the lower edge, the strip grows upwards from the bottom of the screen when
  // it gets a height; it starts with no size at all.
  strip.rectTransform()->SetPivot({0.5f, 0});
  auto& image = strip.AddComponent<engine::Image>();
  image.color = kBackdropColor;
  image.raycastTarget = false;
  strip.AddComponent<services::Banner>();
}

}  // namespace app
