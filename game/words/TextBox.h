#pragma once
// One letter tile of the spelled-word strip: two text layers holding the same letter, a background
// that stays clear until the tile flies to the board, and the ring and sparks of its landing.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class TextBox : public engine::Component {
 public:
  // Template references.
  engine::Ref<engine::Image> _backgroundImage;
  engine::Ref<engine::Text> _textMeshProUGUI;
  engine::Ref<engine::Text> _textMeshProUGUI02;
  engine::Ref<engine::ParticleSystem> _particleSystem;
  engine::Ref<engine::Image> _rotundityImage;

  // Puts the letter into both text layers.
  void SetText(const std::string& text);
  // The landing: the ring, then the sparks.
  void StartEffect();
  void SetColor(engine::Color imageColor);

  static constexpr float kRingTime = 0.5f;

 protected:
  void Awake() override;

 private:
  void PlayAnimation();
};

}  // namespace game
