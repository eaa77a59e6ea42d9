/*
 * Builds the start-up canvas in code and wires its parts into one LoadingProgress component, which
 * goes back to the caller. The canvas and the loader are made first, because the other builders
 * take the canvas as parent and three of them store references in the loader. Those references are
 * the bar's fill and number, the splash root, and the consent root with its two answer buttons.
 * Splash and consent start inactive, while the bar's first state depends on the advertising
 * settings.
 */
#include "app/scenes/startup/LoadingScreen.h"

#include "app/prefabs/Frames.h"
#include "app/prefabs/Icons.h"
#include "app/scenes/game/BarBackground.h"
#include "app/scenes/game/PageKit.h"
#include "app/scenes/startup/PolicyButtons.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/theme/LoadingSceneBG.h"
#include "services/ads/TavuAdsBase.h"
#include "services/startup/LoadingProgress.h"

namespace app {
namespace {

using engine::Color;
using engine::Vector2;

// Design pixels from the screen's centre (1080 x 1920).
constexpr Color kShade{0.05f, 0.07f, 0.12f, 0.35f};  // keeps the white texts readable on any theme
constexpr Vector2 kTitlePosition{0, 520};            // where the home screen shows it, so it stays put
constexpr float kTitleSize = 118;
constexpr float kTitleWidth = 1000;
constexpr float kLineHeight = 1.4f;  // a one-line text's box against its font size
constexpr Vector2 kBarPosition{0, -620};
constexpr Vector2 kBarSize{720, 44};
constexpr Color kBarFill{0.36f, 0.78f, 0.42f, 1};
constexpr Vector2 kPercentPosition{0, -540};
constexpr float kPercentSize = 44;
// As wide as the bar, so the number's box lines up with the track 80 pixels below it.
constexpr float kPercentWidth = 720;
constexpr Color kSplashColor{0.15f, 0.42f, 0.86f, 1};
constexpr float kSplashIcon = 260;
constexpr Vector2 kSplashIconPosition{0, 120};
constexpr Vector2 kSplashNamePosition{0, -120};
constexpr Color kDimColor{0.05f, 0.07f, 0.12f, 0.78f};
constexpr Vector2 kCardSize{900, 1060};
constexpr Vector2 kRibbonSize{720, 150};
// From the card's centre: the card's top edge is at 1060 / 2 = 530 and the ribbon reaches 470 + 75
// = 545, so it stands 15 pixels proud of the card.
constexpr float kRibbonY = 470;
constexpr float kHeadingSize = 52;
constexpr Vector2 kHeadingPosition{0, 10};  // in the ribbon
constexpr Vector2 kBodyPosition{0, 160};
constexpr Vector2 kBodySize{760, 420};
// The body text's font size; kBodySize, without the underscore, is the box that holds the text.
constexpr float kBodySize_ = 38;
constexpr float kBodyLineSpacing = 1.15f;
constexpr Vector2 kDocButtonSize{360, 110};
constexpr float kDocButtonsY = -150;
// Distance between the centres of a left and right button, used by the answer row too. Centres at
// -200 and 200 with 360-wide buttons leave a gap of 40, and the outer edges at 380 stay inside the
// card's half width of 450.
constexpr float kDocButtonsApart = 400;
constexpr Vector2 kAnswerSize{360, 140};
constexpr float kAnswersY = -370;

constexpr const char* kTitle = "WORD WHEEL";  // as the home screen writes it
constexpr const char* kHeading = "Your privacy";
constexpr const char* kBody =
    "We use your device's advertising identifier and game statistics to show advertisements and "
    "to make the game better. Please read our User Policy and Privacy Policy. Tap ACCEPT to agree "
    "and start playing.";

// Sets no reference size on the scaler, so its defaults have to suit the 1080 x 1920 layout the
// constants assume.
engine::Object& BuildCanvas() {
  engine::Object& canvas = engine::Object::CreateUI("Canvas", nullptr);
  canvas.AddComponent<engine::Canvas>();
  canvas.AddComponent<engine::CanvasScaler>();
  return canvas;
}

void BuildBackground(engine::Object& canvas) {
  engine::Object& bg = Stretched(canvas, "LoadingSceneBG");
  auto& picture = bg.AddComponent<engine::Image>();
  bg.AddComponent<BarBackground>();  // and in the bars of a landscape window
  // The picture takes the screen's proportions; keeping its own would leave strips uncovered on
  // other screen shapes.
  picture.preserveAspect = false;
  bg.AddComponent<game::LoadingSceneBG>().imageSprite = picture;
  // Added between the picture and the title, so that it darkens the first and not the second.
  Stretched(canvas, "Shade").AddComponent<engine::Image>().color = kShade;
  page::Label(canvas, "Title", kTitle, kTitleSize, page::kWhite, kTitlePosition, {kTitleWidth, kTitleSize * kLineHeight});
}

// Returns the group's root rather than the track, so the caller can switch the track, fill and
// number together.
engine::Object& BuildBar(engine::Object& canvas, services::LoadingProgress& loader) {
  engine::Object& root = Stretched(canvas, "Loading");
  ProgressBar bar = MakeProgressBar(root, kBarSize, kBarFill);
  bar.track.rectTransform()->SetAnchoredPosition(kBarPosition);
  loader.fill = bar.fill;
  loader.num = page::Label(root, "Num", "0%", kPercentSize, page::kWhite, kPercentPosition,
                           {kPercentWidth, kPercentSize * kLineHeight});
  return root;
}

void BuildSplash(engine::Object& canvas, services::LoadingProgress& loader) {
  engine::Object& splash = Stretched(canvas, "SplashScreen");
  splash.AddComponent<engine::Image>().color = kSplashColor;
  MakeIcon(splash, Icon::Gem, kSplashIcon).rectTransform()->SetAnchoredPosition(kSplashIconPosition);
  page::Label(splash, "Name", kTitle, kTitleSize, page::kWhite, kSplashNamePosition, {kTitleWidth, kTitleSize * kLineHeight});
  splash.SetActive(false);
  // The loader gets the root, so one SetActive call covers the colour, icon and name.
  loader.splashScreen = splash;
}

void BuildConsent(engine::Object& canvas, services::LoadingProgress& loader) {
  engine::Object& root = Stretched(canvas, "Privacy");
  Stretched(root, "Mask").AddComponent<engine::Image>().color = kDimColor;
  engine::Object& card = MakePanelCard(root, kCardSize);
  engine::SvgImage& ribbon = MakeRibbon(card, kRibbonSize.x, kRibbonSize.y);
  ribbon.rectTransform()->SetAnchoredPosition({0, kRibbonY});
  page::Label(ribbon.gameObject(), "Heading", kHeading, kHeadingSize, page::kWhite, kHeadingPosition,
              {kRibbonSize.x, kHeadingSize * kLineHeight});
  engine::Text& body = page::Label(card, "Body", kBody, kBodySize_, page::kInk, kBodyPosition, kBodySize);
  body.alignment = engine::TextAnchor::MiddleCenter;
  // The text has no line breaks of its own, so without wrapping it would run out of its 760-wide
  // box.
  body.horizontalOverflow = engine::HorizontalWrapMode::Wrap;
  body.lineSpacing = kBodyLineSpacing;

  // The listeners below keep a pointer to this component, so it sits on the dialog's root, above
  // both buttons that call it.
  auto& documents = root.AddComponent<PolicyButtons>();
  page::TextButton(card, "UserPolicy", "User Policy", {-kDocButtonsApart / 2, kDocButtonsY}, kDocButtonSize,
                   BodyStyle::Neutral)
      .onClick.AddListener(&documents, &PolicyButtons::OpenUserPolicy);
  page::TextButton(card, "PrivacyPolicy", "Privacy Policy", {kDocButtonsApart / 2, kDocButtonsY},
                   kDocButtonSize, BodyStyle::Neutral)
      .onClick.AddListener(&documents, &PolicyButtons::OpenPrivacyPolicy);
  // Neither answer button gets a listener here; they are only handed to the loader, unlike the
  // document buttons.
  loader.noThanks = page::TextButton(card, "NoThanks", "NO THANKS", {-kDocButtonsApart / 2, kAnswersY},
                                     kAnswerSize, BodyStyle::Muted);
  loader.accept = page::TextButton(card, "Accept", "ACCEPT", {kDocButtonsApart / 2, kAnswersY}, kAnswerSize,
                                   BodyStyle::Primary);
  root.SetActive(false);
  loader.privacy = root;
}

}  // namespace

services::LoadingProgress& BuildLoadingScreen() {
  engine::Object& canvas = BuildCanvas();
  // On an object of its own outside the canvas, so switching a group off does not switch the
  // loader off with it.
  auto& loader = engine::Object::Create("LoadingProgress").AddComponent<services::LoadingProgress>();
  BuildBackground(canvas);
  // A pre-installed build shows the bar once the consent question is settled; other builds never
  // ask, so theirs is on from the start.
  engine::Object& bar = BuildBar(canvas, loader);
  bar.SetActive(!services::Tavu::TavuAdsBase::Setting()->preinstalled);
  // Listed whatever the setting, so for builds that are not pre-installed gameStart holds a bar
  // that is already on.
  loader.gameStart.push_back(bar);
  BuildSplash(canvas, loader);
  // Built last, which puts the dialog after the bar and the splash among the canvas's children.
  BuildConsent(canvas, loader);
  return loader;
}

}  // namespace app
