/*
 * Sets the frame-rate target once on creation and, with the readout on, counts Update calls and
 * turns each finished period's count into a rate.
 */
#include "game/tools/UpdateFrame.h"

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace game {

void UpdateFrame::Awake() {
  engine::Object::DontDestroyOnLoad(gameObject());
  if (FPS == 0) FPS = kDefaultFps;
  engine::Application::SetTargetFrameRate(FPS);
  if (showFPS) m_FpsNextPeriod = engine::Time::realtimeSinceStartup() + fpsMeasurePeriod;
}

void UpdateFrame::Update() {
  if (!showFPS) return;
  ++m_FpsAccumulator;
  if (engine::Time::realtimeSinceStartup() <= m_FpsNextPeriod) return;
  // Dividing by the 0.5 s period doubles the count: 30 counted frames give 60.
  m_CurrentFps = static_cast<int>(m_FpsAccumulator / fpsMeasurePeriod);
  m_FpsAccumulator = 0;
  m_FpsNextPeriod += fpsMeasurePeriod;  // from the old end, so the periods stay even
  if (m_Text) m_Text->text = fmt::format(display, m_CurrentFps);
}

}  // namespace game
