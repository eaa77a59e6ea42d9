/*
 * Builds the card pops from two chained scale tweens beside one alpha fade. The second scale step
 * is created only when the first completes, while the fade runs independently and lasts as long as
 * both steps together: 0.2 + 0.1 s in, 0.1 + 0.2 s out.
 */
#include "game/ui/PagePop.h"

#include "engine/tween/TransformTweens.h"
#include "engine/ui/UiTweens.h"

namespace game::PagePop {

void ScaleIn(engine::Transform& card, float startScale) {
  card.SetLocalScale({startScale, startScale, startScale});
  engine::Transform* target = &card;  // the scale tweens die with the card
  engine::Tweens::Scale(card, kOvershoot, kInGrowTime).OnComplete([target] {
    engine::Tweens::Scale(*target, 1.0f, kInSettleTime);
  });
}

void In(engine::Transform& card, engine::CanvasGroup& group, float startScale) {
  ScaleIn(card, startScale);
  engine::Tweens::Fade(group, 1, kFadeTime);
}

engine::Tween Out(engine::Transform& card, engine::CanvasGroup& group, float startScale,
                  std::function<void()> faded) {
  engine::Transform* target = &card;
  engine::Tweens::Scale(card, kOvershoot, kOutGrowTime).OnComplete([target, startScale] {
    engine::Tweens::Scale(*target, startScale, kOutShrinkTime);
  });
  // The fade carries the callback, not the scale chain, so killing the group's tweens in Stop
  // drops it too.
  engine::Tween fade = engine::Tweens::Fade(group, 0, kFadeTime);
  if (faded) fade.OnComplete(std::move(faded));
  return fade;
}

void Stop(engine::Transform& card, engine::CanvasGroup& group) {
  engine::Tweens::Kill(card);
  engine::Tweens::Kill(group);
}

void Reset(engine::Transform& card, engine::CanvasGroup& group, float startScale) {
  // Must come first: a running tween would overwrite the values set below.
  Stop(card, group);
  card.SetLocalScale({startScale, startScale, startScale});
  group.alpha = 0;
}

}  // namespace game::PagePop
