/*
 * Makes value tweens and timers, and passes kills and queries on to the current engine's manager.
 * The makers create the manager if it is missing, fill in a core, add it and return a handle; with
 * no engine they log an error and return an empty handle, on which chained options do nothing.
 * Kills and queries never create a manager: without one they return 0 or false.
 */
#include "engine/tween/Tweens.h"

#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTarget.h"
#include "engine/tween/ValueCore.h"

namespace engine {
namespace detail {

// With hasStart the caller supplies the start value, and Float and Int then pass a null getter. A
// negative or NaN duration is stored as 0.
template <class T>
Tween MakeValueTween(std::function<T()> get, std::function<void(T)> set, T end, float duration, bool hasStart,
                     T start) {
  auto* manager = TweenManager::Current(true);
  if (!manager) {
    Log::Error("A tween needs a running engine");
    return {};
  }
  auto core = std::make_shared<ValueCore<T>>();
  core->get = std::move(get);
  core->set = std::move(set);
  core->end = end;
  core->hasStart = hasStart;
  core->start = start;
  core->duration = duration > 0 ? duration : 0;
  // The manager's shared pointer is what keeps the core alive: the returned handle holds it only
  // weakly, so without this the tween would be gone on return.
  manager->Add(core);
  return Tween(core);
}

// The template body is visible only in this source file, so a value type used from elsewhere needs
// its own instantiation here or it will not link.
template Tween MakeValueTween<float>(std::function<float()>, std::function<void(float)>, float, float, bool,
                                     float);
template Tween MakeValueTween<int>(std::function<int()>, std::function<void(int)>, int, float, bool, int);
template Tween MakeValueTween<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float,
                                       bool, Vector2);
template Tween MakeValueTween<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float,
                                       bool, Vector3);
template Tween MakeValueTween<Vector4>(std::function<Vector4()>, std::function<void(Vector4)>, Vector4, float,
                                       bool, Vector4);
template Tween MakeValueTween<Color>(std::function<Color()>, std::function<void(Color)>, Color, float, bool,
                                     Color);

}  // namespace detail

namespace Tweens {

Tween Float(float from, float to, float duration, std::function<void(float)> onValue) {
  return detail::MakeValueTween<float>(nullptr, std::move(onValue), to, duration, true, from);
}

Tween Int(int from, int to, float duration, std::function<void(int)> onValue) {
  return detail::MakeValueTween<int>(nullptr, std::move(onValue), to, duration, true, from);
}

Tween Timer(float duration) {
  auto* manager = detail::TweenManager::Current(true);
  if (!manager) {
    Log::Error("A tween needs a running engine");
    return {};
  }
  auto core = std::make_shared<detail::TimerCore>();
  core->duration = duration > 0 ? duration : 0;
  manager->Add(core);
  return Tween(core);
}

Tween DelayedCall(float delay, std::function<void()> call) {
  // A timer of length 0 completes in the step that ends its delay, so a delay of 2 runs call once
  // 2 seconds have been counted. Even with a delay of 0 the call waits for the first step and does
  // not run in here.
  return Timer(0).SetDelay(delay).OnComplete(std::move(call));
}

namespace {
int KillKeys(std::initializer_list<const void*> keys, bool complete) {
  // Passing false avoids making a manager just to find that it has nothing to kill.
  auto* manager = detail::TweenManager::Current(false);
  return manager ? manager->KillTargets(keys, complete) : 0;
}
bool Tweening(const void* key) {
  auto* manager = detail::TweenManager::Current(false);
  return manager && manager->IsTweening(key);
}
}  // namespace

int Kill(const Transform& target, bool complete) { return KillKeys({TweenTarget::KeyOf(target)}, complete); }
int Kill(const Trackable& target, bool complete) { return KillKeys({TweenTarget::KeyOf(target)}, complete); }
int Kill(const Object& target, bool complete) {
  // Matches tweens aimed at the object or at its transform. Those aimed at its components or
  // children are left running; KillUnder reaches them.
  return KillKeys({TweenTarget::KeyOf(target), TweenTarget::KeyOf(target.transform())}, complete);
}

namespace {
// Walks the whole subtree, depth first, adding the keys of each object, its transform and its
// components.
void CollectKeys(const Object& object, std::unordered_set<const void*>& keys) {
  keys.insert(TweenTarget::KeyOf(object));
  keys.insert(TweenTarget::KeyOf(object.transform()));
  for (const auto& component : object.components()) keys.insert(TweenTarget::KeyOf(*component));
  for (int i = 0; i < object.childCount(); ++i) CollectKeys(object.GetChild(i), keys);
}
}  // namespace

int KillUnder(const Object& root, bool complete) {
  auto* manager = detail::TweenManager::Current(false);
  if (!manager) return 0;
  std::unordered_set<const void*> keys;
  // All keys are gathered before the first kill, so callbacks that change the hierarchy cannot
  // disturb the walk.
  CollectKeys(root, keys);
  // Links count as well, so a tween aimed at something outside root still ends if it is linked to
  // a component under it.
  return manager->KillTargetsOrLinks(keys, complete);
}

int KillById(std::string_view id, bool complete) {
  auto* manager = detail::TweenManager::Current(false);
  return manager ? manager->KillById(id, complete) : 0;
}

int KillAll(bool complete) {
  auto* manager = detail::TweenManager::Current(false);
  return manager ? manager->KillAll(complete) : 0;
}

bool IsTweening(const Transform& target) { return Tweening(TweenTarget::KeyOf(target)); }
// Compares this one key only: for an Object, a tween aimed at its transform is not found, unlike
// with Kill.
bool IsTweening(const Trackable& target) { return Tweening(TweenTarget::KeyOf(target)); }

int ActiveCount() {
  auto* manager = detail::TweenManager::Current(false);
  return manager ? manager->ActiveCount() : 0;
}

}  // namespace Tweens
}  // namespace engine
