#pragma once
// The theme progress on the level-end page. Each opening shows the current theme's name and
// picture and a bar of the levels done in the theme over its level count, moves the bar on by the
// level just finished, and then either lets the page's buttons appear (double, then next level and
// home) or, when that level completes the theme, swaps the progress view for the theme-complete
// view (the claim page).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class ProgressCtrl : public engine::Component {
 public:
  static constexpr float kBarDelay = 0.8f;
  static constexpr float kBarTime = 0.8f;
  static constexpr float kThemeViewDelay = 0.5f;
  static constexpr float kProgressFadeTime = 0.5f;
  static constexpr float kPopScale = 1.2f;
  static constexpr float kPopTime = 0.3f;
  static constexpr float kSettleTime = 0.1f;
  static constexpr float kButtonsWait = 1;

  // Scene references.
  engine::Ref<engine::Image> giftFillImage;  // held; not driven here
  engine::Ref<engine::Image> themeFillImage;
  engine::Ref<engine::Text> giftProgressText;  // held; not driven here
  engine::Ref<engine::Text> themeProgressText;
  engine::Ref<engine::Object> themeFrame;  // held; not driven here
  engine::Ref<engine::Image> themeImage;
  engine::Ref<engine::Text> themeNameText;
  engine::Ref<engine::CanvasGroup> group1;  // the progress view
  engine::Ref<engine::CanvasGroup> group2;  // the theme-complete view
  engine::Ref<engine::Object> nextLevelButton;
  engine::Ref<engine::Object> getDoubleGemButton;
  engine::Ref<engine::Button> homeButton;

  // One level end's numbers: the levels done in the theme with the level just finished, the
  // theme's level count, and the bar before and after it.
  struct Progress {
    int done = 0;
    int count = 0;
    float from = 0;
    float to = 0;
    bool complete = false;
  };
  // A progress past the count completes the theme too, and a theme without levels (a packaging
  // fault) is complete at once: the bar never divides by zero and never leaves 0..1.
  static Progress Of(int level, int collectNumber, int unlockLevel);
  // "done/count", the done part kept within 0..count.
  static std::string ProgressText(int done, int count);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void BarMoved();
  void ShowThemeImage();
  engine::Routine ShowNextLevelAndHomeButton();
  void Kill();

  Progress progress_;
  float value_ = 0;  // the bar's animated value
  engine::RoutineHandle buttons_;
};

}  // namespace game
