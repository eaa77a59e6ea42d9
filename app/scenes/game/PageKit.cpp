/*
 * Makes UI objects in two steps: a body or plain object is created, then placed by one anchor
 * point and an offset from it. Buttons have the Button component on the body's root and their
 * content on its "Face" child, and FaceOf and CaptionOf find these parts again by name. The names
 * "Face" and "Caption" are therefore a contract between the makers here, the lookups and the
 * screens that use them.
 */
#include "app/scenes/game/PageKit.h"

#include "app/prefabs/LabelText.h"

namespace app::page {
namespace {

using engine::Object;
using engine::Vector2;

// A 140-high button gets a caption of 140 * 0.36 = 50.4.
constexpr float kCaptionShare = 0.36f;  // caption size against the button's height
constexpr float kGlyphShare = 0.56f;    // glyph size against a round button's diameter
constexpr engine::Color kPressedTint{0.8f, 0.8f, 0.8f, 1};
constexpr engine::Color kNotReadyTint{0.62f, 0.64f, 0.68f, 1};  // a rewarded button with no ad ready

// Both anchors go to the same point, so the rect does not stretch with its parent and its size
// delta is its real size.
void Move(Object& o, Vector2 position, Vector2 anchor) {
  engine::RectTransform& rt = *o.rectTransform();
  rt.SetAnchors(anchor, anchor);
  rt.SetAnchoredPosition(position);
}

engine::Button& MakeButton(Object& o) {
  auto& button = o.AddComponent<engine::Button>();
  // The Button is on the root, so a press scales the whole body, face and content included.
  button.transition = engine::Button::Transition::Scale;
  return button;
}

}  // namespace

Object& Placed(Object& parent, std::string name, Vector2 position, Vector2 size, Vector2 anchor) {
  Object& o = Object::CreateUI(std::move(name), &parent);
  o.SetLayer(engine::Layers::UI);
  engine::RectTransform& rt = *o.rectTransform();
  rt.SetPivot({0.5f, 0.5f});
  rt.SetSizeDelta(size);
  Move(o, position, anchor);
  return o;
}

engine::Text& Label(Object& parent, std::string name, std::string text, float fontSize, engine::Color color,
                    Vector2 position, Vector2 size) {
  Object& o = Placed(parent, std::move(name), position, size);
  engine::Text& label = AddLabelText(o, fontSize, color);
  label.text = std::move(text);
  return label;
}

engine::Button& TextButton(Object& parent, std::string name, std::string caption, Vector2 position,
                           Vector2 size, BodyStyle style) {
  ButtonBody body = MakeButtonBody(parent, style, size, std::move(name));
  Move(body.root, position, {0.5f, 0.5f});
  Label(body.face.gameObject(), "Caption", std::move(caption), size.y * kCaptionShare, ColorsOf(style).ink,
        {0, 0}, size);
  return MakeButton(body.root);
}

engine::Button& RoundButton(Object& parent, std::string name, Icon icon, Vector2 position, float diameter,
                            BodyStyle style, Vector2 anchor) {
  ButtonBody body = MakeRoundButtonBody(parent, style, diameter, std::move(name));
  Move(body.root, position, anchor);
  MakeIcon(body.face.gameObject(), icon, diameter * kGlyphShare, "Icon").color = ColorsOf(style).ink;
  return MakeButton(body.root);
}

// Works only for a button whose root has a "Face" child; the result is dereferenced without a
// check.
Object& FaceOf(engine::Button& button) { return *button.gameObject().FindChild("Face"); }

// Not for a RoundButton: its face holds "Icon" and no "Caption", so the lookup would dereference
// null.
engine::Text& CaptionOf(engine::Button& button) {
  return *FaceOf(button).FindChild("Caption")->GetComponent<engine::Text>();
}

void TintFace(engine::Button& button) {
  // Replaces the Scale that MakeButton set, so this has to run after the button is made.
  button.transition = engine::Button::Transition::ColorTint;
  button.targetGraphic = FaceOf(button).GetComponent<engine::Image>();
  button.colors.highlightedColor = kWhite;
  button.colors.pressedColor = kPressedTint;
  button.colors.disabledColor = kNotReadyTint;
}

Card MakeCard(Object& parent, std::string name, Vector2 position, Vector2 size) {
  Object& o = MakePanelCard(parent, size, std::move(name));
  Move(o, position, {0.5f, 0.5f});
  auto& group = o.AddComponent<engine::CanvasGroup>();
  // The group hides the card with everything put on it later. A page that never raises this alpha
  // shows no card, even with its root on.
  group.alpha = 0;
  auto& image = o.AddComponent<engine::Image>();
  image.color = engine::Color{1, 1, 1, 0};
  image.raycastTarget = false;  // the card's face takes the pointer
  // The result holds references, not ownership: they are good only while the card's object and its
  // components exist.
  return {o, image, group};
}

}  // namespace app::page
