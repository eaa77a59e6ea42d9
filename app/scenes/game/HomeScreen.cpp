/*
 * Builds the screen under the pages canvas and fills the fields of the game::StartPanel on its
 * root: the top bar, the settings button, the circle, the play button and the texts that change.
 * Pressing play reaches the panel through pointer-down and pointer-up events, not through a click
 * listener. The root is stored in screens.pages.startPanel, which BuildPanelSwitcher copies later,
 * and is left on.
 */
#include "app/scenes/game/HomeScreen.h"

#include "app/prefabs/TextFit.h"
#include "app/scenes/game/PageKit.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "game/ui/StartPanel.h"

namespace app {
namespace {

using engine::Color;
using engine::Vector2;

// Design pixels; positions from the screen's centre unless marked.
constexpr float kTopBarHeight = 200;
// From the top bar's top right corner to the button's centre. With a diameter of 112 the button
// ends 34 pixels from the right edge and 14 from the top.
constexpr Vector2 kSettingsFromTopRight{-90, -70};  // level with the gem counter at the top left
constexpr float kSettingsDiameter = 112;
constexpr Vector2 kTitlePosition{0, 520};
constexpr Vector2 kTitleSize{1000, 150};
constexpr float kTitleSize1 = 118;
constexpr Vector2 kCirclePosition{0, 90};
constexpr float kCircleDiameter = 460;
constexpr float kDoneNumberSize = 170;
// 0.54 * 460 = 248.4 pixels.
constexpr float kDoneNumberWidth = 0.54f * kCircleDiameter;  // inside the medal's inner ring
constexpr Vector2 kDoneNumberPosition{0, 24};
constexpr float kDoneCaptionSize = 40;
constexpr Vector2 kDoneCaptionPosition{0, -96};
constexpr Vector2 kPlayPosition{0, -470};
constexpr Vector2 kPlaySize{600, 180};
constexpr const char* kTitle = "WORD WHEEL";
constexpr const char* kDoneCaption = "SOLVED";

engine::Object& TopBar(engine::Object& screen) {
  engine::Object& bar = page::Placed(screen, "TopBar", {0, 0}, {0, kTopBarHeight}, {0.5f, 1});
  engine::RectTransform& rt = *bar.rectTransform();
  // Placed set both anchors to one point; spreading them over the full width turns the size's x of
  // 0 into "as wide as the screen", while y stays 200.
  rt.SetAnchors({0, 1}, {1, 1});
  // The pivot moves to the top edge so that position 0 puts the bar at y 0 to -200 below the
  // screen's top. With Placed's centred pivot its upper half would lie off the screen.
  rt.SetPivot({0.5f, 1});
  return bar;
}

// Sets panel.nextLevelText itself but leaves panel.levelCircle to the caller. The number's box
// spans y -61 to 109 and the caption's -116 to -76, so they keep 15 pixels apart.
engine::Object& LevelCircle(engine::Object& screen, game::StartPanel& panel) {
  engine::Object& circle =
      page::Placed(screen, "LevelCircle", kCirclePosition, {kCircleDiameter, kCircleDiameter});
  MakeIcon(circle, Icon::LevelCircle, kCircleDiameter, "Picture");
  panel.nextLevelText = &page::Label(circle, "Done", "0", kDoneNumberSize, page::kWhite, kDoneNumberPosition,
                                     {kCircleDiameter, kDoneNumberSize});
  auto& fit = panel.nextLevelText->gameObject().AddComponent<TextFit>();
  fit.size = kDoneNumberSize;
  fit.width = kDoneNumberWidth;
  page::Label(circle, "Caption", kDoneCaption, kDoneCaptionSize, page::kWhite, kDoneCaptionPosition,
              {kCircleDiameter, kDoneCaptionSize});
  return circle;
}

// Call after TextButton, which sets the Scale transition; left on, it would change the same
// object's scale as the panel does. Down and up are bound separately so that the panel can answer
// each on its own.
void BindPlayButton(engine::Button& button, game::StartPanel& panel) {
  button.transition = engine::Button::Transition::None;  // the panel scales it itself
  auto& trigger = button.gameObject().AddComponent<engine::EventTrigger>();
  trigger.onPointerDown.AddListener(&panel, &game::StartPanel::OnPlayButtonPointerDown);
  trigger.onPointerUp.AddListener(&panel, &game::StartPanel::OnPlayButtonPointerUp);
}

}  // namespace

void BuildHomeScreen(GameScreens& screens) {
  engine::Object& screen = Stretched(*screens.pagesCanvas, "StartPanel");
  screens.pages.startPanel = &screen;
  screen.AddComponent<engine::CanvasGroup>();
  auto& panel = screen.AddComponent<game::StartPanel>();

  engine::Object& top = TopBar(screen);
  panel.topRect = top;
  panel.settingButton = &page::RoundButton(top, "SettingsButton", Icon::Gear, kSettingsFromTopRight,
                                           kSettingsDiameter, BodyStyle::Secondary, {1, 1});

  page::Label(screen, "Title", kTitle, kTitleSize1, page::kWhite, kTitlePosition, kTitleSize);
  panel.levelCircle = LevelCircle(screen, panel);

  engine::Button& play =
      page::TextButton(screen, "PlayButton", "LEVEL 1", kPlayPosition, kPlaySize, BodyStyle::Primary);
  panel.playButton = play;
  // The lookup relies on the child name "Caption" that page::TextButton gives; its result is
  // dereferenced unchecked, so a renamed child breaks the build of this screen.
  panel.playButtonLevelText = page::FaceOf(play).FindChild("Caption")->GetComponent<engine::Text>();
  BindPlayButton(play, panel);
}

}  // namespace app
