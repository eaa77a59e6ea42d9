/*
 * Fills the already existing root in screens.pages.perfectPanel with the page's objects and stores
 * links to them in a PerfectPanel component on that root. What the player sees hangs under one
 * child, Page, made in the order mask, banner, reward row, collect button, so that later parts
 * draw over earlier ones. The UIManager gets the panel last, once its links and reward counts are
 * set.
 */
#include "app/scenes/game/PerfectPage.h"

#include "app/prefabs/Frames.h"
#include "app/prefabs/Icons.h"
#include "app/scenes/game/PageKit.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "game/perfect/PerfectPanel.h"
#include "game/ui/UIManager.h"

namespace app {
namespace {

using engine::Vector2;

// Design pixels from the screen's centre.
constexpr engine::Color kMask{0.05f, 0.07f, 0.16f, 0.5f};
constexpr Vector2 kBannerPosition{0, 420};
constexpr Vector2 kRibbonSize{900, 200};
constexpr Vector2 kTitleOffset{0, 14};
constexpr float kTitleSize = 72;
constexpr const char* kTitle = "PERFECT!";
constexpr Vector2 kStarsPosition{0, 200};
constexpr float kStarSize = 130;
constexpr float kStarGap = 150;
constexpr float kMiddleStarScale = 1.25f;  // the middle star is larger, the side ones lower
constexpr float kSideStarDrop = 30;
constexpr Vector2 kRowPosition{0, -60};
constexpr Vector2 kRowSize{720, 220};
constexpr float kRowSpacing = 40;
constexpr float kRewardIconSize = 150;
constexpr float kCountWidth = kRewardIconSize * 1.5f;
constexpr float kCountSize = 48;
constexpr Vector2 kCountPosition{0, -105};
constexpr Vector2 kCollectPosition{0, -420};
constexpr Vector2 kCollectSize{560, 170};
constexpr int kGems = 20;
constexpr int kHammers = 1;
constexpr int kGifts = 1;

// The slot is placed at {0, 0} because the row's layout group decides its position. The label has
// to be made before the icon, since creation order decides which child comes first.
engine::Object& RewardIcon(engine::Object& row, const char* name, Icon icon) {
  engine::Object& slot = page::Placed(row, name, {0, 0}, {kRewardIconSize, kRewardIconSize});
  // The count label is the first child: the page formats it and hides it during the flight.
  page::Label(slot, "Count", "x 0", kCountSize, page::kWhite, kCountPosition,
              {kCountWidth, kCountSize * page::kLineBox});
  MakeIcon(slot, icon, kRewardIconSize);
  return slot;
}

}  // namespace

void BuildPerfectPage(GameScreens& screens) {
  engine::Object& root = *screens.pages.perfectPanel;
  auto& panel = root.AddComponent<game::PerfectPanel>();
  engine::Object& page = Stretched(root, "Page");
  panel.panelRoot = page;
  // Also takes the taps meant for the play screen under the page.
  auto& mask = AddFill(Stretched(page, "Mask"), kMask);
  panel.backgroundMask = mask;

  engine::Object& banner = page::Placed(page, "Banner", kBannerPosition, kRibbonSize);
  panel.animationRoot = banner;
  panel.animationImage.push_back(&MakeRibbon(banner, kRibbonSize.x, kRibbonSize.y));
  panel.animationImage.push_back(&page::Label(banner, "Title", kTitle, kTitleSize, page::kWhite, kTitleOffset,
                                              {kRibbonSize.x, kTitleSize * page::kLineBox}));
  // X runs -150, 0, 150. The middle star is 130 * 1.25 = 162.5 wide, so half of it plus half a
  // side star is 146.25, just inside the 150 gap. Y is converted from the page's centre to the
  // banner's: 200 - 420 = -220 for the middle star, -250 for the side ones.
  for (int i = -1; i <= 1; ++i) {
    engine::SvgImage& star = MakeIcon(banner, Icon::Star, i == 0 ? kStarSize * kMiddleStarScale : kStarSize);
    star.rectTransform()->SetAnchoredPosition(
        {kStarsPosition.x + i * kStarGap, kStarsPosition.y - kBannerPosition.y + (i == 0 ? 0 : -kSideStarDrop)});
    panel.animationImage.push_back(&star);
  }

  engine::Object& row = page::Placed(page, "Rewards", kRowPosition, kRowSize);
  auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
  layout.spacing = kRowSpacing;
  layout.childAlignment = engine::TextAnchor::MiddleCenter;
  // With size control and forced expansion off, the icons keep their width of 150 and their
  // spacing of 40: 3 * 150 + 2 * 40 = 530, centred in the 720 row with 95 left at each end.
  layout.childControlWidth = false;
  layout.childControlHeight = false;
  layout.childForceExpandWidth = false;
  layout.childForceExpandHeight = false;
  panel.rewardsHorizontalLayoutGroup = layout;
  panel.moneyIcon = RewardIcon(row, "Gems", Icon::Gem);
  panel.moneyNum = kGems;
  panel.hammerIcon = RewardIcon(row, "Hammers", Icon::Hammer);
  panel.hammerNum = kHammers;
  panel.giftIcon = RewardIcon(row, "Gifts", Icon::Gift);
  panel.giftNum = kGifts;

  engine::Button& collect =
      page::TextButton(page, "CollectButton", "COLLECT", kCollectPosition, kCollectSize, BodyStyle::Primary);
  panel.closeButton = collect;
  // Without a UIManager the page is still built in full, just not handed over.
  if (game::UIManager* ui = screens.pages.uiManager) ui->perfectPanel = panel;
}

}  // namespace app
