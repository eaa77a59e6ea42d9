/*
 * Assembles the letter tile as a small tree of UI objects and hands their components to the game's
 * TextBox, which is added last, once everything it refers to exists. Sibling order sets what
 * covers what on the root's canvas, so the letter lies over its shadow and both lie over the ring
 * and the background. The sparks are lifted out of that order by a nested canvas.
 */
#include "app/prefabs/TextBox.h"

#include "app/DrawOrder.h"
#include "app/prefabs/Frames.h"
#include "app/prefabs/LabelText.h"
#include "app/prefabs/TileSprite.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeFactory.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleGraphic.h"
#include "engine/ui/Text.h"
#include "game/words/TextBox.h"

namespace app {
namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;

// The board cell's picture (a whole square, so it scales without seams): a landed letter covers
// its cell exactly.
constexpr int kPicture = 256;
// In pixels of the 256 picture, not of the tile: at 120 wide the radius comes to about 16 (34 x
// 120 / 256) and the lip to about 4.
constexpr int kCornerRadius = 34;
constexpr int kLip = 9;
constexpr int kRingDiameter = 160;
constexpr int kRingThickness = 8;
constexpr float kLetterSize = 84;
constexpr Vector2 kShadowOffset{0, -5};
constexpr Color kLetterColor = Color::White();
constexpr Color kShadowColor{0, 0, 0, 0.22f};
// Alpha 0: the ring is active from the start but can't be seen until its colour is changed.
constexpr Color kRingColor{1, 1, 1, 0};
// The sparks, in the tile's own pixels (it is 120 wide).
constexpr int kSparkCount = 14;
// Less than the tile's half width of 60, so sparks start inside its edge. At a steady speed even
// the slowest, shortest-lived one gets 40 + 130 x 0.3 = 79 from the centre, and so shows outside.
constexpr float kSparkRadius = 40;
const engine::ParticleRange kSparkLifetime{0.3f, 0.5f};
const engine::ParticleRange kSparkSpeed{130, 260};
const engine::ParticleRange kSparkSize{10, 18};
constexpr float kSparkEndSize = 0.3f;  // of its size at the start

// Both text layers come from here, so size and layout can't drift apart; they differ in name,
// colour and offset.
engine::Text& Letter(Object& parent, const char* name, Color color, Vector2 offset) {
  return AddLabelText(Stretched(parent, name, {0, 0}, offset), kLetterSize, color);
}

}  // namespace

Object& BuildTextBox(Object* parent) {
  engine::BuildScope scope;  // the references are wired before the tile's creation step
  Object& root = Object::CreateUI("TextBox", parent);
  root.SetLayer(engine::Layers::UI);
  root.rectTransform()->SetSizeDelta({kTextBoxSize, kTextBoxSize});
  auto& canvas = root.AddComponent<engine::Canvas>();
  // Without the override a canvas nested under another would take its parent's order and ignore
  // the number below.
  canvas.overrideSorting = true;
  canvas.sortingOrder = draw_order::kTextBox;

  Object& background = Stretched(root, "Background");
  auto& backgroundImage = background.AddComponent<engine::Image>();
  backgroundImage.sprite = TileFaceSprite(kPicture, kCornerRadius, kLip);
  backgroundImage.raycastTarget = false;

  Object& ring = Object::CreateUI("Ring", &root);
  ring.rectTransform()->SetSizeDelta({kTextBoxSize, kTextBoxSize});
  auto& ringImage = ring.AddComponent<engine::Image>();
  ringImage.sprite = engine::ShapeFactory::Ring(kRingDiameter, kRingThickness);
  ringImage.color = kRingColor;
  ringImage.raycastTarget = false;

  engine::Text& shadow = Letter(root, "Shadow", kShadowColor, kShadowOffset);
  engine::Text& letter = Letter(root, "Letter", kLetterColor, {0, 0});

  // The sparks keep a canvas of their own above the board: they outlive the tile's own order.
  Object& sparks = Object::CreateUI("Sparks", &root);
  sparks.SetLayer(engine::Layers::UI);
  auto& sparksCanvas = sparks.AddComponent<engine::Canvas>();
  sparksCanvas.overrideSorting = true;
  sparksCanvas.sortingOrder = draw_order::kTextBox + 1;
  auto& particles = sparks.AddComponent<engine::ParticleSystem>();
  particles.main.duration = 0.5f;
  particles.main.loop = false;
  // Creating a tile must not set off its sparks; the system is handed to the TextBox below for a
  // later start.
  particles.main.playOnAwake = false;
  particles.main.startLifetime = kSparkLifetime;
  particles.main.startSpeed = kSparkSpeed;
  particles.main.startSize = kSparkSize;
  particles.main.startColor = Color::White();
  // No steady stream: the single burst at time 0 releases all 14 sparks together.
  particles.emission.rateOverTime = 0;
  particles.emission.bursts = {{0, kSparkCount}};
  particles.shape.shapeType = engine::ParticleShapeType::Circle;
  particles.shape.radius = kSparkRadius;
  particles.shape.emitFromEdge = true;
  particles.colorOverLifetime.enabled = true;
  particles.colorOverLifetime.end = Color(1, 1, 1, 0);
  particles.sizeOverLifetime.enabled = true;
  particles.sizeOverLifetime.end = kSparkEndSize;
  sparks.AddComponent<engine::ParticleGraphic>();

  auto& box = root.AddComponent<game::TextBox>();
  box._backgroundImage = backgroundImage;
  // Both fields take the same type, so the compiler won't notice a swap: the first is the front
  // letter, the second its shadow.
  box._textMeshProUGUI = letter;
  box._textMeshProUGUI02 = shadow;
  box._particleSystem = particles;
  box._rotundityImage = ringImage;
  return root;
}

}  // namespace app
