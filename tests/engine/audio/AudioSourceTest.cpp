/*
 * Drives audio sources frame by frame against a backend that records voices, and compares its list
 * with the expected one. Source() makes a source that waits for the test to start it, Frames()
 * moves the engine on in steps of a sixtieth of a second, and Voices() turns the backend's list
 * into short strings. Volume, mute and pause changes are compared without a frame in between, so
 * they have to reach sounding voices at once. The backend and the listener's volume and pause are
 * reached through static calls and affect all sources together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// The samples are all zero because only the length matters: 0.09 s at 8000 gives 720 of them.
AudioClipPtr Clip(const std::string& name, float seconds) {
  const int rate = 8000;
  return std::make_shared<AudioClip>(name, std::vector<std::int16_t>(static_cast<size_t>(seconds * rate), 0),
                                     1, rate);
}

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSource& Source(const std::string& name, AudioClipPtr clip = nullptr, bool loop = false) {
    Object& o = Object::Create(name);
    auto& s = o.AddComponent<AudioSource>();
    // Switched off so that the plays a test counts are those it asked for itself.
    s.SetPlayOnAwake(false);
    s.SetClip(std::move(clip));
    s.SetLoop(loop);
    return s;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kDt);
  }
  // "clip:volume[:loop][:oneshot][:paused]" for each voice sounding now.
  std::vector<std::string> Voices() const {
    std::vector<std::string> out;
    for (const auto& v : null.voices()) {
      // Percent, rounded by the added half. Without it a product such as 39.99999 would be cut to
      // 39.
      std::string s = v.clip + ":" + std::to_string(static_cast<int>(v.volume * 100 + 0.5f));
      if (v.loop) s += ":loop";
      if (v.oneShot) s += ":oneshot";
      if (v.paused) s += ":paused";
      out.push_back(s);
    }
    return out;
  }

  // Members are initialised in the order they are declared, so the engine exists when the null
  // backend is installed.
  Engine engine;
  NullAudioBackend& null = AudioSystem::UseNullBackend();
  AudioClipPtr music = Clip("music", 2.0f);
  // Five frames make 0.083 s and six make 0.1 s. The end lies well between them, so rounding in
  // the summed steps cannot move it to another frame.
  AudioClipPtr click = Clip("click", 0.09f);  // over during the sixth frame
};

TEST_F(AudioSourceTest, PlayIsRecordedAndEndsWithTheClip) {
  auto& s = Source("sfx", click);
  s.SetVolume(0.5f);
  s.Play();
  ASSERT_EQ(null.plays().size(), 1u);
  EXPECT_EQ(null.plays()[0].clip, "click");
  EXPECT_FLOAT_EQ(null.plays()[0].volume, 0.5f);
  EXPECT_FALSE(null.plays()[0].loop);
  EXPECT_FALSE(null.plays()[0].oneShot);
  EXPECT_TRUE(s.isPlaying());
  Frames(3);
  // 3 / 60 = 0.05 s.
  EXPECT_NEAR(s.time(), 0.05f, 1e-4);
  Frames(3);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.time(), 0);
  EXPECT_TRUE(null.voices().empty()) << "the backend is told the voice is over";
  s.Play();
  s.Play();  // a restart, not a second voice
  EXPECT_EQ(Voices(), (std::vector<std::string>{"click:50"}));
}

TEST_F(AudioSourceTest, OneShotsOverALoop) {
  auto& bgm = Source("bgm", music, true);
  auto& sfx = Source("sfx");
  bgm.Play();
  for (int i = 0; i < 3; ++i) sfx.PlayOneShot(click, 0.5f);
  // Each one-shot gets a voice of its own, even with the same clip on the same source. The list is
  // in the order the voices were started.
  EXPECT_EQ(Voices(), (std::vector<std::string>{"music:100:loop", "click:50:oneshot", "click:50:oneshot",
                                                "click:50:oneshot"}));
  EXPECT_TRUE(sfx.isPlaying());
  EXPECT_EQ(sfx.clip(), nullptr) << "a one-shot leaves the clip field alone";
  Frames(6);
  EXPECT_EQ(Voices(), (std::vector<std::string>{"music:100:loop"}));
  EXPECT_FALSE(sfx.isPlaying());
  Frames(150);  // 2.5 s of a 2 s loop
  EXPECT_TRUE(bgm.isPlaying());
  // 6 + 150 = 156 frames are 2.6 s, and one full round of 2 s leaves 0.6.
  EXPECT_NEAR(bgm.time(), 0.6f, 1e-3);
  bgm.PlayOneShot(click);  // on the looping source itself: the loop goes on
  EXPECT_EQ(Voices().size(), 2u);
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEverythingAndResumesIt) {
  auto& bgm = Source("bgm", music, true);
  auto& sfx = Source("sfx");
  auto& own = Source("own", music, true);
  bgm.Play();
  own.Play();
  own.Pause();  // paused by itself: stays paused after the listener resumes
  sfx.PlayOneShot(click);
  Frames(3);
  AudioListener::SetPause(true);
  EXPECT_TRUE(AudioListener::pause());
  sfx.PlayOneShot(click);  // started while paused: waits
  // A voice shows as paused whether its own source or the listener holds it, so "own" looks like
  // the others until the listener resumes.
  EXPECT_EQ(Voices(), (std::vector<std::string>{"music:100:loop:paused", "music:100:loop:paused",
                                                "click:100:oneshot:paused", "click:100:oneshot:paused"}));
  EXPECT_TRUE(null.plays().back().paused);
  Frames(60);  // time stands still
  EXPECT_TRUE(bgm.isPlaying());
  // Still the 3 frames from before the pause; the 60 paused frames add nothing.
  EXPECT_NEAR(bgm.time(), 0.05f, 1e-4);
  EXPECT_TRUE(sfx.isPlaying());
  AudioListener::SetPause(false);
  EXPECT_EQ(Voices(), (std::vector<std::string>{"music:100:loop", "music:100:loop:paused",
                                                "click:100:oneshot", "click:100:oneshot"}));
  Frames(3);  // the first click had 3 frames left
  // Left are both music voices and the second click. That one started during the pause, so its
  // full length was still to come and it needs the next 3 frames as well.
  EXPECT_EQ(Voices().size(), 3u);
  Frames(3);
  EXPECT_EQ(Voices(), (std::vector<std::string>{"music:100:loop", "music:100:loop:paused"}));
  EXPECT_FALSE(own.isPlaying());
  own.UnPause();
  EXPECT_TRUE(own.isPlaying());
}

TEST_F(AudioSourceTest, VolumeMuteAndListenerVolumeReachEveryVoice) {
  auto& sfx = Source("sfx", music, true);
  sfx.Play();
  sfx.PlayOneShot(click, 0.5f);
  // Each step sets all three values, so no row depends on the one before it.
  struct Step {
    const char* what;
    float volume;
    bool mute;
    float listener;
    std::vector<std::string> voices;
  } steps[] = {
      {"start", 1, false, 1, {"music:100:loop", "click:50:oneshot"}},
      {"sound off", 0, false, 1, {"music:0:loop", "click:0:oneshot"}},
      {"sound on", 1, false, 1, {"music:100:loop", "click:50:oneshot"}},
      {"muted", 1, true, 1, {"music:0:loop", "click:0:oneshot"}},
      {"unmuted, listener at half", 0.8f, false, 0.5f, {"music:40:loop", "click:20:oneshot"}},
      {"out of range", 3, false, -1, {"music:0:loop", "click:0:oneshot"}},
  };
  // A voice gets source volume times listener volume, times its own scale for a one-shot, or 0
  // when muted. In the half-volume row 0.8 * 0.5 gives 40, and another 0.5 gives 20 for the click.
  for (const Step& st : steps) {
    sfx.SetVolume(st.volume);
    sfx.SetMute(st.mute);
    AudioListener::SetVolume(st.listener);
    EXPECT_EQ(Voices(), st.voices) << st.what;
  }
  // Values are clamped to 0..1 when set: 3 was stored as 1 and -1 as 0.
  EXPECT_EQ(sfx.volume(), 1.0f);
  EXPECT_EQ(AudioListener::volume(), 0.0f);
  // With the sound switched off a one-shot still plays, at volume 0.
  AudioListener::SetVolume(1);
  sfx.SetVolume(0);
  sfx.PlayOneShot(click);
  EXPECT_EQ(null.plays().back().clip, "click");
  EXPECT_EQ(null.plays().back().volume, 0);
}

TEST_F(AudioSourceTest, StopPauseAndUnPause) {
  auto& s = Source("sfx", music);
  s.Play();
  s.PlayOneShot(click);
  Frames(2);
  s.Pause();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(Voices(), (std::vector<std::string>{"music:100:paused", "click:100:oneshot:paused"}));
  // Half a second, far longer than the click, yet neither voice moves on while paused.
  Frames(30);
  s.UnPause();
  EXPECT_NEAR(s.time(), 2 * kDt, 1e-4);
  EXPECT_TRUE(s.isPlaying());
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(null.voices().empty());
  // One stop for the clip's voice and one for the one-shot.
  EXPECT_EQ(null.stops(), 2);
  EXPECT_EQ(s.time(), 0);
  s.Stop();  // nothing left to stop
  EXPECT_EQ(null.stops(), 2);
  // A new clip stops the old one.
  s.Play();
  s.SetClip(click);
  EXPECT_TRUE(null.voices().empty());
}

TEST_F(AudioSourceTest, EnableAndDisable) {
  Object& o = Object::Create("bgm");
  // Inactive before the component is added, so that play on awake waits until the clip and the
  // loop flag are set.
  o.SetActive(false);
  auto& s = o.AddComponent<AudioSource>();
  s.SetClip(music);
  s.SetLoop(true);
  ASSERT_TRUE(s.playOnAwake());
  EXPECT_TRUE(null.plays().empty());
  o.SetActive(true);  // playOnAwake starts it
  EXPECT_EQ(Voices(), (std::vector<std::string>{"music:100:loop"}));
  s.SetEnabled(false);
  EXPECT_TRUE(null.voices().empty()) << "disabling stops it";
  LogCapture log;
  s.Play();
  s.PlayOneShot(click);
  EXPECT_TRUE(null.voices().empty());
  EXPECT_TRUE(log.Contains("disabled or its object inactive"));
  s.SetEnabled(true);
  // One play from activating the object and one from enabling the source again. The two refused
  // calls in between were not recorded.
  EXPECT_EQ(null.plays().size(), 2u);
  Object::DestroyImmediate(&o);
  EXPECT_TRUE(null.voices().empty()) << "a destroyed source goes quiet";
}

TEST_F(AudioSourceTest, NoClipPlaysNothing) {
  auto& s = Source("sfx");
  s.Play();
  EXPECT_FALSE(s.isPlaying());
  // Capture starts after Play(), so the message found must come from PlayOneShot.
  LogCapture log;
  s.PlayOneShot(nullptr);
  EXPECT_TRUE(log.Contains("no clip"));
  EXPECT_TRUE(null.plays().empty());
}

TEST_F(AudioSourceTest, ReplacingTheBackendStopsWhatPlayed) {
  auto& s = Source("bgm", music, true);
  s.Play();
  NullAudioBackend& fresh = AudioSystem::UseNullBackend();
  // The voice belonged to the old backend and is not carried over; the source has to be played
  // again to sound on the new one.
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(fresh.voices().empty());
  s.Play();
  EXPECT_EQ(fresh.voices().size(), 1u);
  EXPECT_EQ(AudioSystem::backend(), &fresh);
}

}  // namespace
}  // namespace engine
