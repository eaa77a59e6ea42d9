#pragma once
// One letter button of the wheel: its letter (the text object is named after it, so tutorials and
// scripts find letters by name), the selected and plain looks, the ring pulse on selection and its
// touch radius, which is larger until the first letter of a swipe is caught.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace game {

class SmallCircle : public engine::Component {
 public:
  static constexpr float kBigRadius = 0.6f;    // from a press until the first letter is caught
  static constexpr float kSmallRadius = 0.4f;  // after each selected letter
  static constexpr float kRingStartScale = 0.21f;
  static constexpr float kRingEndScale = 0.26f;
  static constexpr float kRingDuration = 0.3f;
  static constexpr float kRingEndAlpha = 0.1f;

  std::string myLetter;
  engine::Ref<engine::Object> ring;  // template value: the ring child, shown during the pulse

  // The selection pulse; stops a shuffle glide where the letter stands.
  void ShowRing();
  void ChangeLetter(const std::string& letter);
  // true: white letter on a disc of the theme colour; false: black letter, no disc.
  void ChangeColor(bool isShow);

  engine::TextMesh* text() const { return _text.Get(); }
  engine::SpriteRenderer* disc() const { return _spriteRenderer.Get(); }
  engine::CircleCollider2D* touchCollider() const { return _circleCollider2D.Get(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ChangeCircleColliderRadius(bool isBig);
  void ColliderSwitch(bool isOpen);

  engine::Ref<engine::TextMesh> _text;
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  engine::Color _color = engine::Color::White();
  engine::Ref<engine::CircleCollider2D> _circleCollider2D;
  engine::Ref<engine::SpriteRenderer> _ringSprite;
};

}  // namespace game
