#pragma once
// The shuffle lesson: while it is open the shuffle button is drawn over its backdrop (on the
// pages' layer, which the pages' camera draws over the tutorial layer) in opaque white; its own
// colour and layers come back when the lesson is switched off. Set up on every opening.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "game/guide/Guide.h"

namespace game {

class RandomGuide : public Guide {
 public:
  engine::Ref<engine::Object> randomButton;  // scene value: the shuffle button
  engine::Color _randomButtonColor;
  engine::Ref<engine::SpriteRenderer> _randomButtonSpriteRenderer;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Layered {
    engine::Ref<engine::Object> object;
    int layer;
  };
  std::vector<Layered> _layers;  // the button's objects and the layers they had
};

}  // namespace game
