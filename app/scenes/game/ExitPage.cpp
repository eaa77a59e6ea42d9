/*
 * Builds the page in its hidden state and hands the mask, card image and both buttons to
 * game::ExitGamePanel, which does the showing. The mask and the card both start at alpha 0, and
 * the root ends switched off. The root goes into screens.pages for BuildPanelSwitcher to read, so
 * this has to run before it.
 */
#include "app/scenes/game/ExitPage.h"

#include "app/scenes/game/PageKit.h"
#include "game/ui/ExitGamePanel.h"

namespace app {
namespace {

using engine::Vector2;

// Design pixels from the screen's centre.
constexpr engine::Color kDimColor{0.05f, 0.07f, 0.12f, 0};  // faded in to 200/255 by the page
constexpr Vector2 kCardSize{820, 560};
constexpr Vector2 kQuestionPosition{0, 110};
constexpr float kQuestionSize = 58;
constexpr float kQuestionBox = kQuestionSize * 1.4f;  // its height
constexpr Vector2 kButtonSize{300, 140};
constexpr float kButtonsY = -130;
// Distance between the centres: they lie at x -170 and 170, so the 300-wide buttons span -320 to
// -20 and 20 to 320, with 40 pixels between them.
constexpr float kButtonsApart = 340;
constexpr const char* kQuestion = "Leave the game?";

}  // namespace

void BuildExitPage(GameScreens& screens) {
  engine::Object& root = Stretched(*screens.pagesCanvas, "ExitGamePanel");
  screens.pages.exitGamePanel = &root;
  auto& exit = root.AddComponent<game::ExitGamePanel>();

  exit.mask = AddFill(Stretched(root, "Mask"), kDimColor);

  page::Card card = page::MakeCard(root, "Bg", {0, 0}, kCardSize);
  const float s = game::ExitGamePanel::kStartScale;
  // The card starts at the scale the panel's own constant gives, so the built state and the start
  // of the panel's animation cannot drift apart.
  card.object.transform().SetLocalScale({s, s, s});
  exit.bg = card.image;
  page::Label(card.object, "Question", kQuestion, kQuestionSize, page::kInk, kQuestionPosition,
              {kCardSize.x, kQuestionBox});
  exit.noBtn = &page::TextButton(card.object, "NoButton", "NO", {-kButtonsApart / 2, kButtonsY}, kButtonSize,
                                 BodyStyle::Secondary);
  exit.yesBtn = &page::TextButton(card.object, "YesButton", "YES", {kButtonsApart / 2, kButtonsY},
                                  kButtonSize, BodyStyle::Warning);
  root.SetActive(false);
}

}  // namespace app
