#pragma once
// Tween: a weak handle to a running tween. Cheap to copy; every call on a handle whose tween has
// ended (completed, killed, or dead with its target) does nothing, and queries read as inactive.
//
// Timing. Tweens step in the engine's Tweens phase (6), in creation order, by Time::deltaTime, or
// by Time::unscaledDeltaTime after SetUpdate(true). A tween made before that phase in a frame takes
// its first step in that frame with that frame's dt; one made after it (LateUpdate, render, end of
// frame) or inside a tween callback takes its first step in the next frame. Start values are read
// at the first step after the delay, not when the tween is made. A frame with a dt of 0 (time scale
// 0) does not step the tween at all: no OnUpdate either.
//
// Callbacks. OnStart: the first step after the delay, before the first value is written. OnUpdate:
// after every step's value. OnStepComplete: at the end of each cycle but the last. OnComplete: at
// the end (or on Kill(true) / Complete()). OnKill: whenever the tween ends, after OnComplete.
// A tween whose target or link is destroyed ends silently: no OnComplete and no OnKill. An exception
// that escapes a callback is logged and the tween goes on; one from a getter or setter stops that
// tween (logged, silently). Killing a tween inside its own callbacks is safe. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class Trackable;
class Transform;
namespace detail {
class TweenCore;
}

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core);

  // Options. Set them before the tween's first step, and before adding it to a sequence (its
  // place in the sequence is measured with its delay and loops at that moment).
  Tween& SetEase(Ease ease);
  // The curve's time range (0 to its last key) spans one cycle; its value is the share of the change.
  Tween& SetEase(AnimationCurve curve);
  Tween& SetDelay(float seconds);  // once, before the first cycle
  // count: cycles in all (1 plays once); -1 endless. Endless loops inside a sequence play once.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  Tween& SetUpdate(bool unscaled);
  // What Tweens::Kill(target) matches; a destroyed target ends the tween silently.
  Tween& SetTarget(const Transform& target);
  Tween& SetTarget(const Trackable& target);
  // Ends the tween silently when `owner` is destroyed, whatever its target (e.g. the component whose
  // method the callbacks call).
  Tween& SetLink(const Trackable& owner);
  Tween& SetId(std::string id);
  // The end value is an offset from the start value.
  Tween& SetRelative(bool relative = true);
  Tween& OnStart(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  Tween& OnStepComplete(std::function<void()> callback);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnKill(std::function<void()> callback);

  // Control of top-level tweens (a tween inside a sequence moves with its sequence; only Kill
  // applies to it, and stops it where it is within the sequence).
  void Pause();
  void Play();
  // From the start (start values as first read), delay included. Does nothing once it has ended.
  void Restart();
  // Jumps to the end, runs OnComplete, then ends (OnKill). An endless tween ends its current cycle.
  void Complete() { Kill(true); }
  void Kill(bool complete = false);

  // Alive: not completed, killed or dead with its target (inside a live sequence for nested ones).
  bool IsActive() const;
  // Active and not paused (the delay counts as playing).
  bool IsPlaying() const;
  // One cycle, or all of them (infinity when endless); the delay is not included.
  float Duration(bool includeLoops = true) const;
  // Time played after the delay: in all, or within the current cycle.
  float Elapsed(bool includeLoops = true) const;
  int CompletedLoops() const;

  explicit operator bool() const { return IsActive(); }
  // The same tween (both empty counts as equal).
  bool operator==(const Tween& other) const;

  std::shared_ptr<detail::TweenCore> core() const { return core_.lock(); }

 private:
  std::weak_ptr<detail::TweenCore> core_;
};

}  // namespace engine
