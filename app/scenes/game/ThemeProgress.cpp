#include "app/scenes/game/ThemeProgress.h"

#include "app/prefabs/Frames.h"
#include "app/scenes/game/PageKit.h"
#include "app/scenes/game/ThemeChangePage.h"
#include "app/scenes/game/ThemeClaimPage.h"
#include "engine/core/Transform.h"
#include "engine/render/ShapeFactory.h"
#include "engine/ui/CanvasGroup.h"
#include "game/levelend/EndPanel.h"
#include "game/progress/GetTheme.h"
#include "game/progress/ProgressCtrl.h"

namespace app {
namespace {

using engine::Vector2;

// Design pixels from the progress group's centre. The picture rests at GetTheme's pose.
constexpr Vector2 kNamePosition{-90, 62};
constexpr float kNameSize = 50;
constexpr Vector2 kBarPosition{-90, -4};
constexpr Vector2 kBarSize{500, 46};
constexpr float kNameOverhang = 100;  // the name's box is this much wider than the bar
constexpr engine::Color kBarColor = engine::Color::FromRgb(0xFFB020);
constexpr Vector2 kCountPosition{-90, -64};
constexpr float kCountSize = 40;
constexpr Vector2 kPlateSize{104, 176};  // the picture's white frame: portrait, as the backgrounds
constexpr Vector2 kPictureSize{92, 164};
constexpr int kPlateRadius = 6;
// The frame grows 4.5 times on the claim page: its corners are drawn from a shape made this much
// larger, so they stay smooth there instead of being a 6 px corner enlarged.
constexpr int kPlateCornerDetail = 5;

}  // namespace

void BuildThemeProgress(GameScreens& screens) {
  engine::Object& root = *screens.pages.endPanel;
  engine::Transform* pageTransform = root.transform().Find("Page");
  if (!pageTransform) return;
  engine::Object& page = pageTransform->gameObject();
  auto* end = page.GetComponent<game::EndPanel>();
  if (!end || !end->progressCanvasGroup) return;

  game::ChangeBG& change = BuildThemeChangePage(root);
  game::GetTheme& claim = BuildThemeClaimPage(page, change);

  // The progress view has its own group: the level-end page fades the group around it in.
  engine::Object& view = Stretched(end->progressCanvasGroup->gameObject(), "ThemeProgress");
  auto& ctrl = view.AddComponent<game::ProgressCtrl>();
  ctrl.group1 = view.AddComponent<engine::CanvasGroup>();
  ctrl.group2 = claim.GetComponent<engine::CanvasGroup>();
  ctrl.themeFrame = view;
  ctrl.themeNameText = &page::Label(view, "ThemeName", "", kNameSize, page::kWhite, kNamePosition,
                                    {kBarSize.x + kNameOverhang, kNameSize * page::kLineBox});
  ProgressBar bar = MakeProgressBar(view, kBarSize, kBarColor, "ThemeBar");
  bar.track.rectTransform()->SetAnchoredPosition(kBarPosition);
  ctrl.themeFillImage = bar.fill;
  ctrl.themeProgressText = &page::Label(view, "ThemeCount", "0/0", kCountSize, page::kWhite, kCountPosition,
                                        {kBarSize.x, kCountSize * page::kLineBox});

  // The picture in its white frame, tilted at its resting place; the claim page borrows it.
  engine::Object& plate = page::Placed(view, "ThemePicture", game::GetTheme::kRestPosition, kPlateSize);
  auto& frame = plate.AddComponent<engine::Image>();
  frame.sprite = engine::ShapeFactory::RoundedRect(kPlateRadius * kPlateCornerDetail);
  frame.pixelsPerUnitMultiplier = kPlateCornerDetail;
  frame.type = engine::Image::Type::Sliced;
  frame.raycastTarget = false;
  plate.transform().SetLocalEulerAngles({0, 0, game::GetTheme::kRestTilt});
  auto& picture = page::Placed(plate, "Picture", {0, 0}, kPictureSize).AddComponent<engine::Image>();
  picture.raycastTarget = false;
  ctrl.themeImage = picture;
  claim.themeImage = plate;
  claim._themeImageOldParent = view;

  ctrl.nextLevelButton = end->nextLevelButton ? &end->nextLevelButton->gameObject() : nullptr;
  ctrl.getDoubleGemButton = end->getDoubleGemButton ? &end->getDoubleGemButton->gameObject() : nullptr;
  ctrl.homeButton = end->homeButton;
}

}  // namespace app
