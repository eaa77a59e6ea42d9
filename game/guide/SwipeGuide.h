#pragma once
// The level-1 swipe lesson: a step that raises the wheel, the spelled-word strip and the board's
// column 1 (cells "01", "11", "21") above its backdrop and, half a second after it opens and then
// every 5 s, sends a hand tracing a word on the wheel. The word check shows the hand again after a
// wrong word and the strip hides it when a swipe starts (both only on level 1).
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/guide/Guide.h"

namespace game {

class SwipeGuide : public Guide {
 public:
  static constexpr float kFirstHandDelay = 0.5f;
  static constexpr float kHandPeriod = 5.0f;
  static constexpr int kRaisedOrder = 1;  // above the layer's own canvas order
  static constexpr const char* kCells[3] = {"01", "11", "21"};
  // uiCamera's layers while the lesson is open: the pages' layer with the wheel, whose letters
  // keep their own layer (the swipe finds them on it); and the pages' layer alone after.
  static constexpr std::uint32_t kLessonCullingMask =
      (1u << engine::Layers::UI) | (1u << engine::Layers::SmallCircle);
  static constexpr std::uint32_t kPagesCullingMask = 1u << engine::Layers::UI;

  engine::Ref<engine::Object> word;      // scene value: the spelled-word strip
  engine::Ref<engine::Camera> uiCamera;  // scene value: draws the pages' layer over the layer's canvas
  engine::Ref<engine::Object> circle;    // scene value: the letter wheel
  engine::Ref<engine::SpriteRenderer> _circleSpriteRenderer;
  engine::Ref<engine::Canvas> _wordCanvas;
  engine::Ref<engine::Canvas> _canvas00, _canvas01, _canvas02;
  engine::Template hand;  // scene value: the hand (HandCtrl)

  // A hand on its way (and the next one due kHandPeriod later); HideHand removes every hand.
  void ShowHand();
  void HideHand();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // A canvas of its own on the object, drawn over the layer's canvas.
  engine::Canvas* Raise(engine::Object& object) const;
  static void Lower(engine::Ref<engine::Canvas>& canvas);
  int RaisedOrder() const;
};

}  // namespace game
