/*
 * Keeps one engine's tweens in creation order, steps them each frame and carries out kills. Both
 * can run callbacks that add or kill tweens, so they raise depth_ while they work, and Compact
 * erases entries only once it is back at 0. Kill methods gather their hits before ending the first
 * one, then check each again when its turn comes. Sequences stand in the list as one entry, and
 * their nested tweens are reached through them.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Guarded.h"
#include "engine/core/Time.h"
#include "engine/tween/SequenceCore.h"

namespace engine::detail {
namespace {

// A getter or setter that throws stops its tween (logged); the others go on.
void StepGuarded(TweenCore& tween, double dt) {
  if (!Guarded("tween", [&] { tween.Step(dt); })) tween.KillSilently();
}

void KillGuarded(TweenCore& tween, bool complete) {
  if (!Guarded("tween", [&] { tween.Kill(complete); })) tween.KillSilently();
}

}  // namespace

TweenManager::TweenManager(Engine& engine) {
  // The engine's systems go before its services.
  engine.AddSystem(FramePhase::Tweens, [this] { Step(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

TweenManager* TweenManager::Current(bool create) {
  Engine* engine = Engine::TryCurrent();
  if (!engine) return nullptr;
  return create ? &engine->Service<TweenManager>() : engine->FindService<TweenManager>();
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) { tweens_.push_back(std::move(tween)); }

void TweenManager::Step(float scaledDt, float unscaledDt) {
  ++depth_;
  // Tweens made during the step (in callbacks) take their first step next frame.
  size_t count = tweens_.size();
  // Goes by index because an Add from a callback may reallocate the vector, which would break
  // iterators and references into it.
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<TweenCore> tween = tweens_[i];  // kept alive through its callbacks
    if (tween->killed || tween->nested) continue;
    // Tested before paused and dt, so a tween whose target is gone ends even while paused or at
    // time scale 0.
    if (tween->Dead()) {
      tween->KillSilently();
      continue;
    }
    if (tween->paused) continue;
    float dt = tween->unscaled ? unscaledDt : scaledDt;
    if (dt <= 0) continue;
    StepGuarded(*tween, dt);
  }
  --depth_;
  Compact();
}

void TweenManager::Compact() {
  if (depth_ > 0) return;
  // A tween put into a sequence leaves this list too, since the sequence moves it from then on.
  std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return t->killed || t->nested; });
}

void TweenManager::ForEachLive(const std::function<void(TweenCore&)>& visit) const {
  size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<TweenCore> tween = tweens_[i];
    if (tween->killed || tween->nested) continue;
    visit(*tween);
    // Nested tweens come after their sequence, and are left out if the visit has just killed it.
    if (tween->IsSequence() && !tween->killed)
      static_cast<SequenceCore&>(*tween).ForEachNested([&](TweenCore& nested) {
        if (!nested.killed) visit(nested);
      });
  }
}

int TweenManager::KillTargets(std::initializer_list<const void*> keys, bool complete) {
  return KillWhere(
      [&](const TweenCore& t) {
        // A tween without a target has a null key and is never a match, even if keys holds a null.
        return t.target.key && std::find(keys.begin(), keys.end(), t.target.key) != keys.end();
      },
      complete);
}

int TweenManager::KillTargetsOrLinks(const std::unordered_set<const void*>& keys, bool complete) {
  return KillWhere(
      [&](const TweenCore& t) {
        return (t.target.key && keys.contains(t.target.key)) || (t.link.key && keys.contains(t.link.key));
      },
      complete);
}

int TweenManager::KillWhere(const std::function<bool(const TweenCore&)>& hit, bool complete) {
  ++depth_;
  // Collected first: the kills run callbacks, which may make or kill other tweens.
  std::vector<std::shared_ptr<TweenCore>> hits;
  ForEachLive([&](TweenCore& t) {
    if (hit(t)) hits.push_back(t.shared_from_this());
  });
  int killed = 0;
  for (auto& t : hits) {
    // IsActive also asks the parents, so nested tweens of a sequence killed earlier in this loop
    // are skipped and not counted. A sequence hit together with two of its nested tweens adds 1 to
    // the result.
    if (!t->IsActive()) continue;
    if (t->Dead()) {
      t->KillSilently();
      continue;
    }
    // complete is not used for a nested tween: its position belongs to the sequence, so it stops
    // where it is and runs only onKill.
    if (t->nested)
      t->MarkKilled(true);
    else
      KillGuarded(*t, complete);
    ++killed;
  }
  --depth_;
  Compact();
  return killed;
}

int TweenManager::KillById(std::string_view id, bool complete) {
  ++depth_;
  std::vector<std::shared_ptr<TweenCore>> hits;
  // Compares top-level tweens only; the id of a tween inside a sequence is not looked at.
  for (auto& t : tweens_)
    if (!t->killed && !t->nested && t->id == id) hits.push_back(t);
  int killed = 0;
  for (auto& t : hits) {
    if (t->killed) continue;
    KillGuarded(*t, complete);
    ++killed;
  }
  --depth_;
  Compact();
  return killed;
}

int TweenManager::KillAll(bool complete) {
  ++depth_;
  std::vector<std::shared_ptr<TweenCore>> hits;
  for (auto& t : tweens_)
    if (!t->killed && !t->nested) hits.push_back(t);
  int killed = 0;
  for (auto& t : hits) {
    // The callbacks of an earlier kill may have ended this one already.
    if (t->killed) continue;
    // A tween whose target is gone ends without callbacks and is not counted.
    if (t->Dead()) {
      t->KillSilently();
      continue;
    }
    KillGuarded(*t, complete);
    ++killed;
  }
  --depth_;
  Compact();
  return killed;
}

bool TweenManager::IsTweening(const void* key) const {
  bool found = false;
  ForEachLive([&](TweenCore& t) {
    // A tween whose target is destroyed can stay in the list until the next step, so Dead is asked
    // here as well.
    if (t.target.key == key && !t.Dead()) found = true;
  });
  return found;
}

int TweenManager::ActiveCount() const {
  int count = 0;
  // A sequence counts as one whatever it holds, and paused tweens count too.
  for (auto& t : tweens_)
    if (!t->killed && !t->nested && !t->Dead()) ++count;
  return count;
}

}  // namespace engine::detail
