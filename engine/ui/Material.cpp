/*
 * Keeps a graphic's effect, name and float parameters. The two factories store their parameter at
 * once, so HasProperty is true for it from the start; GetFloat alone cannot tell a parameter set
 * to 0 from one never set.
 */
#include "engine/ui/Material.h"

namespace engine {

Material::Material(Effect effect, std::string name) : effect_(effect), name_(std::move(name)) {}

std::shared_ptr<Material> Material::BackdropBlur() {
  auto m = std::make_shared<Material>(Effect::BackdropBlur, "BackdropBlur");
  m->SetFloat("_Size", 0);
  return m;
}

std::shared_ptr<Material> Material::WaterWave() {
  auto m = std::make_shared<Material>(Effect::WaterWave, "WaterWave");
  m->SetFloat("_Y", 0);
  return m;
}

void Material::SetFloat(std::string_view property, float value) {
  // The map's transparent comparator accepts the string_view, so a std::string is built only for a
  // new key.
  auto it = floats_.find(property);
  if (it != floats_.end())
    it->second = value;
  else
    floats_.emplace(std::string(property), value);
}

float Material::GetFloat(std::string_view property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

bool Material::HasProperty(std::string_view property) const {
  return floats_.find(property) != floats_.end();
}

}  // namespace engine
