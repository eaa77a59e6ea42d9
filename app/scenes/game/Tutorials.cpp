#include "app/scenes/game/Tutorials.h"

#include <optional>
#include <string>
#include <string_view>

#include "app/DrawOrder.h"
#include "app/prefabs/Frames.h"
#include "app/prefabs/Hand.h"
#include "app/prefabs/Icons.h"
#include "app/scenes/game/BannerClearance.h"
#include "app/scenes/game/GameScreens.h"
#include "app/scenes/game/PageKit.h"
#include "app/scenes/game/PagesBackdrop.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "game/boosters/RocketPropCtrl.h"
#include "game/guide/Guide.h"
#include "game/guide/GuideCtrl.h"
#include "game/guide/RandomGuide.h"
#include "game/guide/RocketGuide.h"
#include "game/guide/SwipeGuide.h"
#include "game/ui/UIManager.h"

namespace app {
namespace {

using engine::Object;
using engine::Vector2;

constexpr int kShuffleLessonLevel = 5;
constexpr int kSwipeLessonLevel = 1;
constexpr float kCameraSize = 9.6f;  // as the main camera's
constexpr float kCameraDepth = -10;

// Cards, in design pixels (1080 x 1920), centred across the screen. Every card but the swipe
// lesson's sits at one height, over the wheel and clear of the raised controls; the swipe lesson's
// hangs from the top edge, over the raised board column. Cards keep clear of a shown banner.
constexpr float kTextSize = 46;
constexpr float kTitleSize = 56;
constexpr float kTitleFromTop = 70;       // the title's centre below the card's top edge
constexpr float kTextFromTop = 150;       // the text's centre (one line; two for a taller card)
constexpr float kTextMargin = 70;         // each side of a text that may wrap (a bonus word's)
constexpr float kOneLineTextMargin = 40;  // each side of a card's one line over its own button
constexpr float kTextBottomMargin = 25;   // under a text that may wrap
constexpr float kTextHalfLine = kTextSize * page::kLineBox / 2;
constexpr Vector2 kPointerSize{150, 150};
constexpr Vector2 kHandFromFingertip{0.05f, -0.44f};  // the picture's centre from its fingertip, in its sizes
constexpr float kTurnedOver = 180;                     // degrees: a hand pointing down
constexpr Vector2 kCardButtonSize{300, 120};
constexpr float kCardButtonFromBottom = 90;  // its centre above the card's bottom edge
constexpr float kPictureSize = 100;
constexpr float kPictureY = 5;
constexpr float kCardWidth = 900;
constexpr float kCardY = -130;             // from the centre: every card's middle but the swipe lesson's
constexpr float kSwipeCardFromTop = -110;  // the swipe lesson's, from the top edge

struct Lesson {
  const char* name;
  const char* title;
  const char* text;
  float cardHeight;
  const char* buttonCaption = nullptr;         // a button of the card's own that closes the step
  std::optional<Icon> picture = std::nullopt;  // over the button
};

constexpr Lesson kSwipe{"Swipe", "Make a word", "Slide over the letters to spell it", 200};
constexpr Lesson kHint{"Hint", "Need a hand?", "Tap the lamp to open one letter", 200};
constexpr Lesson kHammer{"Hammer", "The hammer", "Tap it, then the tile to open", 200};
constexpr Lesson kRocket{"Rocket", "Rockets!", "Each rocket opens a letter for you",
                         480,      "LAUNCH",   Icon::Rocket};
constexpr Lesson kShuffle{"Random", "Shuffle", "Stuck? Mix up the letters", 480, "GOT IT", Icon::Shuffle};
constexpr Lesson kExtraWords{"ExtraWords", "Bonus word!", "Words off the board fill the star. Tap it", 280};

// Where a hand points at a raised control (its fingertip), from the centre: from above the hint
// and hammer buttons (pointing down, so the hand stays clear of a bottom banner), from below the
// bonus-words button.
struct PointAt {
  Vector2 fingertip;
  bool fromAbove;
};
constexpr PointAt kHintPointer{{422, -596}, true};
constexpr PointAt kHammerPointer{{422, -426}, true};
constexpr PointAt kExtraWordsPointer{{-400, -540}, false};

// What MakeStep hands back for further wiring. Both references point at objects in the scene tree,
// so the struct itself may be a temporary.
template <class Step>
struct Made {
  Step& step;
  Object& content;  // the backdrop and the card
};

// A step: full-screen, off, with its canvas group; child 0 holds its backdrop and card (the swipe
// lesson's hands come after it), so a raised control goes on top of both.
template <class Step>
Made<Step> MakeStep(Object& layer, const Lesson& lesson) {
  Object& root = Stretched(layer, lesson.name);
  root.AddComponent<engine::CanvasGroup>();
  auto& step = root.AddComponent<Step>();
  Object& content = Stretched(root, "Content");
  step.mask = &BuildBackdrop(content);
  const Vector2 size{kCardWidth, lesson.cardHeight};
  Object& card = MakePanelCard(content, size);
  const bool fromTop = std::string_view(lesson.name) == kSwipe.name;
  engine::RectTransform& cardRect = *card.rectTransform();
  cardRect.SetAnchors({0.5f, fromTop ? 1.0f : 0.5f}, {0.5f, fromTop ? 1.0f : 0.5f});
  cardRect.SetAnchoredPosition({0, fromTop ? kSwipeCardFromTop : kCardY});
  card.AddComponent<BannerClearance>();
  const bool withButton = lesson.buttonCaption != nullptr;
  const float top = size.y / 2;
  page::Label(card, "Title", lesson.title, kTitleSize, page::kInk, {0, top - kTitleFromTop},
              {size.x, kTitleSize * page::kLineBox});
  // A card without a button of its own gives its text the room down to its bottom edge, where a
  // long text wraps into a second line.
  const float textTop = top - kTextFromTop + kTextHalfLine;
  const float textBottom = withButton ? top - kTextFromTop - kTextHalfLine : -top + kTextBottomMargin;
  const float textMargin = withButton ? kOneLineTextMargin : kTextMargin;
  engine::Text& text =
      page::Label(card, "Text", lesson.text, kTextSize, page::kInk, {0, (textTop + textBottom) / 2},
                  {size.x - 2 * textMargin, textTop - textBottom});
  text.bold = false;
  text.horizontalOverflow = engine::HorizontalWrapMode::Wrap;
  if (lesson.picture) {
    engine::SvgImage& picture = MakeIcon(card, *lesson.picture, kPictureSize, "Picture");
    picture.rectTransform()->SetAnchoredPosition({0, kPictureY});
    if (IsGlyph(*lesson.picture)) picture.color = ColorsOf(BodyStyle::Secondary).face;
  }
  if (withButton) {
    engine::Button& button = page::TextButton(card, "Button", lesson.buttonCaption, {0, -size.y / 2 + kCardButtonFromBottom},
                                              kCardButtonSize, BodyStyle::Primary);
    auto& trigger = button.gameObject().AddComponent<engine::EventTrigger>();
    trigger.onPointerDown.AddListener(&step, &game::Guide::OnButtonPointerDown);
    trigger.onPointerUp.AddListener(&step, &game::Guide::OnButtonPointerUp);
  }
  return {step, content};
}

// A hand resting on the control the step raises: the picture's fingertip (0.45, 0.94 of it from its
// lower left) at the point, the hand below it, or turned over above it.
void Pointer(Object& content, PointAt point) {
  Object& at = page::Placed(content, "Pointer", point.fingertip, {0, 0});
  engine::RectTransform& picture = *MakeIcon(at, Icon::Hand, kPointerSize.x, "Picture").rectTransform();
  const Vector2 fromTip{kHandFromFingertip.x * kPointerSize.x, kHandFromFingertip.y * kPointerSize.y};
  picture.SetAnchoredPosition(point.fromAbove ? Vector2{-fromTip.x, -fromTip.y} : fromTip);
  if (point.fromAbove) picture.SetLocalEulerAngles({0, 0, kTurnedOver});
}

engine::Camera& BuildPagesCamera() {
  Object& o = Object::Create("UICamera");
  o.transform().SetPosition({0, 0, kCameraDepth});
  auto& camera = o.AddComponent<engine::Camera>();
  camera.orthographicSize = kCameraSize;
  camera.cullingMask = game::SwipeGuide::kPagesCullingMask;
  camera.clearFlags = engine::CameraClearFlags::Nothing;
  camera.depth = 1;
  camera.overlaySortingOrder = draw_order::kTutorial;
  return camera;
}

}  // namespace

void BuildTutorials(GameScreens& screens) {
  PlayScreen& play = screens.play;
  engine::Camera& uiCamera = BuildPagesCamera();

  Object& layer = Object::CreateUI("Guide", nullptr);
  layer.SetLayer(engine::Layers::UI);
  layer.AddComponent<engine::Canvas>().sortingOrder = draw_order::kTutorial;
  layer.AddComponent<engine::CanvasScaler>();
  auto& blocker = layer.AddComponent<engine::Image>();
  blocker.color = engine::Color::Clear();
  auto& guides = layer.AddComponent<game::GuideCtrl>();

  auto& swipe = MakeStep<game::SwipeGuide>(layer, kSwipe).step;
  swipe.word = play.strip;
  swipe.uiCamera = &uiCamera;
  swipe.circle = play.wheel;
  swipe.hand = [](Object* parent) -> Object& { return BuildHand(parent, draw_order::kTutorialHand); };

  auto hint = MakeStep<game::Guide>(layer, kHint);
  Pointer(hint.content, kHintPointer);
  hint.step.highlightObj = play.boosters.hintButton;
  hint.step.closeCircleTouch = true;

  // The rocket control is not raised: the volley that the lesson's button launches is made beside
  // it, and would go off with the step.
  auto& rocket = MakeStep<game::RocketGuide>(layer, kRocket).step;
  rocket.closeCircleTouch = true;
  if (play.randomButton) rocket.randomButton = play.randomButton->GetComponent<engine::Collider2D>();
  play.boosters.rocket->guideButton = rocket.GetComponentInChildren<engine::Button>(true);

  auto hammer = MakeStep<game::Guide>(layer, kHammer);
  Pointer(hammer.content, kHammerPointer);
  hammer.step.highlightObj = play.boosters.hammerButton;
  hammer.step.closeCircleTouch = true;

  auto& shuffle = MakeStep<game::RandomGuide>(layer, kShuffle).step;
  shuffle.randomButton = play.randomButton;
  shuffle.closeCircleTouch = true;

  auto extra = MakeStep<game::Guide>(layer, kExtraWords);
  Pointer(extra.content, kExtraWordsPointer);
  extra.step.highlightObj = screens.bonus.button;
  // The wheel stays free: a player who swipes on instead of tapping the star may (a board word
  // then ends the lesson), and at level 1 the swipe lesson it sets aside waits for that word.
  extra.step.closeCircleTouch = false;

  for (int i = 0; i < layer.childCount(); ++i) layer.GetChild(i).SetActive(false);

  guides.guideDic.Add(kSwipeLessonLevel, kSwipe.name);
  guides.guideDic.Add(kHintShowLevel, kHint.name);
  guides.guideDic.Add(kRocketShowLevel, kRocket.name);
  guides.guideDic.Add(kHammerShowLevel, kHammer.name);
  guides.guideDic.Add(kShuffleLessonLevel, kShuffle.name);
  if (screens.pages.uiManager) screens.pages.uiManager->tutorialLayer = &layer;
}

}  // namespace app
