#pragma once
// TavuAnalyticsManager: starts the analytics SDK when it is created, opens and closes its
// sessions with the application's pause, resume and quit, and reports play time, the network
// type and the time stamp. Kept across scene loads; it has no guard against a second copy.
#include "engine/core/Component.h"

namespace services::Tavu {

class TavuAnalyticsManager : public engine::Component {
 public:
  // What the first frame does: the network type, then the time stamp.
  void OnGameInit();

 protected:
  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void SendPlaytime();
};

}  // namespace services::Tavu
