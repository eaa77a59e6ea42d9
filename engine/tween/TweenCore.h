#pragma once
// Internal: the state and timeline of one tween. Game code holds Tween and Sequence handles instead.
//
// Timeline: after the delay, `elapsed` runs from 0 to cycle x loops. Each step renders the value for
// the new time; a step that crosses cycle ends finishes each crossed cycle first, so sequences run
// every callback of every cycle in order.
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenTarget.h"

namespace engine::detail {

// Times closer than this count as equal, so that float frame steps land on cycle ends.
inline constexpr double kTimeEpsilon = 1e-6;
inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct EaseSpec {
  Ease ease = kDefaultEase;
  std::shared_ptr<const AnimationCurve> curve;  // wins over ease when set
  float Evaluate(float t) const;
};

class TweenCore : public std::enable_shared_from_this<TweenCore> {
 public:
  virtual ~TweenCore() = default;

  // Options.
  EaseSpec ease;
  float delay = 0;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  bool relative = false;
  TweenTarget target;
  TweenTarget link;
  std::string id;
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // State.
  bool killed = false;
  bool paused = false;
  bool finished = false;  // reached its end; OnComplete is running or ran
  bool killing = false;   // inside Kill
  bool startedUp = false;
  bool delayDone = false;
  double delayElapsed = 0;
  double elapsed = 0;
  bool nested = false;  // owned by a sequence, which moves it
  std::weak_ptr<TweenCore> parent;
  bool completedPass = false;  // nested: OnComplete ran in this pass of the parent

  virtual double CycleDuration() const = 0;
  virtual bool IsSequence() const { return false; }

  bool Dead() const { return target.Dead() || link.Dead(); }
  bool IsActive() const;
  bool IsPlaying() const;
  int EffectiveLoops() const;    // a zero-length cycle plays once; nested endless loops play once
  double TotalDuration() const;  // infinity for endless loops
  double NestedLength() const { return delay + TotalDuration(); }
  int LoopAt(double e) const;

  // A top-level tween: counts the delay, then moves on by dt; completes and dies at its end.
  void Step(double dt);
  // A nested tween: moves to `local` on its parent's timeline (its delay included; may be < 0).
  void NestedGoto(double local);
  // Back to the start values (after startup only).
  void RewindToStart();
  // complete: jump to the end first and run OnComplete. Then OnKill.
  void Kill(bool complete);
  // Dies without any callback (its target or link was destroyed, or it failed).
  void KillSilently();
  void Restart();

  // Runs a callback; an exception is logged and stops nothing else.
  static void Fire(const std::function<void()>& callback);
  // Marks it dead, and its nested tweens; withCallbacks runs their OnKill.
  void MarkKilled(bool withCallbacks);

 protected:
  virtual void Startup() {}  // captures start values
  virtual void Render(double local, int loop) = 0;
  virtual void RenderStart() = 0;
  virtual void CycleBegin(int /*loop*/) {}
  virtual void KillNested(bool /*withCallbacks*/) {}

  void EnsureStarted();
  void GotoElapsed(double target);
  void JumpToEnd();
};

// A tween that writes a value for an eased share of its change.
class PropertyCore : public TweenCore {
 public:
  double duration = 0;
  double CycleDuration() const override { return duration; }

 protected:
  void Render(double local, int loop) override;
  void RenderStart() override;
  // eased: the eased share of the change; cycles: whole changes to add (incremental loops).
  virtual void Apply(float eased, int cycles) = 0;
};

// A tween that changes nothing: a timer that runs in tween time.
class TimerCore final : public PropertyCore {
 protected:
  void Apply(float, int) override {}
};

}  // namespace engine::detail
