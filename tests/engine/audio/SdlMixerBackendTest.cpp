#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

AudioClipPtr Tone(const char* name, float seconds, float hz) {
  const int rate = 22050;
  std::vector<std::int16_t> samples(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(8000 * std::sin(6.2831853 * hz * static_cast<double>(i) / rate));
  return std::make_shared<AudioClip>(name, std::move(samples), 1, rate);
}

bool AnyProblem(const LogCapture& log) { return log.Contains("Warning") || log.Contains("Error"); }

// SDL's dummy driver plays in real time without a sound card, as CI has none.
class SdlMixerBackendTest : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
  Engine engine;
};

TEST_F(SdlMixerBackendTest, FortyOverlappingOneShotsOverMusic) {
  LogCapture log;
  SdlMixerBackend::Options options;
  options.mixChannels = 8;  // fewer than needed: the backend must make more
  ASSERT_TRUE(AudioSystem::UseSdlMixer(options)) << (log.Lines().empty() ? "" : log.Lines().back());
  auto* device = dynamic_cast<SdlMixerBackend*>(AudioSystem::backend());
  ASSERT_NE(device, nullptr);

  Object& o = Object::Create("sound");
  auto& bgm = o.AddComponent<AudioSource>();
  bgm.SetLoop(true);
  bgm.SetClip(Tone("music", 0.5f, 220));
  bgm.Play();
  auto& sfx = Object::Create("sfx").AddComponent<AudioSource>();
  auto click = Tone("click", 0.3f, 880);
  for (int i = 0; i < 40; ++i) sfx.PlayOneShot(click, 0.5f);
  EXPECT_GE(device->mixChannels(), 41);
  EXPECT_TRUE(sfx.isPlaying());

  AudioListener::SetPause(true);
  sfx.PlayOneShot(click);
  AudioListener::SetPause(false);
  sfx.SetVolume(0.2f);
  for (int i = 0; i < 30; ++i) engine.Step(1.0f / 60.0f);  // the clicks end, the music goes on
  EXPECT_FALSE(sfx.isPlaying());
  EXPECT_TRUE(bgm.isPlaying());
  // The device plays in real time, so the first clicks may still be sounding: more channels.
  for (int i = 0; i < 40; ++i) sfx.PlayOneShot(click);
  bgm.Stop();
  EXPECT_FALSE(AnyProblem(log)) << log.Lines().back();

  {
    Engine second;  // the device is taken: this engine plays silently
    LogCapture refused;
    EXPECT_FALSE(AudioSystem::UseSdlMixer());
    EXPECT_TRUE(refused.Contains("already in use"));
  }
}

TEST_F(SdlMixerBackendTest, WithoutADeviceTheGameGoesOnSilently) {
  ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  LogCapture log;
  EXPECT_FALSE(AudioSystem::UseSdlMixer());
  int warnings = 0;
  for (const auto& line : log.Lines()) warnings += line.find("No sound") != std::string::npos;
  EXPECT_EQ(warnings, 1);
  ASSERT_NE(AudioSystem::backend(), nullptr);
  EXPECT_EQ(AudioSystem::backend()->name(), "null");
  auto& s = Object::Create("sfx").AddComponent<AudioSource>();
  s.PlayOneShot(Tone("click", 0.1f, 440));
  EXPECT_TRUE(s.isPlaying());
}

// SDL_mixer is opened when sound is first wanted; a library that cannot be opened, or is not
// SDL_mixer, costs one warning naming it and the game plays on in silence.
TEST_F(SdlMixerBackendTest, ALibraryThatCannotBeOpenedGivesOneWarningAndSilence) {
  struct Case {
    const char* library;
    const char* reason;
  };
  const Case cases[] = {
      {"libwordwheel-no-such-mixer.so.0", "libwordwheel-no-such-mixer.so.0"},
      {"libm.so.6", "it has no Mix_Init"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    SdlMixerBackend::Options options;
    options.library = c.library;
    EXPECT_FALSE(AudioSystem::UseSdlMixer(options)) << c.library;
    int warnings = 0;
    for (const auto& line : log.Lines()) warnings += line.find("No sound") != std::string::npos;
    EXPECT_EQ(warnings, 1) << c.library;
    EXPECT_TRUE(log.Contains(std::string("SDL_mixer (") + c.library + ") cannot be loaded")) << c.library;
    EXPECT_TRUE(log.Contains(c.reason)) << c.library;
    ASSERT_NE(AudioSystem::backend(), nullptr);
    EXPECT_EQ(AudioSystem::backend()->name(), "null") << c.library;
  }
}

TEST(MixerLibraryTest, OpensOncePerName) {
  std::string error;
  const MixerLibrary* first = MixerLibrary::Load(MixerLibrary::kDefaultName, &error);
  ASSERT_NE(first, nullptr) << error;
  EXPECT_EQ(MixerLibrary::Load(MixerLibrary::kDefaultName, &error), first);
  EXPECT_EQ(MixerLibrary::Loaded(), first);
  EXPECT_NE(first->PlayChannel, nullptr);
  EXPECT_NE(first->LoadWAV, nullptr);
}

}  // namespace
}  // namespace engine
