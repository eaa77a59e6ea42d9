#include "app/prefabs/Rocket.h"

#include "app/prefabs/Icons.h"
#include "game/boosters/RocketCtrl.h"

namespace app {
namespace {

constexpr float kRocketSize = 96;   // design pixels
constexpr float kPictureTurn = 45;  // the picture's nose points up and right; the rocket's is up

}  // namespace

engine::Object& BuildRocket(engine::Object* parent) {
  engine::Object& rocket = engine::Object::CreateUI("Rocket", parent);
  rocket.SetLayer(engine::Layers::UI);
  rocket.rectTransform()->SetSizeDelta({kRocketSize, kRocketSize});
  MakeIcon(rocket, Icon::Rocket, kRocketSize, "Picture")
      .transform()
      .SetLocalEulerAngles({0, 0, kPictureTurn});
  rocket.AddComponent<game::RocketCtrl>();
  return rocket;
}

}  // namespace app
