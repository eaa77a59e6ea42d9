#pragma once
// Generation numbers of live renderers: a texture uploaded to a renderer that is gone must not
// free its native copy (the renderer freed it already).
#include <cstdint>

namespace engine {

std::uint64_t BeginBackendGeneration();
void EndBackendGeneration(std::uint64_t generation);
bool BackendGenerationAlive(std::uint64_t generation);

}  // namespace engine
