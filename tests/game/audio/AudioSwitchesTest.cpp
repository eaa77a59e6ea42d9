// The sound and music switches: their preferences, their players' volumes and the switch event.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "game/audio/AudioManager.h"
#include "game/audio/BGMManager.h"
#include "game/audio/SFXManager.h"

namespace game {
namespace {

using engine::Object;
using engine::Prefs;
using testing::TestClip;
using testing::TestClips;

// Drives the static switches of AudioManager and compares the places where a switch shows: the
// stored preference, the volume of the player's AudioSource and the volume in the recording
// backend. Build() makes the two players and the switch holder and wires them together. Stored
// values have to be set before Build(), because the switches are read as the objects are created.
// Listener appends each event to a log that it does not own, so the log is declared before the
// listeners and outlives them.
struct Listener : engine::Trackable {
  explicit Listener(std::string n, std::vector<std::string>* log) : name(std::move(n)), calls(log) {}
  void OnSwitch(bool on) { calls->push_back(name + (on ? ":on" : ":off")); }
  std::string name;
  std::vector<std::string>* calls;
};

class AudioSwitchesTest : public testing::AudioFixture {
 protected:
  // The three objects as the game scene has them; `managerFirst` creates the switch holder's
  // object before the players'.
  void Build(bool managerFirst = false) {
    engine::BuildScope scope;
    Object* managerObject = managerFirst ? &Object::Create("AudioManager") : nullptr;
    Object& sfxObject = Object::Create("SFXManager");
    sfxObject.AddComponent<engine::AudioSource>();
    sfx = &sfxObject.AddComponent<SFXManager>();
    // Gives main_0 to main_14, so clip index 8 is the one named main_8.
    sfx->clip_list = TestClips("main_", 15);
    Object& bgmObject = Object::Create("BGMManager");
    bgmObject.AddComponent<engine::AudioSource>();
    bgm = &bgmObject.AddComponent<BGMManager>();
    bgm->bgm_clip_list = {TestClip("music")};
    // In both orders the AudioManager component itself is added last; managerFirst moves the
    // creation of its object and nothing else.
    if (!managerObject) managerObject = &Object::Create("AudioManager");
    manager = &managerObject->AddComponent<AudioManager>();
    manager->sfxManager = sfx;
    manager->bgmManager = bgm;
  }
  float SfxVolume() const { return sfx->gameObject().GetComponent<engine::AudioSource>()->volume(); }
  float BgmVolume() const { return bgm->gameObject().GetComponent<engine::AudioSource>()->volume(); }
  // Finds the music's voice by its clip name and gives null when there is none. The tests assert
  // on that before they read the volume, and ask again after a switch.
  const engine::NullAudioBackend::Voice* Music() const {
    for (const auto& v : null.voices())
      if (v.clip == "music") return &v;
    return nullptr;
  }

  // Set by Build() and not owned. They dangle once a test destroys the objects, until the next
  // Build() sets them again.
  SFXManager* sfx = nullptr;
  BGMManager* bgm = nullptr;
  AudioManager* manager = nullptr;
};

TEST_F(AudioSwitchesTest, TheStoredSwitchesAreReadAndWrittenBackAtCreation) {
  struct Case {
    const char* name;
    std::optional<int> stored;  // none: first start
    bool on;
    int written;
  };
  // A stored 1 means on. The other stored numbers here read as off and are written back as 0, so 2
  // and -1 are gone afterwards. A missing key counts as on and is written as 1.
  const Case cases[] = {
      {"first start", std::nullopt, true, 1},
      {"on", 1, true, 1},
      {"off", 0, false, 0},
      {"2 is not 1", 2, false, 0},
      {"-1 is not 1", -1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::DeleteAll();
    if (c.stored) {
      Prefs::SetInt(AudioManager::kSoundEnableKey, *c.stored);
      Prefs::SetInt(AudioManager::kMusicEnableKey, *c.stored);
    }
    Build();
    EXPECT_EQ(AudioManager::SoundOn(), c.on);
    EXPECT_EQ(AudioManager::MusicOn(), c.on);
    // The keys are spelled out here while the set-up uses the constants, so a renamed key fails
    // the test. The default -7 is none of the expected values and shows a key that was not
    // written.
    EXPECT_EQ(Prefs::GetInt("SoundEnable", -7), c.written);
    EXPECT_EQ(Prefs::GetInt("MusicEnable", -7), c.written);
    EXPECT_EQ(SfxVolume(), c.on ? 1.0f : 0.0f);
    EXPECT_EQ(BgmVolume(), c.on ? 1.0f : 0.0f);
    // The holder and both players go before the next Build(), so that no case runs beside the
    // objects of the one before.
    for (Object* o : {&sfx->gameObject(), &bgm->gameObject(), &manager->gameObject()})
      Object::DestroyImmediate(o);
  }
}

TEST_F(AudioSwitchesTest, TheSwitchesDoNotDependOnWhichObjectIsCreatedFirst) {
  for (bool managerFirst : {false, true}) {
    SCOPED_TRACE(managerFirst ? "switch holder first" : "players first");
    // The two switches get opposite values, so one that is applied to the wrong player shows.
    Prefs::SetInt("SoundEnable", 0);
    Prefs::SetInt("MusicEnable", 1);
    Build(managerFirst);
    EXPECT_EQ(SfxVolume(), 0.0f);
    EXPECT_EQ(BgmVolume(), 1.0f);
    ASSERT_NE(Music(), nullptr);
    EXPECT_EQ(Music()->volume, 1.0f);
    for (Object* o : {&sfx->gameObject(), &bgm->gameObject(), &manager->gameObject()})
      Object::DestroyImmediate(o);
  }
}

TEST_F(AudioSwitchesTest, SoundOffStillPlaysEffectsAtVolumeZero) {
  Build();
  AudioManager::SoundOn(false);
  EXPECT_EQ(Prefs::GetInt("SoundEnable"), 0);
  AudioManager::PlaySFX(8);
  ASSERT_EQ(null.plays().back().clip, "main_8");
  EXPECT_EQ(null.plays().back().volume, 0.0f);
  AudioManager::Switch();
  EXPECT_TRUE(AudioManager::SoundOn());
  sfx->PlayClip(8);
  EXPECT_EQ(null.plays().back().volume, 1.0f);
  EXPECT_EQ(BgmVolume(), 1.0f) << "the sound switch leaves the music alone";
}

TEST_F(AudioSwitchesTest, MusicOffKeepsTheLoopGoingSilently) {
  Build();
  // Counted after Build(), when the music is already playing, so a restart would raise the number.
  const size_t plays = null.plays().size();
  AudioManager::MusicSwitch(false);
  EXPECT_EQ(log.Lines().back(), "BGM开关：False");
  EXPECT_EQ(Prefs::GetInt("MusicEnable"), 0);
  ASSERT_NE(Music(), nullptr);
  EXPECT_EQ(Music()->volume, 0.0f);
  EXPECT_EQ(SfxVolume(), 1.0f);
  AudioManager::MusicSwitch(true);
  EXPECT_EQ(log.Lines().back(), "BGM开关：True");
  EXPECT_EQ(Music()->volume, 1.0f);
  EXPECT_EQ(null.plays().size(), plays) << "the same voice goes on; nothing restarts";
  // Asking for the clip that is already playing starts no second voice.
  AudioManager::PlayBgm(0);
  EXPECT_EQ(null.plays().size(), plays);
}

TEST_F(AudioSwitchesTest, TheSwitchEventCarriesTheNewValueToEveryListener) {
  Build();
  std::vector<std::string> calls;
  Listener a("a", &calls), b("b", &calls);
  AudioManager::SoundOn(false);
  AudioManager::BindEvent(CallBack<bool>::From<&Listener::OnSwitch>(&a));
  AudioManager::BindEvent(CallBack<bool>::From<&Listener::OnSwitch>(&b));
  // Binding a raises a alone; binding b raises both with the current value, off. Two binds
  // therefore leave three entries.
  EXPECT_EQ(calls, (std::vector<std::string>{"a:off", "a:off", "b:off"})) << "a bind raises every listener";
  calls.clear();
  // The music is already on, yet the event is raised: it follows the call and not a change. Music
  // and sound share this one event, so a listener can't tell from the value which switch was set.
  AudioManager::MusicOn(true);
  AudioManager::SoundSwitch(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:on", "b:on", "a:on", "b:on"}));
}

TEST_F(AudioSwitchesTest, SwitchesWorkWithoutTheirObjectAndInstanceIsClearedWithIt) {
  Build();
  EXPECT_EQ(AudioManager::Instance.Get(), manager);
  Object::DestroyImmediate(&manager->gameObject());
  EXPECT_FALSE(AudioManager::Instance);
  AudioManager::SoundOn(false);  // no holder: the value and the key, no volume
  // Without the holder this has to return without failing; what it plays is not checked.
  AudioManager::PlaySFX(0);
  EXPECT_FALSE(AudioManager::SoundOn());
  EXPECT_EQ(Prefs::GetInt("SoundEnable"), 0);
  // The player keeps the volume 1 it got at the first start, as there is no holder to pass the new
  // value on.
  EXPECT_EQ(SfxVolume(), 1.0f);
}

}  // namespace
}  // namespace game
