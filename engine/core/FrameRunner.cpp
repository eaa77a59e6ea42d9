/*
 * Runs the engine frame by frame until a quit request, a closed window or the frame limit. Each
 * pass checks for quit, polls events, advances a manual clock, steps, presents, and sleeps off
 * spare time on a real clock.
 */
#include "engine/core/FrameRunner.h"

#include <chrono>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/EngineState.h"

namespace engine {

RunResult RunFrames(Engine& engine, Clock& clock, Backend* backend, int maxFrames) {
  RunResult result;
  auto* manual = dynamic_cast<ManualClock*>(&clock);
  Engine::State& s = engine.state();
  engine.SyncClock(clock);  // time between runs does not count as a frame
  while (maxFrames < 0 || result.frames < maxFrames) {
    if (s.quitRequested) {
      result.reason = RunEnd::Quit;
      return result;
    }
    double frameStart = clock.Now();
    if (backend && !backend->PollEvents()) {
      result.reason = RunEnd::WindowClosed;
      return result;
    }
    if (manual) manual->Advance();
    engine.Step(clock);
    if (backend) backend->Present();
    ++result.frames;
    if (!manual && s.targetFrameRate > 0) {
      // Sleeps only for what the frame left over: at a target of 50, a 0.015 s frame sleeps 0.005
      // s and a 0.03 s frame not at all.
      double remaining = 1.0 / s.targetFrameRate - (clock.Now() - frameStart);
      if (remaining > 0) std::this_thread::sleep_for(std::chrono::duration<double>(remaining));
    }
  }
  // A quit requested during the last allowed frame still reports Quit, not FrameLimit.
  result.reason = s.quitRequested ? RunEnd::Quit : RunEnd::FrameLimit;
  return result;
}

RunResult RunHeadless(Engine& engine, int maxFrames, double step) {
  ManualClock clock(step);
  return RunFrames(engine, clock, nullptr, maxFrames);
}

}  // namespace engine
