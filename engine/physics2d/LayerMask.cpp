/*
 * Translates between layer names and numbers through one small fixed table, and builds masks from
 * names. Matching is exact, including case.
 */
#include "engine/physics2d/LayerMask.h"

#include <array>
#include <utility>

#include "engine/core/Object.h"

namespace engine {
namespace {

constexpr int kIgnoreRaycast = 2;

constexpr std::array<std::pair<int, std::string_view>, 4> kNamedLayers{{
    {Layers::Default, "Default"},
    {kIgnoreRaycast, "Ignore Raycast"},
    {Layers::UI, "UI"},
    {Layers::SmallCircle, "SmallCircle"},
}};

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  for (const auto& [layer, layerName] : kNamedLayers)
    if (layerName == name) return layer;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  for (const auto& [named, layerName] : kNamedLayers)
    if (named == layer) return std::string(layerName);
  return {};
}

int LayerMask::MaskOf(std::string_view name) {
  const int layer = NameToLayer(name);
  // The check keeps -1 out of the shift, which would be undefined; layer 2 gives 4.
  return layer < 0 ? 0 : static_cast<int>(1u << layer);
}

}  // namespace engine
