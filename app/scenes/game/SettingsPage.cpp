/*
 * Builds the settings panel under the pages canvas and leaves it switched off. The backdrop is
 * made before the card, so the card draws over it, and the controls are children of the card, so
 * they move and fade with it. The SettingPanel component on the root collects the links.
 */
#include "app/scenes/game/SettingsPage.h"

#include "app/scenes/game/PageKit.h"
#include "app/scenes/game/PagesBackdrop.h"
#include "app/scenes/game/SettingSwitchRow.h"
#include "game/economy/GemManager.h"
#include "game/ui/SettingPanel.h"
#include "services/startup/HyperLink.h"

namespace app {
namespace {

using engine::Vector2;

// Design pixels from the screen's centre. The card rests at Y 0 and waits 50 below it.
constexpr Vector2 kCardSize{840, 580};
constexpr Vector2 kTitlePosition{0, 190};
constexpr float kTitleSize = 64;
constexpr float kTitleBox = kTitleSize * 1.4f;  // its height
constexpr float kSwitchRowY = -10;
// A radius of 48 at 70 from the corner leaves 22 pixels to the card's top and right edges.
constexpr Vector2 kCloseFromTopRight{-70, -70};
constexpr float kCloseDiameter = 96;
constexpr const char* kTitle = "SETTINGS";
// The policy documents, for every build (only a pre-installed one asks for consent at start).
constexpr Vector2 kPoliciesPosition{0, -225};
constexpr float kPoliciesSize = 34;
constexpr float kPoliciesBox = kPoliciesSize * 1.6f;  // its height
constexpr const char* kPolicies =
    "<link=\"User Policy.html\"><color=#2F6FE0>User Policy</color></link>      "
    "<link=\"Privacy Policy.html\"><color=#2F6FE0>Privacy Policy</color></link>";

}  // namespace

void BuildSettingsPage(GameScreens& screens) {
  engine::Object& root = Stretched(*screens.pagesCanvas, "SettingPanel");
  screens.pages.mainSettingPanel = &root;
  engine::Image& backdrop = BuildBackdrop(root);
  auto& panel = root.AddComponent<game::SettingPanel>();
  panel.mask = backdrop;
  // The gem counter is optional: without a gem manager the link keeps its default.
  if (screens.economy.gems) panel.gemCounter = &screens.economy.gems->gameObject();

  page::Card card = page::MakeCard(root, "Card", {0, game::SettingPanel::kCardAwayY}, kCardSize);
  panel.canvasGroup = card.group;
  page::Label(card.object, "Title", kTitle, kTitleSize, page::kInk, kTitlePosition,
              {kCardSize.x, kTitleBox});
  // The panel is passed as the row's SettingSwitches, so the buttons and their on and off pictures
  // are written straight into its own fields.
  BuildSettingSwitchRow(card.object, kSwitchRowY, panel);
  engine::Text& policies = page::Label(card.object, "Policies", kPolicies, kPoliciesSize, page::kInk,
                                       kPoliciesPosition, {kCardSize.x, kPoliciesBox});
  policies.raycastTarget = true;  // its links take the click
  policies.gameObject().AddComponent<services::HyperLink>();
  panel.closeButton = &page::RoundButton(card.object, "CloseButton", Icon::Close, kCloseFromTopRight,
                                         kCloseDiameter, BodyStyle::Warning, {1, 1});
  // Comes last, after the components are added and linked on a root that is still on.
  root.SetActive(false);
}

}  // namespace app
