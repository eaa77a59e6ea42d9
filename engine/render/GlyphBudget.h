#pragma once
// GlyphBudget: an engine service that sets how many pixel bytes (width x height x 4) of glyph
// pictures the fonts keep while its engine is the current one; without it, or without an engine,
// kDefaultBytes. Past the budget the least recently drawn pictures go and are made again when
// next drawn.
//   engine.Service<GlyphBudget>().bytes = 256 << 10;
#include <cstddef>

#include "engine/core/Engine.h"

namespace engine {

struct GlyphBudget {
  static constexpr std::size_t kDefaultBytes = 6u << 20;
  std::size_t bytes = kDefaultBytes;

  // The budget of the current engine.
  static std::size_t Current() {
    const Engine* engine = Engine::TryCurrent();
    const GlyphBudget* set = engine ? engine->FindService<GlyphBudget>() : nullptr;
    return set ? set->bytes : kDefaultBytes;
  }
};

}  // namespace engine
