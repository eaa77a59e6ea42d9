/*
 * Builds the page hidden and hands its parts to game::InGameSettingPanel, which shows them. The
 * root and the backdrop are each switched off on their own, so switching on the root alone does
 * not bring up the backdrop; its fader has to do that. The card also starts at alpha 0.
 */
#include "app/scenes/game/PausePage.h"

#include "app/scenes/game/PageKit.h"
#include "app/scenes/game/PagesBackdrop.h"
#include "app/scenes/game/SettingSwitchRow.h"
#include "game/ui/InGameSettingPanel.h"

namespace app {
namespace {

using engine::Vector2;

// Design pixels from the screen's centre.
constexpr Vector2 kCardSize{840, 900};
constexpr Vector2 kLevelPosition{0, 340};
constexpr float kLevelSize = 72;
constexpr float kLevelBox = kLevelSize * 1.4f;  // its height
constexpr float kSwitchRowY = 110;
constexpr Vector2 kHomePosition{0, -260};
constexpr Vector2 kHomeSize{460, 150};
// To the button's centre from the card's corner, as its anchor is {1, 1}: with a radius of 48 it
// stays 22 pixels inside both edges.
constexpr Vector2 kCloseFromTopRight{-70, -70};
constexpr float kCloseDiameter = 96;

}  // namespace

void BuildPausePage(GameScreens& screens) {
  engine::Object& root = Stretched(*screens.pagesCanvas, "InGameSettingPanel");
  screens.pages.settingPanel = &root;
  engine::Image& backdrop = BuildBackdrop(root);
  auto& pause = root.AddComponent<game::InGameSettingPanel>();
  pause.mask = backdrop;

  page::Card card = page::MakeCard(root, "Bg", {0, 0}, kCardSize);
  const float s = game::InGameSettingPanel::kStartScale;
  card.object.transform().SetLocalScale({s, s, s});
  pause.bg = card.image;
  pause.levelNumText = &page::Label(card.object, "LevelNum", "LEVEL 1", kLevelSize, page::kInk,
                                    kLevelPosition, {kCardSize.x, kLevelBox});
  // The row gets the panel as well as the card, so `pause` has to exist by now.
  BuildSettingSwitchRow(card.object, kSwitchRowY, pause);
  pause.homeButton =
      &page::TextButton(card.object, "HomeButton", "HOME", kHomePosition, kHomeSize, BodyStyle::Primary);
  pause.closeButton = &page::RoundButton(card.object, "CloseButton", Icon::Close, kCloseFromTopRight,
                                         kCloseDiameter, BodyStyle::Warning, {1, 1});
  root.SetActive(false);
}

}  // namespace app
