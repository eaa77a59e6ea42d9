#include "app/scenes/game/PageKit.h"

#include "engine/render/ShapeFactory.h"

namespace app::page {
namespace {

using engine::Object;
using engine::Vector2;

constexpr int kButtonRadius = 44;
constexpr int kCardRadius = 48;
constexpr int kShadowRadius = 48;
constexpr int kShadowBlur = 28;
constexpr engine::Color kShadowColor{0, 0, 0, 0.28f};
constexpr Vector2 kShadowOffset{0, -14};
constexpr float kCaptionShare = 0.4f;  // caption size against the button's height
constexpr float kGlyphShare = 0.5f;

engine::Image& Body(Object& o, engine::SpritePtr sprite, engine::Color color) {
  auto& image = o.AddComponent<engine::Image>();
  image.sprite = std::move(sprite);
  image.type = engine::Image::Type::Sliced;
  image.color = color;
  return image;
}

// Stand-in glyphs in the text font for the icons by name.
std::string GlyphText(const std::string& icon) {
  if (icon == "pause") return "\u275A\u275A";
  if (icon == "gear") return "\u2699";
  if (icon == "close") return "\u2715";
  if (icon == "home") return "\u2302";
  if (icon == "play") return "\u25B6";
  return icon;
}

engine::Button& MakeButton(Object& o) {
  auto& button = o.AddComponent<engine::Button>();
  button.transition = engine::Button::Transition::Scale;
  return button;
}

}  // namespace

Object& Stretched(std::string name, Object& parent) {
  Object& o = Object::CreateUI(std::move(name), &parent);
  o.SetLayer(engine::Layers::UI);
  engine::RectTransform& rt = *o.rectTransform();
  rt.SetAnchors({0, 0}, {1, 1});
  rt.SetSizeDelta({0, 0});
  return o;
}

Object& Placed(std::string name, Object& parent, Vector2 position, Vector2 size, Vector2 anchor) {
  Object& o = Object::CreateUI(std::move(name), &parent);
  o.SetLayer(engine::Layers::UI);
  engine::RectTransform& rt = *o.rectTransform();
  rt.SetAnchors(anchor, anchor);
  rt.SetPivot({0.5f, 0.5f});
  rt.SetAnchoredPosition(position);
  rt.SetSizeDelta(size);
  return o;
}

engine::Text& Label(Object& parent, std::string name, std::string text, float fontSize, engine::Color color,
                    Vector2 position, Vector2 size) {
  Object& o = Placed(std::move(name), parent, position, size);
  auto& label = o.AddComponent<engine::Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.bold = true;
  label.color = color;
  label.alignment = engine::TextAnchor::MiddleCenter;
  label.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  label.raycastTarget = false;
  return label;
}

engine::Button& TextButton(Object& parent, std::string name, std::string caption, Vector2 position,
                           Vector2 size, engine::Color color) {
  Object& o = Placed(std::move(name), parent, position, size);
  Body(o, engine::ShapeFactory::RoundedRect(kButtonRadius), color);
  Label(o, "Caption", std::move(caption), size.y * kCaptionShare, kWhite, {0, 0}, size);
  return MakeButton(o);
}

engine::Button& RoundButton(Object& parent, std::string name, const std::string& glyph, Vector2 position,
                            float diameter, engine::Color color, Vector2 anchor) {
  Object& o = Placed(std::move(name), parent, position, {diameter, diameter}, anchor);
  auto& body = o.AddComponent<engine::Image>();
  body.sprite = engine::ShapeFactory::Circle(static_cast<int>(diameter));
  body.color = color;
  if (!glyph.empty())
    Label(o, "Icon", GlyphText(glyph), diameter * kGlyphShare, kWhite, {0, 0}, {diameter, diameter});
  return MakeButton(o);
}

Card MakeCard(Object& parent, std::string name, Vector2 position, Vector2 size) {
  Object& o = Placed(std::move(name), parent, position, size);
  auto& group = o.AddComponent<engine::CanvasGroup>();
  group.alpha = 0;
  Object& shadow = Placed("Shadow", o, kShadowOffset, size + Vector2{2.0f * kShadowBlur, 2.0f * kShadowBlur});
  Body(shadow, engine::ShapeFactory::SoftShadow(kShadowRadius, kShadowBlur), kShadowColor).raycastTarget =
      false;
  Object& face = Stretched("Face", o);
  Body(face, engine::ShapeFactory::RoundedRect(kCardRadius), kCardColor);
  // The card's own image is its face: the page's scale and taps act on the card root.
  auto& image = o.AddComponent<engine::Image>();
  image.color = engine::Color{1, 1, 1, 0};
  return {o, image, group};
}

}  // namespace app::page
