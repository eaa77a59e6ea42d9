#pragma once
// The plain first-scene loader: starts the analytics SDK, caps the frame rate, and lets the game
// scene open after the app-open protection time once the player has accepted the policy, or when
// told to from outside.
#include "engine/core/Component.h"

namespace services {

class GameInit : public engine::Component {
 public:
  float ForceEnterGameCd = 5;
  bool isNext = false;

  void LoadNext();
  void DestroyAd();

  void Awake() override;
  void Start() override;
};

}  // namespace services
