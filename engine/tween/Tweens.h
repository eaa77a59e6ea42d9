#pragma once
// Making value tweens and timers, and killing tweens by target. Every tween belongs to the current
// engine (none running: an empty handle and a logged error). See Tween.h for timing and callbacks.
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;
class Trackable;
class Transform;

namespace detail {
// T: float, int, Vector2, Vector3, Vector4 or Color.
template <class T>
Tween MakeValueTween(std::function<T()> get, std::function<void(T)> set, T end, float duration, bool hasStart,
                     T start);
}  // namespace detail

namespace Tweens {

// Tweens a value from what get() reads at the first step to end; set() is called on every step.
// T is the end value's type, which must be the getter's (float, int, Vector2, Vector3, Vector4,
// Color). Ints round to the nearest (halves away from zero).
template <class T, class Get, class Set>
Tween To(Get&& get, Set&& set, T end, float duration) {
  static_assert(std::is_same_v<std::decay_t<std::invoke_result_t<Get&>>, T>,
                "the end value must have the getter's type");
  return detail::MakeValueTween<T>(std::function<T()>(std::forward<Get>(get)),
                                   std::function<void(T)>(std::forward<Set>(set)), end, duration, false, T{});
}

// A value of the tween's own, from `from` to `to`, handed to onValue on every step.
Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
Tween Int(int from, int to, float duration, std::function<void(int)> onValue);
// A tween that changes nothing: its OnComplete is a delayed call in tween time.
Tween Timer(float duration);
Tween DelayedCall(float delay, std::function<void()> call);

// A property of a target: the tween is aimed at owner (Kill(owner) ends it, and so does the owner's
// destruction, silently, before get or set can touch it). For the one-line colour, alpha and fill
// tweens of images, texts, sprites and canvas groups, e.g.
//   Tweens::Property(image, [&image] { return image.color(); },
//                    [&image](Color c) { image.SetColor(c); }, end, duration);
template <class T, class Owner, class Get, class Set>
Tween Property(Owner& owner, Get&& get, Set&& set, T end, float duration) {
  return To<T>(std::forward<Get>(get), std::forward<Set>(set), end, duration).SetTarget(owner);
}

// The alpha of a colour property alone: the other channels are read fresh on every step, so a
// colour change made meanwhile is kept.
template <class Owner, class Get, class Set>
Tween Alpha(Owner& owner, Get getColor, Set setColor, float endAlpha, float duration) {
  return To<float>([getColor]() mutable { return static_cast<float>(getColor().a); },
                   [getColor, setColor](float a) mutable {
                     engine::Color c = getColor();
                     c.a = a;
                     setColor(c);
                   },
                   endAlpha, duration)
      .SetTarget(owner);
}

// Kill the tweens aimed at target (see Sequence.h for sequences); complete: jump each to its end
// and run OnComplete first. Returns how many were killed. Kill(object) also kills the tweens
// aimed at its transform.
int Kill(const Transform& target, bool complete = false);
int Kill(const Trackable& target, bool complete = false);
int Kill(const Object& target, bool complete = false);
int KillById(std::string_view id, bool complete = false);
// Every tween aimed at or linked to root or anything below it (the objects, their transforms and
// their components): the tweens of one screen, leaving the rest of the game's running.
int KillUnder(const Object& root, bool complete = false);
// Every tween of the current engine (those made by the kills' own callbacks survive).
int KillAll(bool complete = false);
bool IsTweening(const Transform& target);
bool IsTweening(const Trackable& target);
// Top-level tweens and sequences alive in the current engine.
int ActiveCount();

}  // namespace Tweens
}  // namespace engine
