#include "app/scenes/game/Economy.h"

#include "app/scenes/game/GameScreens.h"

#include "engine/render/ShapeFactory.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/GemManager.h"
#include "game/economy/PropManager.h"

namespace app {
namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;

// Design pixels, anchored to the top-left corner; the rest place is what Show and Shake return to.
constexpr Vector2 kRestPosition{game::GemManager::kRestX, game::GemManager::kShownY};
constexpr Vector2 kSize{280, 88};
constexpr int kCornerRadius = 44;
constexpr Color kPillColor{0.08f, 0.10f, 0.18f, 0.55f};
constexpr Vector2 kShadowOffset{0, -5};
constexpr int kShadowBlur = 10;
constexpr Color kShadowColor{0, 0, 0, 0.25f};
constexpr float kIconSize = 64;
constexpr float kIconX = 46;  // from the left edge
constexpr Color kGemColor = Color::FromRgb(0x4FD8F0);
constexpr Color kGemShine{1, 1, 1, 0.55f};
constexpr Vector2 kShineOffset{-10, 10};
constexpr float kNumberSize = 50;
constexpr float kNumberLeft = 88;
constexpr float kNumberRight = 80;
constexpr Color kNumberColor = Color::White();
constexpr float kPlusSize = 56;
constexpr float kPlusX = -36;  // from the right edge
constexpr Color kPlusColor = Color::FromRgb(0x5BD46A);
constexpr float kPlusTextSize = 46;

engine::Image& AddImage(Object& o, engine::SpritePtr sprite, Color color, bool sliced = false) {
  auto& image = o.AddComponent<engine::Image>();
  image.sprite = std::move(sprite);
  image.color = color;
  image.type = sliced ? engine::Image::Type::Sliced : engine::Image::Type::Simple;
  image.raycastTarget = false;
  return image;
}

engine::Text& AddText(Object& o, float size, Color color, engine::TextAnchor alignment) {
  auto& text = o.AddComponent<engine::Text>();
  text.fontSize = size;
  text.bold = true;
  text.color = color;
  text.alignment = alignment;
  text.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  text.raycastTarget = false;
  return text;
}

// A child placed by its centre against one side of the parent (anchor x 0 left, 1 right).
Object& Placed(const char* name, Object& parent, float anchorX, float x, Vector2 size) {
  Object& o = Object::CreateUI(name, &parent);
  engine::RectTransform& rt = *o.rectTransform();
  rt.SetAnchors({anchorX, 0.5f}, {anchorX, 0.5f});
  rt.SetAnchoredPosition({x, 0});
  rt.SetSizeDelta(size);
  return o;
}

void BuildGemIcon(Object& counter) {
  Object& icon = Placed("GemIcon", counter, 0, kIconX, {kIconSize, kIconSize});
  icon.transform().SetLocalEulerAngles({0, 0, 45});
  AddImage(icon, engine::ShapeFactory::RoundedRect(10), kGemColor, true);
  Object& shine = Placed("Shine", icon, 0.5f, 0, {kIconSize * 0.3f, kIconSize * 0.3f});
  shine.rectTransform()->SetAnchoredPosition(kShineOffset);  // the upper corner once turned
  AddImage(shine, engine::ShapeFactory::Circle(32), kGemShine);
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
  number.rectTransform()->SetOffsetMin({kNumberLeft, 0});
  number.rectTransform()->SetOffsetMax({-kNumberRight, 0});
  engine::Text& text = AddText(number, kNumberSize, kNumberColor, engine::TextAnchor::MiddleCenter);

  Object& plus = Placed("Plus", counter, 1, kPlusX, {kPlusSize, kPlusSize});
  AddImage(plus, engine::ShapeFactory::Circle(static_cast<int>(kPlusSize)), kPlusColor);
  Object& plusSign = Object::CreateUI("Sign", &plus);
  plusSign.rectTransform()->SetAnchors({0, 0}, {1, 1});
  plusSign.rectTransform()->SetSizeDelta({0, 0});
  AddText(plusSign, kPlusTextSize, Color::White(), engine::TextAnchor::MiddleCenter).text = "+";

  auto& button = counter.AddComponent<engine::Button>();
  button.transition = engine::Button::Transition::Scale;
  button.targetGraphic = background;
  auto& gems = counter.AddComponent<game::GemManager>();
  gems.gemNumText = text;
  return gems;
}

}  // namespace

void BuildEconomy(GameScreens& screens) {
  screens.economy.gems = &BuildGemCounter(*screens.pagesCanvas);
  screens.economy.props = &Object::Create("PropManager").AddComponent<game::PropManager>();
}

}  // namespace app
