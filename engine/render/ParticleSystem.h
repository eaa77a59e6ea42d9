#pragma once
// Particles: emitted over time and in bursts from a circle or a cone, moving in a straight line
// (with optional gravity), coloured and sized over their lifetime, simulated in game time (a
// time scale of 0 freezes them). Drawn as tinted sprites (a soft disc unless `sprite` is set), by
// the cameras; on a UI object (a RectTransform) its units are its canvas's, and the canvas draws it
// through a ParticleGraphic on the same object instead.
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

// A constant, or a random value between min and max for each particle.
struct ParticleRange {
  float min = 0, max = 0;
  ParticleRange() = default;
  ParticleRange(float value) : min(value), max(value) {}  // NOLINT: a constant reads as a number
  ParticleRange(float lo, float hi) : min(lo), max(hi) {}
};

enum class ParticleSimulationSpace { Local, World };
enum class ParticleShapeType { Circle, Cone };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public WorldRenderer {
 public:
  struct MainModule {
    float duration = 5;  // one cycle; bursts are timed within it
    bool loop = true;
    ParticleRange startLifetime{5};
    ParticleRange startSpeed{5};
    ParticleRange startSize{1};
    Color startColor = Color::White();
    float gravityModifier = 0;  // 1 = 9.81 units/s^2 downwards
    int maxParticles = 1000;
    bool playOnAwake = true;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  };
  struct Burst {
    float time = 0;
    int count = 0;
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10;  // particles per second
    std::vector<Burst> bursts;
  };
  // Circle: from a point within radius (on its edge with emitFromEdge), outwards.
  // Cone: from a point on the base segment (-radius..radius along local x), within `angle`
  // degrees of local +y.
  struct ShapeModule {
    bool enabled = true;
    ParticleShapeType shapeType = ParticleShapeType::Cone;
    float radius = 1;
    float angle = 25;
    bool emitFromEdge = false;
  };
  struct ColorOverLifetimeModule {
    bool enabled = false;
    Color start = Color::White(), end = Color::White();  // multiplies startColor
  };
  struct SizeOverLifetimeModule {
    bool enabled = false;
    float start = 1, end = 1;  // multiplies startSize
  };

  MainModule main;
  EmissionModule emission;
  ShapeModule shape;
  ColorOverLifetimeModule colorOverLifetime;
  SizeOverLifetimeModule sizeOverLifetime;
  SpritePtr sprite;  // null: a soft disc

  void Play();
  void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Pause();
  void Clear();
  // Emits count particles now.
  void Emit(int count);
  // Advances the system by dt seconds as a frame would (tests, warm-up).
  void Simulate(float dt);

  // Emitting, or done emitting (not looping) with particles still alive; false after Stop().
  bool isPlaying() const { return state_ == State::Playing; }
  bool isEmitting() const { return state_ == State::Playing && emitting_; }
  bool isPaused() const { return state_ == State::Paused; }
  // Stopped and no particle left.
  bool isStopped() const { return state_ == State::Stopped && particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }

  // The live particles in current coordinates, their colours multiplied by tint.
  void DrawParticles(RenderContext& ctx, Color tint = Color::White()) const;

  bool RenderVisible() const override;
  void Render(RenderContext& ctx, const Camera& camera) override;

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;
  bool HasContent() const override { return !particles_.empty(); }

 private:
  enum class State { Stopped, Playing, Paused };
  struct Particle {
    Vector2 position, velocity;
    float age = 0, lifetime = 1, size = 1;
  };
  void Step(float dt);
  void Restart();

  State state_ = State::Stopped;
  bool emitting_ = false;
  bool started_ = false;
  float time_ = 0;      // within the current cycle
  double pending_ = 0;  // fractional particles owed by the rate
  std::vector<bool> burstDone_;
  std::vector<Particle> particles_;
};

}  // namespace engine
