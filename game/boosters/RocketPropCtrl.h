#pragma once
// The rocket control: when the play screen opens a level it launches a small volley from its own
// stock (after the rocket's first level), each rocket into a different random cell of the board;
// on that first level the rocket tutorial's button launches it. Then it slides out.
#include <functional>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class RocketPropCtrl : public engine::Component {
 public:
  static constexpr engine::Vector2 kRestPosition{-100, -425};
  static constexpr float kHiddenX = 150;
  static constexpr float kHideTime = 0.5f;
  static constexpr float kLaunchDelay = 0.5f;
  static constexpr float kStagger = 0.3f;  // between two rockets of a volley
  static constexpr int kVolley = 2;
  static constexpr int kTutorialVolley = 4;

  engine::Ref<engine::Object> squares;          // the board; its children are the cells
  engine::Ref<engine::Object> rocketFlyMidPos;  // every curve's control point
  engine::Ref<engine::Text> numText;
  int showLevel = 1;                        // scene value: the rocket's first (tutorial) level
  engine::Template rocket;                  // scene value: one rocket, carrying a RocketCtrl
  engine::Ref<engine::Button> guideButton;  // the rocket tutorial's button, when there is one

  // Launches this level's volley (once per level).
  void UseRocketProp();
  // Writes the stock into the count.
  void GemShow();
  // Slides the control out.
  void Hide();

  // `count` distinct elements of `array` at random, kept in their order in `array`; slots that
  // `array` cannot fill stay 0. `range(lo, hi)` draws from lo .. hi - 1.
  static std::vector<int> GetRandomSequence3(std::span<const int> array, int count);
  static std::vector<int> GetRandomSequence3(std::span<const int> array, int count,
                                             const std::function<int(int, int)>& range);
  // Rockets in this level's volley for a stock and a level.
  static int VolleySize(int stock, bool tutorialLevel);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool launched_ = false;
};

}  // namespace game
