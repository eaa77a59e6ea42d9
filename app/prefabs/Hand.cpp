#include "app/prefabs/Hand.h"

#include "app/prefabs/Icons.h"
#include "engine/ui/Canvas.h"
#include "game/guide/HandCtrl.h"

namespace app {
namespace {

constexpr float kHandSize = 170;  // design pixels
// Where the fingertip lies in the picture, from its lower left, as shares of its size.
constexpr engine::Vector2 kFingertip{0.45f, 0.94f};

}  // namespace

engine::Object& BuildHand(engine::Object* parent, int sortingOrder) {
  engine::Object& hand = engine::Object::CreateUI("Hand", parent);
  hand.SetLayer(engine::Layers::UI);
  hand.rectTransform()->SetSizeDelta({0, 0});
  auto& canvas = hand.AddComponent<engine::Canvas>();
  canvas.overrideSorting = true;
  canvas.sortingOrder = sortingOrder;
  engine::SvgImage& picture = MakeIcon(hand, Icon::Hand, kHandSize, "Picture");
  picture.rectTransform()->SetAnchoredPosition(
      {(0.5f - kFingertip.x) * kHandSize, (0.5f - kFingertip.y) * kHandSize});
  picture.color.a = 0;
  hand.AddComponent<game::HandCtrl>().handImage = &picture;
  return hand;
}

}  // namespace app
