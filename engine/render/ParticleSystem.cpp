/*
 * Simulates particles and hands them to the render context as tinted sprites. Update passes the
 * frame's time through Simulate to Step, which first ages and moves the living, then runs the
 * emission clock and calls Emit for the rate and the bursts. state_ tells whether that clock runs
 * and emitting_ whether it still makes particles, so a system that does not loop stays Playing
 * until its last particle dies. After Stop, particles left alive keep moving until their lifetime
 * ends.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"
#include "engine/render/ShapeFactory.h"

namespace engine {
namespace {
// Bounds given the wrong way round are swapped, and a constant draws no random number.
float Pick(const ParticleRange& r) {
  return r.min == r.max ? r.min : Random::Range(std::min(r.min, r.max), std::max(r.min, r.max));
}
Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

void ParticleSystem::Start() {
  started_ = true;
  // A system already given particles by hand before Start is not played automatically.
  if (main.playOnAwake && state_ == State::Stopped && particles_.empty()) Play();
}

void ParticleSystem::OnEnable() {
  // Switched on again: a play-on-awake system starts over, as when it was first made.
  if (started_ && main.playOnAwake && state_ == State::Stopped) Play();
}

// Living particles are kept, so Play after a plain Stop adds new ones to those still fading out.
void ParticleSystem::Restart() {
  time_ = 0;
  pending_ = 0;
  burstDone_.assign(emission.bursts.size(), false);
}

void ParticleSystem::Play() {
  // Resuming keeps time_, pending_ and emitting_, so the cycle goes on where it paused instead of
  // restarting.
  if (state_ == State::Paused) {
    state_ = State::Playing;
    return;
  }
  if (state_ == State::Playing) return;
  Restart();
  state_ = State::Playing;
  emitting_ = true;
}

void ParticleSystem::Stop(ParticleStopBehavior behavior) {
  state_ = State::Stopped;
  emitting_ = false;
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
}

void ParticleSystem::Pause() {
  if (state_ == State::Playing) state_ = State::Paused;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
  // Written as !(dt > 0) so that NaN is turned away along with zero and negative steps.
  if (state_ == State::Paused || !(dt > 0)) return;
  Step(dt);
}

void ParticleSystem::Step(float dt) {
  // Age and move what is alive; the dead leave (order does not matter for soft particles).
  const float g = -9.81f * main.gravityModifier;
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap and i stays put, so the moved one is still aged in this
      // step.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    // Velocity changes before position: at 5 units/s up, a gravityModifier of 1 and dt 0.1, it
    // drops to 4.019 and the particle rises 0.4019.
    p.velocity.y += g * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  if (state_ != State::Playing) return;
  if (!emitting_) {
    if (particles_.empty()) state_ = State::Stopped;
    return;
  }
  // Bursts may be added while playing; a new one whose time has already passed in this cycle fires
  // in this step.
  if (burstDone_.size() != emission.bursts.size()) burstDone_.resize(emission.bursts.size(), false);
  // Without this floor a duration of 0 would give steps of zero length and the loop below would
  // never use up remaining.
  const float duration = std::max(main.duration, 1e-3f);
  float remaining = dt;
  while (remaining > 0 && emitting_) {
    // A long frame is cut at cycle ends so that each cycle fires its bursts: duration 1 and dt 2.5
    // from time 0 give steps of 1, 1 and 0.5.
    const float stepLen = std::min(remaining, duration - time_);
    remaining -= stepLen;
    time_ += stepLen;
    if (emission.enabled) {
      pending_ += static_cast<double>(std::max(emission.rateOverTime, 0.0f)) * stepLen;
      // Whole particles are taken and the fraction carried over: at rate 10 and dt 0.016 the
      // seventh frame reaches 1.12, emits one and keeps 0.12. The small addend stops rounding from
      // delaying a particle by a frame.
      const int n = static_cast<int>(std::floor(pending_ + 1e-6));
      if (n > 0) {
        pending_ -= n;
        Emit(n);
      }
      for (size_t b = 0; b < emission.bursts.size(); ++b)
        if (!burstDone_[b] && emission.bursts[b].time <= time_ + 1e-6f) {
          burstDone_[b] = true;
          Emit(emission.bursts[b].count);
        }
    }
    if (time_ >= duration - 1e-6f) {
      if (main.loop) {
        time_ = 0;
        std::fill(burstDone_.begin(), burstDone_.end(), false);
      } else {
        emitting_ = false;  // playing on until the last particle dies
      }
    }
  }
  if (!emitting_ && particles_.empty()) state_ = State::Stopped;
}

void ParticleSystem::Emit(int count) {
  // Particles beyond maxParticles are dropped, not owed for later.
  const int room = std::max(main.maxParticles, 0) - static_cast<int>(particles_.size());
  count = std::min(count, room);
  if (count <= 0) return;
  const bool world = main.simulationSpace == ParticleSimulationSpace::World;
  // World-space particles take the object's matrix once, at birth, so moving the object later does
  // not drag them along.
  const Affine2 m = world ? WorldMatrix() : Affine2{};
  for (int i = 0; i < count; ++i) {
    Vector2 pos{0, 0}, dir{0, 1};
    if (shape.enabled) {
      if (shape.shapeType == ParticleShapeType::Circle) {
        const float a = Random::Range(0.0f, 2.0f * 3.14159265f);
        // The square root spreads points evenly over the area: a random value of 0.25 lands at
        // half the radius, and that inner circle holds a quarter of the disc.
        const float r = shape.emitFromEdge ? shape.radius : shape.radius * std::sqrt(Random::value());
        dir = {std::cos(a), std::sin(a)};
        pos = dir * r;
      } else {
        const float a = glm::radians(Random::Range(-shape.angle, shape.angle));
        // Angle 0 points along +y, and positive angles lean towards -x.
        dir = {-std::sin(a), std::cos(a)};
        pos = {Random::Range(-shape.radius, shape.radius), 0};
      }
    }
    Particle p;
    // Kept above zero because DrawParticles divides by it.
    p.lifetime = std::max(Pick(main.startLifetime), 1e-3f);
    p.size = Pick(main.startSize);
    const float speed = Pick(main.startSpeed);
    if (world) {
      p.position = m.Apply(pos);
      const Vector2 d = m.ApplyVector(dir);
      const float len = glm::length(d);
      // Normalising keeps the object's scale out of the speed; a direction squashed to nothing
      // falls back to straight up.
      p.velocity = (len > 1e-6f ? d / len : Vector2{0, 1}) * speed;
    } else {
      p.position = pos;
      p.velocity = dir * speed;
    }
    particles_.push_back(p);
  }
}

bool ParticleSystem::RenderVisible() const {
  // Canvas units mean nothing to a camera.
  return WorldRenderer::RenderVisible() && !dynamic_cast<const RectTransform*>(&transform());
}

void ParticleSystem::Render(RenderContext& ctx, const Camera&) { DrawParticles(ctx); }

void ParticleSystem::DrawParticles(RenderContext& ctx, Color tint) const {
  const Sprite& s = sprite ? *sprite : *ShapeFactory::SoftCircle(64);
  const bool world = main.simulationSpace == ParticleSimulationSpace::World;
  // The reverse of Emit: world particles already hold world positions, while local ones follow the
  // object's present matrix.
  const Affine2 m = world ? Affine2{} : WorldMatrix();
  for (const Particle& p : particles_) {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    Color c = Mul(main.startColor, tint);
    if (colorOverLifetime.enabled) c = Mul(c, Lerp(colorOverLifetime.start, colorOverLifetime.end, t));
    float size = p.size;
    if (sizeOverLifetime.enabled)
      size *= sizeOverLifetime.start + (sizeOverLifetime.end - sizeOverLifetime.start) * t;
    if (c.a <= 0 || size <= 0) continue;
    const Rect r{p.position.x - size / 2, p.position.y - size / 2, size, size};
    ctx.DrawSprite(s, r, m, c);
  }
}

}  // namespace engine
