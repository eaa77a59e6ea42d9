#pragma once
// Frame time of the running engine. Game time is scaled by timeScale; 0 stops every game-time
// facility (delayed calls, timed routines, tweens that are not unscaled).
namespace engine {

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();  // scaled, since start
  static float unscaledTime();
  static double timeAsDouble();
  static float realtimeSinceStartup();
  static int frameCount();
  static float timeScale();
  static void SetTimeScale(float scale);  // clamped to >= 0
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);  // -1: as fast as the display allows
};

// Source of real time for the frame runner: a real clock in the window, a fixed step in tests
// and in script mode.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Now() = 0;  // seconds, monotonic
};

class SteadyClock final : public Clock {
 public:
  double Now() override;
};

class ManualClock final : public Clock {
 public:
  explicit ManualClock(double step = 1.0 / 60.0) : step_(step) {}
  double Now() override { return now_; }
  void Advance() { now_ += step_; }
  void Advance(double seconds) { now_ += seconds; }
  double step() const { return step_; }

 private:
  double now_ = 0;
  double step_;
};

}  // namespace engine
