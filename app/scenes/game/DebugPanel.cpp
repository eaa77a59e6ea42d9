/*
 * Builds the advertisement panel, its open button and the frame-rate read-out on a separate
 * top-level canvas, and does nothing outside a development build. The manager and the bridge
 * component sit on the root, and the panel's buttons call one or the other. The manager finds its
 * read-outs by child position and name, so the order in which objects are created and the names in
 * the row table are part of the contract. The panel, the open button and the read-out all start
 * hidden.
 */
#include "app/scenes/game/DebugPanel.h"

#include <array>

#include "app/DrawOrder.h"
#include "app/prefabs/Frames.h"
#include "app/scenes/game/PageKit.h"
#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "services/ads/DebugManager.h"
#include "services/ads/FPS.h"
#include "services/overseas/AdsTest.h"

namespace app {
namespace {

using engine::Vector2;
using services::DebugManager;

// Design pixels; positions from the card's centre unless said.
constexpr engine::Color kDimColor{0.05f, 0.07f, 0.12f, 0.78f};
constexpr Vector2 kCardSize{940, 1500};
constexpr Vector2 kCardPosition{0, 10};
constexpr Vector2 kRibbon{720, 150};
// The ribbon's centre is at 740 and the card's top at 750, so the ribbon, 150 high, stands out 65
// above the card.
constexpr float kRibbonY = kCardSize.y / 2 - 10;
constexpr float kTitleSize = 54;
constexpr Vector2 kTitlePosition{0, kRibbonY + kRibbon.y * 0.1f};  // on the ribbon, a little above its middle
constexpr Vector2 kTitleBox{kRibbon.x, kRibbon.y * 0.6f};
constexpr Vector2 kClosePosition{kCardSize.x / 2 - 60, kCardSize.y / 2 - 60};
constexpr float kCloseDiameter = 96;
// Nine rows 82 apart run from 540 down to -116; the last one ends at -157, and the first buttons
// begin at -214.
constexpr float kRowsTop = 540;
constexpr float kRowHeight = 82;
constexpr float kRowWidth = 800;
constexpr float kRowText = 38;
constexpr float kValueWidth = 340;
constexpr engine::Color kMuted{0.45f, 0.49f, 0.58f, 1};
constexpr Vector2 kButtonSize{390, 112};
constexpr float kButtonsTop = -270;
constexpr float kButtonsApartX = 415;
// Four rows of buttons stand at -270, -402, -534 and -666; the lowest edge is -722, so a fifth row
// would leave the card, which ends at -750.
constexpr float kButtonsApartY = 132;
constexpr Vector2 kOpenPosition{74, 84};  // from the lower left corner, below the panel's card
constexpr float kOpenDiameter = 96;
constexpr Vector2 kFpsPosition{0, -40};  // from the top centre
constexpr Vector2 kFpsSize{320, 52};
constexpr float kFpsText = 34;
constexpr float kFpsBeforeFirstReading = 15;  // what the read-out says until it measures

struct Row {
  const char* label;
  const char* name;  // the value's object, found by name by the panel
};
// The provider has to stay last, because the builder takes the last row's value as the provider
// text. Changing the count also moves the rows towards the buttons below.
constexpr std::array<Row, 9> kRows = {{
    {"Interstitial timer", "InterTime"},
    {"Interstitial cool-down", "InterCd"},
    {"Banner timer", "BannerTime"},
    {"Banner intervals", "BannerHist"},
    {"Forced ad timer", "ForceTime"},
    {"Forced ad cool-down", "ForceCd"},
    {"Idle time", "AfkTime"},
    {"Idle cool-down", "AfkCd"},
    {"Provider", "AdsProvider"},
}};

engine::Text& ReadoutRow(engine::Object& readouts, const Row& row, float y) {
  engine::Object& line =
      page::Placed(readouts, std::string(row.name) + "Row", {0, y}, {kRowWidth, kRowHeight});
  // The label's box spans -400 to 60 and the value's 60 to 400, so together they fill the row's
  // 800 without overlapping.
  engine::Text& label = page::Label(line, "Label", row.label, kRowText, kMuted, {-kValueWidth / 2, 0},
                                    {kRowWidth - kValueWidth, kRowHeight});
  label.alignment = engine::TextAnchor::MiddleLeft;
  label.bold = false;
  engine::Text& value = page::Label(line, row.name, "-", kRowText, page::kInk,
                                    {(kRowWidth - kValueWidth) / 2, 0}, {kValueWidth, kRowHeight});
  value.alignment = engine::TextAnchor::MiddleRight;
  return value;
}

// The button at (column, row) of the two-column grid; column 0.5 is the middle.
engine::Button& GridButton(engine::Object& parent, const char* name, const char* caption, float column,
                           int row, BodyStyle style) {
  // Columns 0 and 1 land at -207.5 and 207.5, which leaves 25 between buttons 390 wide; column 0.5
  // gives 0, for a button alone in its row.
  const Vector2 at{(column - 0.5f) * kButtonsApartX, kButtonsTop - static_cast<float>(row) * kButtonsApartY};
  return page::TextButton(parent, name, caption, at, kButtonSize, style);
}

}  // namespace

void BuildDebugPanel(GameScreens& /*screens*/) {
  // Leaves before anything is created, so other builds get neither the panel nor the manager
  // component from here.
  if (!engine::Application::isDevelopmentBuild()) return;

  // No parent: the panel has its own canvas, and its sorting order sets where it draws among the
  // others.
  engine::Object& root = engine::Object::CreateUI("DebugManager", nullptr);
  root.SetLayer(engine::Layers::UI);
  root.AddComponent<engine::Canvas>().sortingOrder = draw_order::kDebugPanel;
  root.AddComponent<engine::CanvasScaler>();

  // Child 0: the panel; its child 2 holds the read-outs the manager finds by name.
  engine::Object& panel = Stretched(root, "DebugPanel");
  // The order of the panel's children matters: the mask is 0, the card 1, the read-outs 2 and the
  // buttons 3. A new object has to come after the read-outs, or their index shifts.
  AddFill(Stretched(panel, "Mask"), kDimColor);
  engine::Object& card = MakePanelCard(panel, kCardSize, "Card");
  card.rectTransform()->SetAnchoredPosition(kCardPosition);
  engine::Object& readouts = page::Placed(panel, "Readouts", kCardPosition, kCardSize);
  engine::Object& controls = page::Placed(panel, "Buttons", kCardPosition, kCardSize);

  MakeRibbon(controls, kRibbon.x, kRibbon.y).rectTransform()->SetAnchoredPosition({0, kRibbonY});
  page::Label(controls, "Title", "Ads debug", kTitleSize, page::kWhite, kTitlePosition, kTitleBox);

  engine::Object& manager = root;
  // On the root and not on the panel, so hiding the panel leaves the manager's object active and
  // the open button can still call it.
  auto& debug = manager.AddComponent<DebugManager>();
  auto& bridge = manager.AddComponent<services::AdsTest>();
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    engine::Text& value = ReadoutRow(readouts, kRows[i], kRowsTop - static_cast<float>(i) * kRowHeight);
    if (i + 1 == kRows.size()) debug.AdsProvider = value;
  }
  // Has to follow the loop, which is where AdsProvider gets its text; it replaces the dash the
  // other rows start with.
  debug.AdsProvider->text = "None";

  engine::Button& close = page::RoundButton(controls, "CloseButton", Icon::Close, kClosePosition,
                                            kCloseDiameter, BodyStyle::Warning);
  // The open button below calls this same method, so it has to serve both for showing and for
  // hiding.
  close.onClick.AddListener(&debug, &DebugManager::OnClickDebugPanel);
  engine::Button& reward = GridButton(controls, "RewardButton", "Test reward", 0, 0, BodyStyle::Primary);
  reward.onClick.AddListener(&debug, &DebugManager::ShowReward);
  // The manager gets the caption inside the button, not the button, so it can change the wording.
  debug.reward = page::FaceOf(reward).FindChild("Caption")->GetComponent<engine::Text>();
  GridButton(controls, "ForcedButton", "Forced ad", 1, 0, BodyStyle::Secondary)
      .onClick.AddListener(&debug, &DebugManager::Test);
  // Goes to the bridge component, whereas the reward, forced ad and frame rate buttons go to the
  // manager.
  GridButton(controls, "InterstitialButton", "Interstitial", 0, 1, BodyStyle::Secondary)
      .onClick.AddListener(&bridge, &services::AdsTest::ShowInterstitial);
  GridButton(controls, "FpsButton", "Frame rate", 1, 1, BodyStyle::Neutral)
      .onClick.AddListener(&debug, &DebugManager::OnClickFps);
  GridButton(controls, "BridgeDebugButton", "Bridge debug", 0, 2, BodyStyle::Neutral)
      .onClick.AddListener(&bridge, &services::AdsTest::ShoMediation);
  GridButton(controls, "BridgeBannerButton", "Bridge banner", 1, 2, BodyStyle::Neutral)
      .onClick.AddListener(&bridge, &services::AdsTest::ShowBanner);
  GridButton(controls, "BridgeAppOpenButton", "Bridge app-open", 0.5f, 3, BodyStyle::Neutral)
      .onClick.AddListener(&bridge, &services::AdsTest::ShowOpenApp);
  debug.debugPanel = panel;
  // Hidden once its contents are built and linked; the manager keeps the panel to show it later.
  panel.SetActive(false);

  // Child 1: the open button (shown by the manager in development runs).
  engine::Button& open = page::RoundButton(root, "OpenButton", Icon::Video, kOpenPosition, kOpenDiameter,
                                           BodyStyle::Secondary, {0, 0});
  open.onClick.AddListener(&debug, &DebugManager::OnClickDebugPanel);
  debug.button = open.gameObject();
  open.gameObject().SetActive(false);

  // Child 2: the frame-rate read-out, toggled from the panel.
  engine::Object& fpsObject = page::Placed(root, "FPS", kFpsPosition, kFpsSize, {0.5f, 1});
  // Made before the text so that the card lies behind it.
  MakePanelCard(fpsObject, kFpsSize, "Bg");
  engine::Text& fpsText =
      page::Label(fpsObject, "Text", services::FPS::Shown(kFpsBeforeFirstReading), kFpsText, page::kInk, {0, 0}, kFpsSize);
  fpsObject.AddComponent<services::FPS>().fpsText = fpsText;
  debug.fps = fpsObject;
  fpsObject.SetActive(false);
}

}  // namespace app
