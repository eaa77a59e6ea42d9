#include "app/prefabs/ComboPopup.h"

#include "app/prefabs/Frames.h"
#include "app/prefabs/Icons.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/combo/ComboCtrl.h"

namespace app {
namespace {

// Design pixels. The anchor sits above the strip, so the popup rises from the strip (anchored Y
// -180) to just over it (-80) and on towards the board (20).
constexpr engine::Vector2 kAnchor{0.5f, 0.594f};
constexpr engine::Vector2 kSize{560, 130};
constexpr float kSloganSize = 64;
constexpr int kSortingOrder = 20;  // above the board's letters in flight
constexpr float kStarSize = 56;

}  // namespace

engine::Object& BuildComboPopup(engine::Object* parent) {
  engine::Object& popup = engine::Object::CreateUI("Combo", parent);
  popup.SetLayer(engine::Layers::UI);
  engine::RectTransform& rt = *popup.rectTransform();
  rt.SetAnchors(kAnchor, kAnchor);
  rt.SetSizeDelta(kSize);
  auto& canvas = popup.AddComponent<engine::Canvas>();
  canvas.overrideSorting = true;
  canvas.sortingOrder = kSortingOrder;
  popup.AddComponent<engine::CanvasGroup>().alpha = 0;
  auto& combo = popup.AddComponent<game::ComboCtrl>();
  engine::SvgImage& ribbon = MakeRibbon(popup, kSize.x, kSize.y);
  ribbon.raycastTarget = false;
  combo.ribbon = ribbon;
  engine::Object& slogan = engine::Object::CreateUI("Slogan", &popup);
  slogan.SetLayer(engine::Layers::UI);
  slogan.rectTransform()->SetSizeDelta({kSize.x, kSize.y * 0.8f});
  auto& text = slogan.AddComponent<engine::Text>();
  text.fontSize = kSloganSize;
  text.alignment = engine::TextAnchor::MiddleCenter;
  text.color = {1, 1, 1, 1};
  text.raycastTarget = false;
  combo.sloganText = text;
  combo.sloganNames = {"Good", "Great", "Amazing", "Unbelievable"};
  return popup;
}

engine::Object& BuildStarIcon(engine::Object* parent) {
  engine::Object& holder = engine::Object::CreateUI("Star", parent);
  holder.SetLayer(engine::Layers::UI);
  holder.rectTransform()->SetSizeDelta({kStarSize, kStarSize});
  MakeIcon(holder, Icon::Star, kStarSize);
  return holder;
}

}  // namespace app
