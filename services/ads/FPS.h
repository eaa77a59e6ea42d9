#pragma once
// FPS: the developers' frame-rate read-out, "FPS:59.87". It shows the mean of the per-frame
// rates over about one second of real time (so it keeps measuring while the game time stands
// still) and 15.00 until the first second has passed. Kept across scene loads. A frame that took
// no measurable time adds no rate (nothing is divided by zero); the text is optional.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace services {

class FPS : public engine::Component {
 public:
  engine::Ref<engine::Text> fpsText;
  float updateInterval = 1.0f;
  float accumulated = 0;
  float frames = 0;
  float timeRemaining = 0;
  float fps = 15.0f;
  float lastSample = 0;

  static std::string Shown(float fps);  // "FPS:59.87"

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace services
