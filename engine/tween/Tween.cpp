/*
 * Each call locks the weak pointer to the shared core first, and when the core is gone it does
 * nothing or returns zero or false. Setters write straight into the core's fields and return the
 * handle, so options can be chained. Restart and Kill run under Guarded, and a failure there ends
 * the tween without callbacks. IsActive and IsPlaying also ask Dead, because a target can be
 * destroyed before any step has marked the core killed.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Guarded.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

Tween::Tween(std::shared_ptr<detail::TweenCore> core) : core_(core) {}

Tween& Tween::SetEase(Ease ease) {
  // Assigning the whole EaseSpec also clears a curve set earlier, which would otherwise win over
  // the new ease.
  if (auto c = core_.lock()) c->ease = {ease, nullptr};
  return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
  if (auto c = core_.lock()) c->ease.curve = std::make_shared<const AnimationCurve>(std::move(curve));
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // Once the delay has run out a new value is ignored. A negative or NaN value is stored as 0.
  if (auto c = core_.lock(); c && !c->delayDone) c->delay = seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  if (auto c = core_.lock()) {
    // Any negative count becomes -1, the endless mark, and 0 becomes 1, so the stored count is
    // never 0.
    c->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    c->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
  if (auto c = core_.lock()) c->unscaled = unscaled;
  return *this;
}

Tween& Tween::SetTarget(const Transform& target) {
  if (auto c = core_.lock()) c->target = TweenTarget::Of(target);
  return *this;
}

Tween& Tween::SetTarget(const Trackable& target) {
  if (auto c = core_.lock()) c->target = TweenTarget::Of(target);
  return *this;
}

Tween& Tween::SetLink(const Trackable& owner) {
  if (auto c = core_.lock()) c->link = TweenTarget::Of(owner);
  return *this;
}

Tween& Tween::SetId(std::string id) {
  if (auto c = core_.lock()) c->id = std::move(id);
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (auto c = core_.lock(); c && !c->startedUp) c->relative = relative;
  return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
  if (auto c = core_.lock()) c->onStart = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (auto c = core_.lock()) c->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
  if (auto c = core_.lock()) c->onStepComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (auto c = core_.lock()) c->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  if (auto c = core_.lock()) c->onKill = std::move(callback);
  return *this;
}

void Tween::Pause() {
  if (auto c = core_.lock(); c && !c->nested) c->paused = true;
}

void Tween::Play() {
  if (auto c = core_.lock(); c && !c->nested) c->paused = false;
}

void Tween::Restart() {
  auto c = core_.lock();
  if (!c || !c->IsActive()) return;
  if (!Guarded("tween", [&] { c->Restart(); })) c->KillSilently();
}

void Tween::Kill(bool complete) {
  auto c = core_.lock();
  if (!c || !c->IsActive()) return;
  // A target destroyed since the last step ends the tween without callbacks, even when complete is
  // set.
  if (c->Dead()) {
    c->KillSilently();
    return;
  }
  if (!Guarded("tween", [&] { c->Kill(complete); })) c->KillSilently();
}

bool Tween::IsActive() const {
  auto c = core_.lock();
  return c && c->IsActive() && !c->Dead();
}

bool Tween::IsPlaying() const {
  auto c = core_.lock();
  return c && c->IsPlaying() && !c->Dead();
}

float Tween::Duration(bool includeLoops) const {
  auto c = core_.lock();
  if (!c) return 0;
  return static_cast<float>(includeLoops ? c->TotalDuration() : c->CycleDuration());
}

float Tween::Elapsed(bool includeLoops) const {
  auto c = core_.lock();
  if (!c) return 0;
  if (includeLoops) return static_cast<float>(c->elapsed);
  double cycle = c->CycleDuration();
  if (cycle <= detail::kTimeEpsilon) return 0;
  if (c->TotalDuration() < detail::kInfinity && c->elapsed >= c->TotalDuration())
    return static_cast<float>(cycle);
  // With 3 loops of 2 s and 5 s elapsed, LoopAt gives 2, so 5 - 2 * 2 = 1 s of the current cycle.
  return static_cast<float>(c->elapsed - c->LoopAt(c->elapsed) * cycle);
}

int Tween::CompletedLoops() const {
  auto c = core_.lock();
  if (!c) return 0;
  // An endless tween finished by Kill(true) counts the cycle it was in as done: ended during its
  // third cycle, it reports 2 + 1 = 3.
  if (c->finished) return c->EffectiveLoops() > 0 ? c->EffectiveLoops() : c->LoopAt(c->elapsed) + 1;
  double cycle = c->CycleDuration();
  if (cycle <= detail::kTimeEpsilon) return 0;
  return c->LoopAt(c->elapsed);
}

bool Tween::operator==(const Tween& other) const {
  // owner_before compares the control blocks, so two handles to the same tween stay equal after
  // its core is gone.
  return !core_.owner_before(other.core_) && !other.core_.owner_before(core_);
}

}  // namespace engine
