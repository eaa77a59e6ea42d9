/*
 * Averages per-frame rates over updateInterval of real time and writes the latest mean to the text
 * each frame, with Start setting the first time sample that Update measures from.
 */
#include "services/ads/FPS.h"

#include <fmt/format.h>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace services {

std::string FPS::Shown(float value) { return fmt::format("FPS:{:.2f}", value); }

void FPS::Start() {
  // Kept across loads with the object it hangs from (the debug panel's canvas).
  engine::Transform* top = &transform();
  while (top->parent()) top = top->parent();
  engine::Object::DontDestroyOnLoad(top->gameObject());
  timeRemaining = updateInterval;
  lastSample = engine::Time::realtimeSinceStartup();
}

void FPS::Update() {
  const float now = engine::Time::realtimeSinceStartup();
  const float delta = now - lastSample;
  lastSample = now;
  if (delta > 0) {
    frames += 1;
    timeRemaining -= delta;
    // Rates are averaged, not frames per elapsed time: frames of 0.01 s and 0.03 s give (100 +
    // 33.3) / 2, about 66.7.
    accumulated += 1 / delta;
  }
  if (timeRemaining <= 0 && frames > 0) {
    fps = accumulated / frames;
    timeRemaining = updateInterval;
    accumulated = 0;
    frames = 0;
  }
  if (engine::Text* text = fpsText.Get()) text->text = Shown(fps);
}

}  // namespace services
