// The game scene's audio objects with the generated clips: every table full, the music playing.
#include <gtest/gtest.h>

#include <string>

#include "AudioTestSupport.h"
#include "app/scenes/game/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/storage/Paths.h"
#include "game/audio/BGMManager.h"
#include "game/audio/SFXManager.h"

namespace game {
namespace {

using engine::Object;

// Builds the scene's audio from the asset directory and looks at the result through the managers'
// static instances and the recording backend. The fixture points the resources path at those
// assets before the test body runs and puts the old path back afterwards, since the path is shared
// by the whole process. The test goes from the clip tables to the music, the references between
// the managers and the switches, and ends by switching and playing.
class BuildAudioTest : public testing::AudioFixture {
 protected:
  BuildAudioTest() : savedResources(engine::Paths::resourcesPath()) {
    engine::Paths::SetResourcesPath(std::string(WW_ASSET_DIR) + "/Resources");
  }
  ~BuildAudioTest() override { engine::Paths::SetResourcesPath(savedResources); }
  std::string savedResources;
};

TEST_F(BuildAudioTest, EveryTableHasItsClipsAndTheMusicStarts) {
  Object& root = Object::Create("Audio");
  app::BuildAudio(root);

  ASSERT_TRUE(SFXManager::Instance);
  const SFXManager& sfx = *SFXManager::Instance;
  EXPECT_EQ(&sfx.gameObject().parent()->transform(), &root.transform());
  struct Table {
    const char* name;
    // Refers to the manager's own vector, so a row is good only as long as sfx is.
    const std::vector<engine::AudioClipPtr>& clips;
    size_t count;
    std::string first, last;
  };
  const Table tables[] = {
      {"main", sfx.clip_list, 15, "sfx_00", "sfx_14"},
      {"select", sfx.smallCricle_clip_list, 9, "select_0", "select_8"},
      {"deselect", sfx.deselectSmallCricle_clip_list, 9, "deselect_0", "deselect_8"},
      {"combo", sfx.comboSoundEffect_clip_list, 4, "combo_0", "combo_3"},
  };
  for (const Table& t : tables) {
    SCOPED_TRACE(t.name);
    ASSERT_EQ(t.clips.size(), t.count);
    for (const auto& clip : t.clips) EXPECT_TRUE(clip);
    // The loop above reports a null clip and goes on; this stops the test before a name is read
    // through one.
    ASSERT_TRUE(t.clips.front() && t.clips.back());
    EXPECT_EQ(t.clips.front()->name(), t.first);
    EXPECT_EQ(t.clips.back()->name(), t.last);
  }

  ASSERT_TRUE(BGMManager::Instance);
  // Building starts the music and plays no effect, so there is exactly one play.
  ASSERT_EQ(null.plays().size(), 1u);
  EXPECT_EQ(null.plays()[0].clip, "music");
  EXPECT_TRUE(null.plays()[0].loop);
  EXPECT_TRUE(BGMManager::Instance->audiosource->isPlaying());

  ASSERT_TRUE(AudioManager::Instance);
  EXPECT_EQ(AudioManager::Instance->sfxManager.Get(), SFXManager::Instance.Get());
  EXPECT_EQ(AudioManager::Instance->bgmManager.Get(), BGMManager::Instance.Get());
  EXPECT_TRUE(AudioManager::SoundOn() && AudioManager::MusicOn() && VibratorManager::VibratorEnable());
  // With empty preferences the switch starts on and is stored as 1; the default -1 would show that
  // the key was not written.
  EXPECT_EQ(engine::Prefs::GetInt("VibratorEnable", -1), 1);
  EXPECT_NE(root.GetComponentInChildren<VibratorManager>(), nullptr);

  AudioManager::MusicOn(false);
  // The music is the one thing played so far, so the front voice is the music's.
  EXPECT_EQ(null.voices().front().volume, 0.0f);
  SFXManager::Instance->PlayClip(3);
  EXPECT_EQ(null.plays().back().clip, "sfx_03");
}

}  // namespace
}  // namespace game
