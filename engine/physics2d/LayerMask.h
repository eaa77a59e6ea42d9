#pragma once
// Layer names and masks for physics queries and camera culling. A mask has bit n set for layer n.
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
  int value = 0;

  // -1 for a name no layer carries.
  static int NameToLayer(std::string_view name);
  // "" for a layer without a name or out of 0..31.
  static std::string LayerToName(int layer);
  // The mask of the named layers; unknown names add nothing.
  template <class... Names>
  static int GetMask(const Names&... names) {
    return (0 | ... | MaskOf(std::string_view(names)));
  }

 private:
  static int MaskOf(std::string_view name);
};

}  // namespace engine
