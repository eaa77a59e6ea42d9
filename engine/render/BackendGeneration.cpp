/*
 * Hands out rising numbers and keeps those begun but not yet ended in one process-wide list, which
 * answers whether a number is still alive.
 */
#include "engine/render/BackendGeneration.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
struct Generations {
  std::uint64_t next = 1;
  std::vector<std::uint64_t> alive;
};
Generations& State() {
  static Generations g;
  return g;
}
}  // namespace

std::uint64_t BeginBackendGeneration() {
  auto& g = State();
  g.alive.push_back(g.next);
  return g.next++;
}

void EndBackendGeneration(std::uint64_t generation) {
  auto& a = State().alive;
  a.erase(std::remove(a.begin(), a.end(), generation), a.end());
}

bool BackendGenerationAlive(std::uint64_t generation) {
  const auto& a = State().alive;
  // Numbering starts at 1, so 0 is never alive.
  return generation != 0 && std::find(a.begin(), a.end(), generation) != a.end();
}

}  // namespace engine
