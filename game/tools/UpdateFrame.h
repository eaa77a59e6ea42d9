#pragma once
// Caps the frame rate and, when asked, shows the measured frames per second (counted over half a
// second of real time). Its object is kept across scene loads.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class UpdateFrame : public engine::Component {
 public:
  static constexpr float fpsMeasurePeriod = 0.5f;
  static constexpr const char* display = "{0}";
  static constexpr int kDefaultFps = 60;

  engine::Ref<engine::Text> m_Text;  // scene value: the readout
  int FPS = 0;                       // scene value: the cap; 0 means 60
  bool showFPS = false;              // scene value

  int currentFps() const { return m_CurrentFps; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  int m_FpsAccumulator = 0;
  float m_FpsNextPeriod = 0;
  int m_CurrentFps = 0;
};

}  // namespace game
