#pragma once
// The play screen's two side bars. Switching the panel on slides them in, reports the level start,
// plays the level-start sound and, half a second later, asks for the level's tutorial (dropped when
// the panel goes off before then). Close slides them out at the level end; switching the panel off
// puts them back out of view at once.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

class PlayPanel : public engine::Component {
 public:
  static constexpr float kOutX = 250;  // each bar's distance out of view (left bar at -kOutX)
  static constexpr float kSlideTime = 0.3f;
  static constexpr float kGuideDelay = 0.5f;
  static constexpr int kLevelStartClip = 3;

  // Scene references: the bars (their rectangle transforms are moved).
  engine::Ref<engine::Object> leftPart;
  engine::Ref<engine::Object> rightPart;

  // Slides the side bars out.
  void Close();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Init();
  engine::Routine OpenGuideLater();
  void PlaceBars(float leftX, float rightX);
};

}  // namespace game
