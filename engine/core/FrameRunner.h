#pragma once
// The frame loop: polls the window, steps the engine, presents, and paces to targetFrameRate.
// Input and rendering plug in as engine systems (Engine::AddSystem); the backend only brings
// window events in and shows the finished frame.
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

class Backend {
 public:
  virtual ~Backend() = default;
  // Before each frame: take the window's events (feeding input, pause and focus into the engine).
  // Returns false when the window was closed.
  virtual bool PollEvents() = 0;
  // After each frame: show what the render phase drew.
  virtual void Present() {}
};

enum class RunEnd { Quit, WindowClosed, FrameLimit };

struct RunResult {
  int frames = 0;  // frames stepped by this call
  RunEnd reason = RunEnd::FrameLimit;
};

// Steps until Application::Quit(), the window closes, or maxFrames frames (< 0: no limit). With a
// ManualClock every frame advances it by its fixed step first and nothing sleeps; with a real clock
// the loop sleeps to honour targetFrameRate. backend may be null (headless). It does not send
// OnApplicationQuit: the caller does that once it is really shutting down.
RunResult RunFrames(Engine& engine, Clock& clock, Backend* backend, int maxFrames = -1);

// Headless: maxFrames frames of a fixed step (1/60 s unless given), no window, no sleeping.
RunResult RunHeadless(Engine& engine, int maxFrames, double step = 1.0 / 60.0);

}  // namespace engine
