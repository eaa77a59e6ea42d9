/*
 * Builds the gem counter at the top left of the pages' canvas and a separate object for the prop
 * manager, and stores both in screens.economy. The counter is layered from back to front as
 * shadow, pill, gem icon, number and plus sign, and the counter as a whole is one button. The plus
 * sign carries the wobble animation, which is looked up by the object's name once the counter
 * stands. The pages' canvas has to exist first.
 */
#include "app/scenes/game/Economy.h"

#include <utility>

#include "app/prefabs/Frames.h"
#include "app/prefabs/Icons.h"
#include "app/prefabs/LabelText.h"
#include "app/scenes/game/GameScreens.h"
#include "app/scenes/game/PageKit.h"
#include "engine/render/ShapeFactory.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/GemManager.h"
#include "game/economy/PropManager.h"
#include "game/ui/CustomTweenAnimation.h"

namespace app {
namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;
using Icon = app::Icon;

// Design pixels, anchored to the top-left corner; the rest place is what Show and Shake return to.
constexpr Vector2 kRestPosition{game::GemManager::kRestX, game::GemManager::kShownY};
constexpr Vector2 kSize{300, 88};
// Half the height of 88, so the pill's ends are full half circles; change the two together.
constexpr int kCornerRadius = 44;
constexpr Color kPillColor{0.08f, 0.10f, 0.18f, 0.55f};
constexpr Vector2 kShadowOffset{0, -5};
constexpr int kShadowBlur = 10;
constexpr Color kShadowColor{0, 0, 0, 0.25f};
constexpr float kIconSize = 76;
constexpr float kIconX = 44;  // from the left edge
constexpr float kNumberSize = 46;
// The icon spans 6 to 82 and the plus sign 236 to 292 of the 300 width, so insets of 84 and 66
// leave the number 84 to 234, clear of both by 2.
constexpr float kNumberLeft = 84;
constexpr float kNumberRight = 66;
constexpr Color kNumberColor = Color::White();
constexpr float kPlusSize = 56;
constexpr float kPlusX = -36;  // from the right edge
constexpr float kPlusTextSize = 46;

engine::Image& AddImage(Object& o, engine::SpritePtr sprite, Color color, bool sliced = false) {
  auto& image = o.AddComponent<engine::Image>();
  image.sprite = std::move(sprite);
  image.color = color;
  image.type = sliced ? engine::Image::Type::Sliced : engine::Image::Type::Simple;
  // Pictures made here let taps through; the counter's background turns this back on for itself.
  image.raycastTarget = false;
  return image;
}

// One cycle of the shop icon's wobble, as a share of its 7 degrees: a quick shake, then a rest.
engine::AnimationCurve ShopIconWobble() {
  engine::AnimationCurve curve;
  // The first entry names its type because the list takes its element type from it; the bare
  // braces after it cannot supply one.
  for (const auto& [time, value] : {std::pair{0.0f, 0.0f},
                                    {0.06f, 1.0f},
                                    {0.12f, -1.0f},
                                    {0.18f, 1.0f},
                                    {0.24f, -0.6f},
                                    {0.3f, 0.0f},
                                    {1.0f, 0.0f}})
    curve.AddKey(time, value);
  // The curve starts and ends at 0, so repeated cycles join without a jump. The key of -0.6 means
  // 4.2 degrees the other way, and from 0.3 to the end the icon is still.
  return curve;
}

void BuildGemIcon(Object& counter) {
  engine::RectTransform& rt = *MakeIcon(counter, Icon::Gem, kIconSize, "GemIcon").rectTransform();
  rt.SetAnchors({0, 0.5f}, {0, 0.5f});
  rt.SetAnchoredPosition({kIconX, 0});
}

game::GemManager& BuildGemCounter(Object& canvas) {
  engine::BuildScope scope;  // the number's text is wired before the counter's creation step
  Object& counter = Object::CreateUI("GemManager", &canvas);
  counter.SetLayer(engine::Layers::UI);
  engine::RectTransform& rt = *counter.rectTransform();
  rt.SetAnchors({0, 1}, {0, 1});
  rt.SetAnchoredPosition(kRestPosition);
  rt.SetSizeDelta(kSize);

  Object& shadow = Object::CreateUI("Shadow", &counter);
  shadow.rectTransform()->SetAnchors({0, 0}, {1, 1});
  // With stretched anchors this is added to the parent's size: 300 x 88 becomes 320 x 108, which
  // gives the blur 10 on every side.
  shadow.rectTransform()->SetSizeDelta({2 * kShadowBlur, 2 * kShadowBlur});
  shadow.rectTransform()->SetAnchoredPosition(kShadowOffset);
  AddImage(shadow, engine::ShapeFactory::SoftShadow(kCornerRadius, kShadowBlur), kShadowColor, true);

  Object& pill = Object::CreateUI("Background", &counter);
  pill.rectTransform()->SetAnchors({0, 0}, {1, 1});
  pill.rectTransform()->SetSizeDelta({0, 0});
  engine::Image& background =
      AddImage(pill, engine::ShapeFactory::RoundedRect(kCornerRadius), kPillColor, true);
  background.raycastTarget = true;  // the whole counter takes the tap

  BuildGemIcon(counter);

  Object& number = Object::CreateUI("GemNum", &counter);
  number.rectTransform()->SetAnchors({0, 0}, {1, 1});
  // The anchors stretch over the counter, so these two offsets are insets from its left and right
  // edges.
  number.rectTransform()->SetOffsetMin({kNumberLeft, 0});
  number.rectTransform()->SetOffsetMax({-kNumberRight, 0});
  engine::Text& text = AddLabelText(number, kNumberSize, kNumberColor);

  // BuildEconomy finds this object by its name, so renaming it here means renaming it there.
  Object& plus = page::Placed(counter, "Plus", {kPlusX, 0}, {kPlusSize, kPlusSize}, {1, 0.5f});
  AddImage(plus, engine::ShapeFactory::Circle(static_cast<int>(kPlusSize)),
           ColorsOf(BodyStyle::Primary).face);
  AddLabelText(Stretched(plus, "Sign"), kPlusTextSize, Color::White()).text = "+";
  plus.AddComponent<game::CustomTweenAnimation>().customCurve = ShopIconWobble();

  auto& button = counter.AddComponent<engine::Button>();
  button.transition = engine::Button::Transition::Scale;
  // The button sits on the counter's root, which has no image of its own, so the pill serves as
  // its graphic.
  button.targetGraphic = background;
  auto& gems = counter.AddComponent<game::GemManager>();
  // Has to happen before the function returns, since the build scope opened at the top ends there.
  gems.gemNumText = text;
  return gems;
}

}  // namespace

void BuildEconomy(GameScreens& screens) {
  screens.economy.gems = &BuildGemCounter(*screens.pagesCanvas);
  // Needs the counter from the step above, and a Plus child that carries the animation component.
  screens.economy.shopIcon =
      screens.economy.gems->gameObject().FindChild("Plus")->GetComponent<game::CustomTweenAnimation>();
  // Created without a parent, so it does not belong to the pages' canvas.
  screens.economy.props = &Object::Create("PropManager").AddComponent<game::PropManager>();
}

}  // namespace app
