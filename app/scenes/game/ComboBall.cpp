#include "app/scenes/game/ComboBall.h"

#include "app/prefabs/ComboPopup.h"
#include "app/scenes/game/BannerClearance.h"
#include "app/scenes/game/GameScreens.h"
#include "engine/render/ShapeFactory.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "game/boosters/HammerProp.h"
#include "game/boosters/LampPropCtrl.h"
#include "game/combo/StarIconMoveAnimation.h"
#include "game/combo/TipButtonAnimation.h"
#include "game/combo/WaterWaveSpriteShaderController.h"
#include "game/words/ShowWord.h"

namespace app {
namespace {

using engine::Vector2;

// Design pixels from the board canvas's centre (540, 960): the ball at the top right, under the
// pause button.
constexpr Vector2 kBallPosition{460, 650};  // in the column right of the board
constexpr float kBallSize = 120;
constexpr engine::Color kBallColor{0.35f, 0.7f, 1, 1};
constexpr int kRimWidth = 6;
constexpr engine::Color kGlassColor{1, 1, 1, 0.3f};
constexpr float kWaterSpeed = 2;  // a fill of duration 2 lasts one second
constexpr int kStarPool = 8;
constexpr float kStarMoveTime = 0.6f;
constexpr float kStarColorTime = 0.2f;
// The idle prompt's limits.
constexpr float kIdleSeconds = 30;
constexpr int kIdleFailedTries = 3;

}  // namespace

void BuildComboBall(GameScreens& screens) {
  PlayScreen& play = screens.play;
  engine::Object& canvas = *play.canvas;

  engine::Object& ball = engine::Object::CreateUI("ProgressBall", &canvas);
  ball.SetLayer(engine::Layers::UI);
  ball.rectTransform()->SetAnchoredPosition(kBallPosition);
  ball.rectTransform()->SetSizeDelta({kBallSize, kBallSize});
  ball.AddComponent<BannerClearance>().clearBottom = false;  // under the pause button, as it moves
  auto& water = ball.AddComponent<engine::Image>();
  water.sprite = engine::ShapeFactory::Circle(static_cast<int>(kBallSize));
  water.color = kBallColor;
  water.raycastTarget = false;
  water.material = engine::Material::WaterWave();
  // The glass: a faint disc under the water and a white rim over it.
  for (bool rim : {false, true}) {
    engine::Object& glass = engine::Object::CreateUI(rim ? "Rim" : "Glass", &ball);
    glass.SetLayer(engine::Layers::UI);
    glass.rectTransform()->SetSizeDelta({kBallSize, kBallSize});
    auto& image = glass.AddComponent<engine::Image>();
    image.sprite = rim ? engine::ShapeFactory::Ring(static_cast<int>(kBallSize), kRimWidth)
                       : engine::ShapeFactory::Circle(static_cast<int>(kBallSize));
    image.color = rim ? engine::Color{1, 1, 1, 1} : kGlassColor;
    image.raycastTarget = false;
    if (!rim) glass.SetSiblingIndex(0);
  }
  auto& controller = ball.AddComponent<game::WaterWaveSpriteShaderController>();
  controller._waterMaterial = water.material;
  controller.animationCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  controller.waterSpeed = kWaterSpeed;

  engine::Object& stars = engine::Object::CreateUI("StarIconMoveAnimation", &canvas);
  stars.SetLayer(engine::Layers::UI);
  auto& flight = stars.AddComponent<game::StarIconMoveAnimation>();
  flight._conPoolNum = kStarPool;
  flight._icon = &BuildStarIcon;
  flight._moveAnimationCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  flight._moveTime = kStarMoveTime;
  flight._colorTime = kStarColorTime;

  game::ShowWord& strip = *play.showWord;
  strip.combo = &BuildComboPopup;
  strip.unsuccessfulTipTimeMax = kIdleSeconds;
  strip.unsuccessfulTipCountMax = kIdleFailedTries;

  // The help buttons, as far as they are built; a missing one does not pulse.
  engine::Object& pulse = engine::Object::Create("TipButtonAnimation", play.play);
  auto& tips = pulse.AddComponent<game::TipButtonAnimation>();
  const BoosterButtons& boosters = play.boosters;
  if (boosters.hintButton && boosters.lamp)
    tips._lampPropCtrl = {boosters.hintButton, boosters.lamp->showLevel};
  if (boosters.hammerButton && boosters.hammer)
    tips._hammerProp = {boosters.hammerButton, boosters.hammer->showLevel};
}

}  // namespace app
