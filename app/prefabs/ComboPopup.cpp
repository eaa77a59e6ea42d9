#include "app/prefabs/ComboPopup.h"

#include <string>

#include "app/DrawOrder.h"
#include "app/prefabs/Frames.h"
#include "app/prefabs/Icons.h"
#include "engine/render/SvgSprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/combo/ComboCtrl.h"

namespace app {
namespace {

// Design pixels. The anchor sits above the strip, so the popup rises from the strip (anchored Y
// -180) to just over it (-80) and on towards the board (20).
constexpr engine::Vector2 kAnchor{0.5f, 0.594f};
constexpr engine::Vector2 kSize{680, 140};
// The slogan fits this box on the ribbon's band (raised a little above the folded ends).
constexpr engine::Vector2 kSloganBox{560, 100};
constexpr engine::Vector2 kSloganOffset{0, 8};
constexpr float kStarSize = 56;

// Drawn at its size in design pixels, which the popup shows at native size.
engine::SpritePtr SloganPicture(const char* name) {
  return engine::LoadSvgSprite(std::string("slogans/") + name, static_cast<int>(kSloganBox.x),
                               static_cast<int>(kSloganBox.y));
}

}  // namespace

engine::Object& BuildComboPopup(engine::Object* parent) {
  engine::Object& popup = engine::Object::CreateUI("Combo", parent);
  popup.SetLayer(engine::Layers::UI);
  engine::RectTransform& rt = *popup.rectTransform();
  rt.SetAnchors(kAnchor, kAnchor);
  rt.SetSizeDelta(kSize);
  auto& canvas = popup.AddComponent<engine::Canvas>();
  canvas.overrideSorting = true;
  canvas.sortingOrder = draw_order::kComboPopup;
  popup.AddComponent<engine::CanvasGroup>().alpha = 0;
  auto& combo = popup.AddComponent<game::ComboCtrl>();
  engine::SvgImage& ribbon = MakeRibbon(popup, kSize.x, kSize.y);
  ribbon.raycastTarget = false;
  combo.ribbon = ribbon;
  engine::Object& slogan = engine::Object::CreateUI("Slogan", &popup);
  slogan.SetLayer(engine::Layers::UI);
  slogan.rectTransform()->SetAnchoredPosition(kSloganOffset);
  auto& picture = slogan.AddComponent<engine::Image>();
  picture.raycastTarget = false;
  combo.sloganImage = picture;
  combo.good = SloganPicture("good");
  combo.great = SloganPicture("great");
  combo.amazing = SloganPicture("amazing");
  combo.unbelievable = SloganPicture("unbelievable");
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
