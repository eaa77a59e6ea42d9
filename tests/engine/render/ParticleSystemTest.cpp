// Particle systems: how many particles the rate and the bursts make over game time, the play
// states, and the frozen clock at time scale 0.
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;
using rendertest::RenderTest;

namespace {

// Particle systems are stepped frame by frame, 1/60 s each, and then judged by their particle
// count, their play state or the draws they record. Make only fills in the settings; the system
// starts on the first Frame, so a test can still change them in between. Its default lifetime of
// 100 s outlasts the tests that keep it, so there the count equals everything emitted so far.
class ParticleSystemTest : public RenderTest {
 protected:
  ParticleSystem& Make(float rate, std::vector<ParticleSystem::Burst> bursts, bool loop = true,
                       float duration = 1, float lifetime = 100) {
    auto& ps = Object::Create("fx").AddComponent<ParticleSystem>();
    ps.emission.rateOverTime = rate;
    ps.emission.bursts = std::move(bursts);
    ps.main.loop = loop;
    ps.main.duration = duration;
    ps.main.startLifetime = lifetime;
    return ps;
  }
};

TEST_F(ParticleSystemTest, EmissionCountsFollowRateAndBursts) {
  struct Case {
    const char* what;
    float rate;
    std::vector<ParticleSystem::Burst> bursts;
    bool loop;
    int frames;  // of 1/60 s; the first one starts the system and steps it too
    // For 150 frames, or 2.5 s, a rate of 10 gives 25. The looping burst of 4 fires at 0, 1 and 2
    // s, all within 125 frames, hence 12. The one-shot emits 10 by rate during its single second
    // plus 2 from the burst, and nothing in the second that follows.
    int expected;
  } cases[] = {
      {"rate over one second", 10, {}, true, 60, 10},
      {"rate over two and a half seconds", 10, {}, true, 150, 25},
      {"rate of 60 per second, one per frame", 60, {}, true, 30, 30},
      {"burst at zero", 0, {{0, 5}}, false, 1, 5},
      {"bursts at 0 and 0.5, before the second", 0, {{0, 5}, {0.5f, 3}}, false, 25, 5},
      {"bursts at 0 and 0.5, after the second", 0, {{0, 5}, {0.5f, 3}}, false, 35, 8},
      {"looping bursts repeat each cycle", 0, {{0, 4}}, true, 125, 12},
      {"a one-shot cycle stops emitting", 10, {{0, 2}}, false, 120, 12},
  };
  for (const auto& c : cases) {
    ParticleSystem& ps = Make(c.rate, c.bursts, c.loop);
    for (int i = 0; i < c.frames; ++i) Frame();
    EXPECT_EQ(ps.particleCount(), c.expected) << c.what;
    // Destroyed at once so that the next case runs with its own system alone.
    Object::DestroyImmediate(&ps.gameObject());
  }
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
  ParticleSystem& ps = Make(0, {{0, 50}});
  ps.main.maxParticles = 20;
  Frame();
  // A further frame shows that the count stays at the cap.
  Frame();
  EXPECT_EQ(ps.particleCount(), 20);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndTheSystemIsStoppedOnceTheLastParticleDies) {
  ParticleSystem& ps = Make(60, {}, true, 1, 0.5f);
  Frame();
  EXPECT_TRUE(ps.isPlaying());
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_GT(ps.particleCount(), 0);
  ps.Stop();
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_FALSE(ps.isStopped());  // particles still alive
  // 40 frames are about 0.67 s, longer than the 0.5 s lifetime, so even the particle emitted last
  // has died.
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_TRUE(ps.isStopped());
  ps.Play();
  EXPECT_TRUE(ps.isPlaying());
  // Clearing leaves no particles to wait for, so the system counts as stopped without another
  // frame.
  ps.Stop(ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(ps.isStopped());
}

TEST_F(ParticleSystemTest, PlayOnAwakeOffWaitsForPlay) {
  ParticleSystem& ps = Make(0, {{0, 3}}, false);
  // This has to be set before the first Frame, which would otherwise start the system.
  ps.main.playOnAwake = false;
  Frame();
  Frame();
  EXPECT_TRUE(ps.isStopped());
  EXPECT_EQ(ps.particleCount(), 0);
  ps.Play();
  Frame();
  EXPECT_EQ(ps.particleCount(), 3);
  // A one-shot system plays on until its last particle is gone, then is stopped.
  EXPECT_TRUE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, TimeScaleZeroFreezesTheSimulation) {
  ParticleSystem& ps = Make(10, {}, true, 1, 0.5f);
  Frame();
  for (int i = 0; i < 30; ++i) Frame();
  const int count = ps.particleCount();
  // Frames keep running, but game time stands still: nothing is emitted and nothing ages.
  Time::SetTimeScale(0);
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_EQ(ps.particleCount(), count);
  // The scale is set by a static call and not on this system, so it is put back for whatever runs
  // next.
  Time::SetTimeScale(1);
}

TEST_F(ParticleSystemTest, ParticlesMoveOutwardsAndAreDrawnFadingToTheirEndColour) {
  // This backend records draws, so position, size and colour can be checked without reading
  // pixels.
  NullBackend& backend = UseNull();
  MakeCamera("Main Camera", Color::Black());
  ParticleSystem& ps = Make(0, {{0, 1}}, false, 1, 1);
  ps.shape.shapeType = ParticleShapeType::Cone;
  // No angle and no radius means no spread: the one particle leaves from the emitter's position
  // and goes straight up.
  ps.shape.angle = 0;
  ps.shape.radius = 0;
  ps.main.startSpeed = 2;
  ps.main.startSize = 0.5f;
  ps.colorOverLifetime.enabled = true;
  ps.colorOverLifetime.end = {1, 1, 1, 0};
  Frame();  // emitted at the end of this frame's step
  // 30 frames are 0.5 s, half of the 1 s lifetime, so the alpha fading from 1 to 0 should be near
  // 0.5.
  for (int i = 0; i < 30; ++i) Frame();
  auto draws = backend.Draws();
  ASSERT_EQ(draws.back().type, DrawRecord::Type::Texture);
  const Rect r = draws.back().designRect;
  // Half a second up at 2 units/s: centre 1 unit (100 px) above the screen centre, 50 px wide.
  EXPECT_NEAR(r.x + r.width / 2, 540, 1);
  // The particle climbs about 3.3 px per frame, so the tolerance of 5 allows for one frame of
  // difference but not two.
  EXPECT_NEAR(r.y + r.height / 2, 1060, 5);
  EXPECT_NEAR(r.width, 50, 1);
  EXPECT_NEAR(draws.back().color.a, 0.5f, 0.05f);
}

}  // namespace
