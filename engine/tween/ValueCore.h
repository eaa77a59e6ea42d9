#pragma once
// Internal: tweens of a value read by a getter and written by a setter.
#include <cmath>
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine::detail {

inline float TweenAdd(float a, float b) { return a + b; }
inline int TweenAdd(int a, int b) { return a + b; }
inline Vector2 TweenAdd(Vector2 a, Vector2 b) { return a + b; }
inline Vector3 TweenAdd(Vector3 a, Vector3 b) { return a + b; }
inline Vector4 TweenAdd(Vector4 a, Vector4 b) { return a + b; }
inline Color TweenAdd(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

inline float TweenSub(float a, float b) { return a - b; }
inline int TweenSub(int a, int b) { return a - b; }
inline Vector2 TweenSub(Vector2 a, Vector2 b) { return a - b; }
inline Vector3 TweenSub(Vector3 a, Vector3 b) { return a - b; }
inline Vector4 TweenSub(Vector4 a, Vector4 b) { return a - b; }
inline Color TweenSub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }

// start + change * k.
inline float TweenMix(float s, float c, float k) { return s + c * k; }
// Whole numbers round to the nearest, halves away from zero.
inline int TweenMix(int s, int c, float k) {
  return static_cast<int>(std::lround(static_cast<double>(s) + static_cast<double>(c) * k));
}
inline Vector2 TweenMix(Vector2 s, Vector2 c, float k) { return s + c * k; }
inline Vector3 TweenMix(Vector3 s, Vector3 c, float k) { return s + c * k; }
inline Vector4 TweenMix(Vector4 s, Vector4 c, float k) { return s + c * k; }
inline Color TweenMix(Color s, Color c, float k) {
  return {s.r + c.r * k, s.g + c.g * k, s.b + c.b * k, s.a + c.a * k};
}

template <class T>
class ValueCore : public PropertyCore {
 public:
  std::function<T()> get;      // read once, when the tween starts (unless a start value is given)
  std::function<void(T)> set;  // written on every step
  T start{};
  T end{};
  bool hasStart = false;

 protected:
  void Startup() override {
    if (!hasStart) start = get ? get() : T{};
    T to = relative ? TweenAdd(start, end) : end;
    change_ = TweenSub(to, start);
    AdjustChange(change_);
  }
  void Apply(float eased, int cycles) override {
    if (set) set(TweenMix(start, change_, eased + static_cast<float>(cycles)));
  }
  virtual void AdjustChange(T& /*change*/) {}

  T change_{};
};

}  // namespace engine::detail
