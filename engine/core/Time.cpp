/*
 * Serves frame timing from the current engine's state. Without an engine, times and counts read 0,
 * the scale 1 and the frame rate -1, and the setters do nothing.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>

#include "engine/core/EngineState.h"

namespace engine {

namespace {
Engine::State* State() {
  Engine* e = Engine::TryCurrent();
  return e ? &e->state() : nullptr;
}
}  // namespace

float Time::deltaTime() { return State() ? State()->deltaTime : 0; }
float Time::unscaledDeltaTime() { return State() ? State()->unscaledDeltaTime : 0; }
float Time::time() { return State() ? static_cast<float>(State()->time) : 0; }
float Time::unscaledTime() { return State() ? static_cast<float>(State()->unscaledTime) : 0; }
double Time::timeAsDouble() { return State() ? State()->time : 0; }
float Time::realtimeSinceStartup() { return State() ? static_cast<float>(State()->realtime) : 0; }
int Time::frameCount() { return State() ? State()->frameCount : 0; }
float Time::timeScale() { return State() ? State()->timeScale : 1; }

void Time::SetTimeScale(float scale) {
  // A scale of 250 is stored as 100, and a negative one as 0.
  if (auto* s = State()) s->timeScale = scale > 0 ? std::min(scale, 100.0f) : 0;  // NaN reads as 0
}

int Time::targetFrameRate() { return State() ? State()->targetFrameRate : -1; }

void Time::SetTargetFrameRate(int fps) {
  // Zero and negative rates are all stored as -1.
  if (auto* s = State()) s->targetFrameRate = fps > 0 ? fps : -1;
}

double SteadyClock::Now() {
  using namespace std::chrono;
  // Counted from the clock's own epoch, so only the difference between two readings is meaningful.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace engine
