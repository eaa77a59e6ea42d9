/*
 * Assembles a wheel button from world-space sprites and a text mesh, stacked by explicit sorting
 * orders instead of by child order. The root's own disc lies over the white base and the
 * connecting line but under the ring and the letter, so colouring it marks the button as selected
 * and leaves the letter readable.
 */
#include "app/prefabs/WheelLetter.h"

#include <utility>

#include "app/prefabs/SizedSprite.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/render/ShapeFactory.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/wheel/SmallCircle.h"

namespace app {
namespace {

using engine::Color;

// The button's own scale under the wheel (which rests at 2.8): a disc of 124 design pixels.
constexpr float kButtonScale = 0.443f;
constexpr int kDiscPixels = 160;
constexpr float kDiscSize = 1.0f;
// Wider than the disc by 0.11 on each side; with the drop of 0.05 it reaches 0.16 past the disc
// below and 0.06 above.
constexpr float kShadowSize = 1.22f;
constexpr float kShadowDrop = -0.05f;
constexpr Color kShadowColor{0, 0, 0, 0.22f};
constexpr Color kBaseColor{1, 1, 1, 1};
constexpr int kRingPixels = 256;
constexpr int kRingThickness = 14;
constexpr float kRingSize =
    kDiscSize / game::SmallCircle::kRingStartScale;  // the disc's size at the start scale
// On screen about 77 design pixels: 62 x 0.443 x 2.8.
constexpr float kLetterSize = 62;  // design pixels before the wheel's and the button's scale

engine::Object& Child(const char* name, engine::Object& parent) {
  engine::Object& o = engine::Object::Create(name, &parent);
  o.SetLayer(engine::Layers::SmallCircle);
  return o;
}

}  // namespace

engine::Object& BuildWheelLetter(engine::Object* parent) {
  engine::Object& button = engine::Object::Create("SmallCircle", parent);
  button.SetLayer(engine::Layers::SmallCircle);
  button.transform().SetLocalScale({kButtonScale, kButtonScale, 1});
  AddSprite(button, SizedSprite(engine::ShapeFactory::Circle(kDiscPixels), kDiscSize), Color::Clear(),
            wheel_order::kDisc);
  button.AddComponent<engine::CircleCollider2D>().SetRadius(game::SmallCircle::kSmallRadius);
  auto& letter = button.AddComponent<game::SmallCircle>();

  engine::Object& shadow = Child("Shadow", button);
  shadow.transform().SetLocalPosition({0, kShadowDrop, 0});
  AddSprite(shadow, SizedSprite(engine::ShapeFactory::SoftCircle(kDiscPixels), kShadowSize), kShadowColor,
            wheel_order::kShadow);
  engine::Object& base = Child("Base", button);
  AddSprite(base, SizedSprite(engine::ShapeFactory::Circle(kDiscPixels), kDiscSize), kBaseColor,
            wheel_order::kBase);

  engine::Object& ring = Child("Ring", button);
  // Cancels the division in kRingSize, so the ring starts at the disc's size of 1; changing one
  // without the other breaks the match.
  ring.transform().SetLocalScale({game::SmallCircle::kRingStartScale, game::SmallCircle::kRingStartScale, 1});
  AddSprite(ring, SizedSprite(engine::ShapeFactory::Ring(kRingPixels, kRingThickness), kRingSize),
            Color::White(), wheel_order::kRing);
  ring.SetActive(false);
  // The button keeps a direct reference, so it can reach the ring while that is inactive.
  letter.ring = ring;

  engine::Object& textObject = Child("Letter", button);
  auto& text = textObject.AddComponent<engine::TextMesh>();
  text.fontSize = kLetterSize;
  text.bold = true;
  text.color = Color::Black();
  text.sortingOrder = wheel_order::kLetter;
  return button;
}

}  // namespace app
