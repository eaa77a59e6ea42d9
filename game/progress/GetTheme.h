#pragma once
// The theme claim page of a completed theme: the theme's title, place and introduction, and its
// picture, borrowed from the level-end page's progress view, flown along a curve onto the page
// while it grows and straightens. Claim fades the page out, puts the picture back at rest and
// opens the theme change page.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace game {

class ChangeBG;

class GetTheme : public engine::Component {
 public:
  static constexpr int kFlightPoints = 30;
  static constexpr float kFlightTime = 1;
  static constexpr float kFlightScale = 4.5f;
  static constexpr float kFadeTime = 0.5f;
  static constexpr float kRestTilt = -15;  // degrees about Z
  static constexpr engine::Vector2 kRestPosition{330, 0};
  static constexpr int kClaimClip = 0;
  static constexpr int kFlightClip = 9;

  // Scene references.
  engine::Ref<engine::Text> themeNameText;  // the theme's title
  engine::Ref<engine::Text> placeText;
  engine::Ref<engine::Text> introduceText;
  engine::Ref<engine::Button> claimButton;
  engine::Ref<engine::Object> themeImage;  // its transform flies; it rests under another parent
  engine::Ref<engine::Object> _themeImageOldParent;
  engine::Ref<engine::Object> themeImageTargetPos;
  engine::Ref<engine::Object> themeImageMidPos;
  engine::Ref<engine::CanvasGroup> group1;  // held; not driven here
  engine::Ref<ChangeBG> changeBg;

  class BezierMath {
   public:
    static engine::Vector3 Bezier_2(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float t);
  };

  // The flight's waypoints: the curve at t = i / 30 for i = 0..29, so the last one stops short
  // of the end point.
  static std::vector<engine::Vector3> FlightPoints(engine::Vector3 start, const engine::Transform& mid,
                                                   const engine::Transform& target);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Claim();
  void Close();
  // The picture back under its own parent in its resting pose, its flight ended.
  void Recover();

  bool _claimed = false;  // per opening: a second press does nothing
};

}  // namespace game
