#pragma once
// The engine's one seedable random source.
#include <cstdint>

namespace engine {

class Random {
 public:
  static void InitState(std::uint64_t seed);
  static int Range(int minInclusive, int maxExclusive);  // min when max <= min
  static float Range(float minInclusive, float maxInclusive);
  static float value();  // 0..1 inclusive
};

}  // namespace engine
