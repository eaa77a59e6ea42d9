/*
 * Builds each widget as a small tree of UI objects carrying sliced or filled images. The two
 * button makers differ only in shape and corner radius and share Body, which takes its colours
 * from ColorsOf; SetBodyStyle later writes colours from that same table onto a body that already
 * exists. Inner layers are Stretched children of a Centred root, and their creation order matters,
 * because later siblings draw over earlier ones.
 */
#include "app/prefabs/Frames.h"

#include <algorithm>
#include <cmath>

#include "app/prefabs/Icons.h"
#include "app/prefabs/TileSprite.h"
#include "engine/render/ShapeFactory.h"

namespace app {
namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;

constexpr float kLipShare = 0.08f;  // of the body's height
constexpr float kLipMin = 6;
constexpr float kCornerShare = 0.3f;  // corner radius, of the body's height
constexpr int kCardRadius = 44;
constexpr int kCardShadowBlur = 36;
constexpr Vector2 kCardShadowOffset{0, -14};
constexpr Color kCardFace{1, 1, 1, 0.97f};
constexpr Color kCardShadow{0.1f, 0.12f, 0.25f, 0.35f};
// A track reads on every background, light or dark: a light rim round a dark groove.
constexpr Color kTrack{1, 1, 1, 0.85f};  // the rim
constexpr Color kGroove{0.08f, 0.1f, 0.2f, 0.7f};
constexpr float kRimWidth = 3;
constexpr float kTrackInset = 6;  // the fill sits this far inside the track
// The ribbon picture is 480 x 120 and its folded ends are 100 wide.
constexpr float kRibbonEndShare = 100.0f / 480.0f;

// Splits 0xRRGGBB into channels from 0 to 1, fully opaque: 0x46C46F gives 70, 196 and 111 over
// 255.
constexpr Color Hex(unsigned rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1};
}

Object& Centred(Object& parent, std::string name, Vector2 size) {
  Object& o = Object::CreateUI(std::move(name), &parent);
  o.SetLayer(engine::Layers::UI);
  engine::RectTransform& rt = *o.rectTransform();
  rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt.SetPivot({0.5f, 0.5f});
  rt.SetSizeDelta(size);
  return o;
}

engine::Image& SlicedImage(Object& o, const engine::SpritePtr& sprite, Color color) {
  auto& image = o.AddComponent<engine::Image>();
  image.sprite = sprite;
  image.type = engine::Image::Type::Sliced;
  image.color = color;
  return image;
}

ButtonBody Body(Object& parent, BodyStyle style, Vector2 size, float radius, std::string name) {
  const float lip = std::max(kLipMin, std::round(size.y * kLipShare));
  const auto shape = engine::ShapeFactory::RoundedRect(static_cast<int>(std::round(radius)));
  const BodyColors colors = ColorsOf(style);
  Object& root = Centred(parent, std::move(name), size);
  engine::Image& lipImage = SlicedImage(root, shape, colors.lip);
  // Shorter by the lip and raised by half of it, the face keeps its top edge level with the root's
  // and uncovers the lip at the bottom only. At height 100 the lip is 8, so the face is 92 tall
  // and moves up 4.
  Object& faceObject = Stretched(root, "Face", {0, -lip}, {0, lip / 2});
  engine::Image& face = SlicedImage(faceObject, shape, colors.face);
  face.raycastTarget = false;
  return {root, lipImage, face};
}

}  // namespace

// With the anchors on the parent's corners, the size delta adds to the parent's size and is shared
// by opposite sides: a grow of -6 insets each edge by 3. The child follows when the parent is
// resized.
Object& Stretched(Object& parent, std::string name, Vector2 grow, Vector2 offset) {
  Object& o = Object::CreateUI(std::move(name), &parent);
  o.SetLayer(engine::Layers::UI);
  engine::RectTransform& rt = *o.rectTransform();
  rt.SetAnchors({0, 0}, {1, 1});
  rt.SetSizeDelta(grow);
  rt.SetAnchoredPosition(offset);
  return o;
}

engine::Image& AddFill(Object& object, Color color) {
  auto& image = object.AddComponent<engine::Image>();
  image.color = color;
  return image;
}

// The diameter only picks the circle sprite, cut to whole pixels; the object's rectangle is not
// set here, so the caller sizes it.
engine::Image& AddDisc(Object& object, float diameter, Color color) {
  engine::Image& image = AddFill(object, color);
  image.sprite = engine::ShapeFactory::Circle(static_cast<int>(diameter));
  image.raycastTarget = false;
  return image;
}

BodyColors ColorsOf(BodyStyle style) {
  switch (style) {
    case BodyStyle::Primary:
      return {Hex(0x46C46F), Hex(0x2E9553), Color::White()};
    case BodyStyle::Secondary:
      return {Hex(0x4AA9FF), Hex(0x2F78D8), Color::White()};
    case BodyStyle::Neutral:
      return {Hex(0xFFFFFF), Hex(0xC9D3E3), Hex(0x3A4560)};
    case BodyStyle::Warning:
      return {Hex(0xFF6B5E), Hex(0xD9473F), Color::White()};
    case BodyStyle::Muted:
      return {Hex(0xB4BDCC), Hex(0x8B95A8), Color::White()};
  }
  // Reached only by a value outside the enumerators. The switch has no default, so a compiler can
  // warn when a new style lacks its case.
  return {Color::White(), Color::White(), Color::Black()};
}

ButtonBody MakeButtonBody(Object& parent, BodyStyle style, Vector2 size, std::string name) {
  return Body(parent, style, size, size.y * kCornerShare, std::move(name));
}

ButtonBody MakeRoundButtonBody(Object& parent, BodyStyle style, float diameter, std::string name) {
  return Body(parent, style, {diameter, diameter}, diameter / 2, std::move(name));
}

// The body is const yet recoloured, since it only holds references to the images. Ink is not
// applied: the owner of the text or glyph tints it, as SwitchLook does.
void SetBodyStyle(const ButtonBody& body, BodyStyle style) {
  const BodyColors colors = ColorsOf(style);
  body.lip.color = colors.lip;
  body.face.color = colors.face;
}

Object& MakePanelCard(Object& parent, Vector2 size, std::string name) {
  Object& root = Centred(parent, std::move(name), size);
  // Created before the face so that it lies behind it. Growing by 36 adds 18 on each side, and the
  // shift of 14 down leaves 32 showing below the card and 4 above.
  Object& shadow = Stretched(root, "Shadow", {kCardShadowBlur, kCardShadowBlur}, kCardShadowOffset);
  SlicedImage(shadow, engine::ShapeFactory::SoftShadow(kCardRadius, kCardShadowBlur), kCardShadow)
      .raycastTarget = false;
  // The face takes the pointer, so a press on the card does not fall through to what lies under it.
  SlicedImage(Stretched(root, "Face"), engine::ShapeFactory::RoundedRect(kCardRadius), kCardFace);
  return root;
}

engine::SvgImage& MakeRibbon(Object& parent, float width, float height, std::string name) {
  Object& o = Centred(parent, std::move(name), {width, height});
  auto& image = o.AddComponent<engine::SvgImage>();
  image.svg = IconResource(Icon::Ribbon);
  image.type = engine::Image::Type::Sliced;
  // Only the left and right ends are held, each about 0.21 of the picture's width.
  image.svgBorder = {kRibbonEndShare, 0, kRibbonEndShare, 0};
  image.raycastTarget = false;
  return image;
}

ProgressBar MakeProgressBar(Object& parent, Vector2 size, Color fillColor, std::string name) {
  Object& root = Centred(parent, std::move(name), size);
  engine::Image& track =
      SlicedImage(root, engine::ShapeFactory::RoundedRect(static_cast<int>(size.y / 2)), kTrack);
  track.raycastTarget = false;
  Object& grooveObject = Stretched(root, "Groove", {-2 * kRimWidth, -2 * kRimWidth});
  // The radius shrinks by the rim's width, which keeps the rim even round the ends: a bar 40 high
  // has radius 20 outside and 17 here.
  engine::Image& groove = SlicedImage(
      grooveObject, engine::ShapeFactory::RoundedRect(static_cast<int>(size.y / 2 - kRimWidth)), kGroove);
  groove.raycastTarget = false;
  // Must equal the Fill object's rectangle below, or the pill would be stretched: a 400 x 40 bar
  // gives 388 x 28. Both sides of the bar must exceed 12.
  const Vector2 inner{size.x - 2 * kTrackInset, size.y - 2 * kTrackInset};
  Object& fillObject = Stretched(root, "Fill", {-2 * kTrackInset, -2 * kTrackInset});
  auto& fill = fillObject.AddComponent<engine::Image>();
  // Drawn whole at its own size, so the cut edge moves and the round ends keep their shape.
  fill.sprite = PillSprite(static_cast<int>(inner.x), static_cast<int>(inner.y));
  fill.type = engine::Image::Type::Filled;
  fill.fillMethod = engine::FillMethod::Horizontal;
  fill.fillOrigin = 0;
  fill.color = fillColor;
  fill.raycastTarget = false;
  return {track, fill};
}

}  // namespace app
