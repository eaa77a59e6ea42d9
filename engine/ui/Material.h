#pragma once
// Material: how a UI graphic is drawn, with named float parameters. Shared between graphics
// through std::shared_ptr: a value written on it shows on every graphic that uses it.
// Built-in effects:
//   BackdropBlur: draws the blurred picture of what lies behind the graphic through its rect,
//                 tinted by the graphic's colour; "_Size" 0..3 is the blur (0: no blur).
//   WaterWave:    fills the graphic's sprite or colour up to a wavy level "_Y" 0..1 (0 empty,
//                 1 full); the wave moves with unscaled time.
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Material {
 public:
  enum class Effect { None, BackdropBlur, WaterWave };

  explicit Material(Effect effect = Effect::None, std::string name = {});
  static std::shared_ptr<Material> BackdropBlur();  // "_Size" starts at 0
  static std::shared_ptr<Material> WaterWave();     // "_Y" starts at 0

  Effect effect() const { return effect_; }
  const std::string& name() const { return name_; }

  void SetFloat(std::string_view property, float value);
  // 0 for a parameter never set.
  float GetFloat(std::string_view property) const;
  bool HasProperty(std::string_view property) const;

 private:
  Effect effect_;
  std::string name_;
  std::map<std::string, float, std::less<>> floats_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
