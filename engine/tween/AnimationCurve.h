#pragma once
// A keyframed curve: cubic Hermite between keys, held flat outside the first and last key.
// Used as a custom tween ease and for value curves (fill levels and the like).
#include <cstddef>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key
  float outTangent = 0;  // slope leaving the key
  // An infinite tangent on either side of a span holds the earlier key's value across it (a step).
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat at both ends: slow start, slow stop.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);

  // 0 with no keys; the key's value with one; otherwise the curve, clamped to the key range.
  float Evaluate(float time) const;

  // Keys stay sorted by time. A key at the time of an existing one replaces it.
  // Returns the index of the key.
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
  void RemoveKey(int index);

  int length() const { return static_cast<int>(keys_.size()); }
  const Keyframe& operator[](int index) const { return keys_.at(static_cast<std::size_t>(index)); }
  const std::vector<Keyframe>& keys() const { return keys_; }
  // The time of the last key (0 with no keys).
  float endTime() const { return keys_.empty() ? 0 : keys_.back().time; }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
