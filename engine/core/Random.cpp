/*
 * Draws random numbers from one process-wide 64-bit Mersenne Twister, seeded by random_device
 * until InitState reseeds it. Draws and reseeding hold the source's mutex, so threads take turns.
 */
#include "engine/core/Random.h"

#include <mutex>
#include <random>

namespace engine {

namespace {

struct Source {
  std::mutex mutex;
  std::mt19937_64 engine{std::random_device{}()};
};

Source& Rng() {
  static Source source;
  return source;
}

// 0..1 with both ends reachable.
double Unit(std::mt19937_64& g) {
  // Keeps the top 53 bits, as many as a double holds exactly.
  return static_cast<double>(g() >> 11) / static_cast<double>((1ull << 53) - 1);
}

}  // namespace

void Random::InitState(std::uint64_t seed) {
  std::lock_guard lock(Rng().mutex);
  Rng().engine.seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::lock_guard lock(Rng().mutex);
  // The distribution includes its upper bound, hence the - 1. It cannot overflow, since the check
  // above has already returned for the lowest int.
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Rng().engine);
}

float Random::Range(float minInclusive, float maxInclusive) {
  std::lock_guard lock(Rng().mutex);
  double t = Unit(Rng().engine);
  return static_cast<float>(minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * t);
}

float Random::value() {
  std::lock_guard lock(Rng().mutex);
  return static_cast<float>(Unit(Rng().engine));
}

}  // namespace engine
