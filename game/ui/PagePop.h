#pragma once
// The entrance and exit that most pages share, on the page's card (its content, with a canvas
// group); the page shows or hides its own backdrop alongside. All tweens use the default ease.
//   pop-in:  scale S at once, to 1.05 in 0.2 s, then to 1 in 0.1 s; alpha to 1 in 0.3 s.
//   pop-out: scale to 1.05 in 0.1 s, then to S in 0.2 s; alpha to 0 in 0.3 s, then `faded`.
#include <functional>

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace game::PagePop {

inline constexpr float kOvershoot = 1.05f;
inline constexpr float kFadeTime = 0.3f;
inline constexpr float kInGrowTime = 0.2f;           // S to the overshoot
inline constexpr float kInSettleTime = 0.1f;         // the overshoot to 1
inline constexpr float kOutGrowTime = 0.1f;          // 1 to the overshoot
inline constexpr float kOutShrinkTime = 0.2f;        // the overshoot to S
inline constexpr float kDimAlpha = 200.0f / 255.0f;  // a page's own dim image, fully in

// The scale steps of the pop-in alone: S at once, to the overshoot, then to 1.
void ScaleIn(engine::Transform& card, float startScale);
void In(engine::Transform& card, engine::CanvasGroup& group, float startScale);
// Returns the fade, whose completion runs `faded`.
engine::Tween Out(engine::Transform& card, engine::CanvasGroup& group, float startScale,
                  std::function<void()> faded);
// Stops whatever pop is running on the card (a late fade must not close a reopened page).
void Stop(engine::Transform& card, engine::CanvasGroup& group);
// Stops the pops and puts the card at scale S and alpha 0, ready for the next pop-in.
void Reset(engine::Transform& card, engine::CanvasGroup& group, float startScale);

}  // namespace game::PagePop
