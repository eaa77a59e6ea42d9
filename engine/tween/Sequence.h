#pragma once
// Sequence: a tween made of tweens and callbacks placed on one timeline. The sequence moves its
// tweens (their own SetUpdate, Pause and Play no longer apply); it ends when its last item does.
//
// Building: only before the sequence's first step (later calls are ignored with a warning), and
// with tweens that have not stepped yet: a tween made in the same frame before the Tweens phase is
// fine. A nested tween takes its delay and loops into its length when added; its start values are
// read when the timeline first reaches it, so "scale to 1.1, then to 1" chains as expected.
// A callback at time 0 runs at the sequence's first step, never inside the call that adds it.
// Within one step, items run in the order of their start times (ties: the order they were added).
// A sequence eases its whole timeline linearly unless SetEase is called on it. With Yoyo loops the
// callbacks run on the forward passes only.
//
// Targets: a sequence has none of its own unless SetTarget gives it one; then Tweens::Kill(target)
// and the target's destruction end the whole sequence. Kill(target) also stops the tweens inside
// sequences that are aimed at target, and a nested tween whose target is destroyed drops out, while
// the rest of the sequence goes on. Use SetLink(component) when the callbacks call a component.
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
 public:
  Sequence() = default;
  // A new empty sequence in the current engine (an empty handle, logged, when none runs).
  static Sequence Create();

  // At the end of the timeline.
  Sequence& Append(const Tween& tween);
  // At the start time of the item added last.
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float at, const Tween& tween);
  // At 0, moving everything else later by its length.
  Sequence& Prepend(const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float at, std::function<void()> callback);

  // The options of Tween, returning the sequence.
  Sequence& SetEase(Ease ease) {
    Tween::SetEase(ease);
    return *this;
  }
  Sequence& SetEase(AnimationCurve curve) {
    Tween::SetEase(std::move(curve));
    return *this;
  }
  Sequence& SetDelay(float seconds) {
    Tween::SetDelay(seconds);
    return *this;
  }
  Sequence& SetLoops(int count, LoopType type = LoopType::Restart) {
    Tween::SetLoops(count, type);
    return *this;
  }
  Sequence& SetUpdate(bool unscaled) {
    Tween::SetUpdate(unscaled);
    return *this;
  }
  Sequence& SetTarget(const Transform& target) {
    Tween::SetTarget(target);
    return *this;
  }
  Sequence& SetTarget(const Trackable& target) {
    Tween::SetTarget(target);
    return *this;
  }
  Sequence& SetLink(const Trackable& owner) {
    Tween::SetLink(owner);
    return *this;
  }
  Sequence& SetId(std::string id) {
    Tween::SetId(std::move(id));
    return *this;
  }
  Sequence& OnStart(std::function<void()> f) {
    Tween::OnStart(std::move(f));
    return *this;
  }
  Sequence& OnUpdate(std::function<void()> f) {
    Tween::OnUpdate(std::move(f));
    return *this;
  }
  Sequence& OnStepComplete(std::function<void()> f) {
    Tween::OnStepComplete(std::move(f));
    return *this;
  }
  Sequence& OnComplete(std::function<void()> f) {
    Tween::OnComplete(std::move(f));
    return *this;
  }
  Sequence& OnKill(std::function<void()> f) {
    Tween::OnKill(std::move(f));
    return *this;
  }

 private:
  using Tween::Tween;
};

}  // namespace engine
