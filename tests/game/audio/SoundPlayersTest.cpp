// The effects and music players: their tables' bounds, what they log, and their Instance.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "game/audio/BGMManager.h"
#include "game/audio/SFXManager.h"

namespace game {
namespace {

using engine::Object;
using testing::TestClip;
using testing::TestClips;

// The tests build sound players over a recording audio backend and read back what it noted: the
// clips played, the voices still sounding and the log lines. Each make helper adds an audio
// source, then the player, then its clips, all inside one BuildScope that ends on return. Music is
// already playing by then, without a frame step, while effects wait for a call. Calls go either to
// a player directly or through the static functions, which reach it by its kind's Instance.
class SoundPlayersTest : public testing::AudioFixture {
 protected:
  SFXManager& MakeSfx(const std::string& name = "SFXManager") {
    engine::BuildScope scope;
    Object& o = Object::Create(name);
    o.AddComponent<engine::AudioSource>();
    auto& sfx = o.AddComponent<SFXManager>();
    sfx.clip_list = TestClips("main_", 15);
    sfx.smallCricle_clip_list = TestClips("select_", 9);
    sfx.deselectSmallCricle_clip_list = TestClips("deselect_", 9);
    sfx.comboSoundEffect_clip_list = TestClips("combo_", 4);
    return sfx;
  }
  BGMManager& MakeBgm(std::vector<engine::AudioClipPtr> clips) {
    engine::BuildScope scope;
    Object& o = Object::Create("BGMManager");
    o.AddComponent<engine::AudioSource>();
    auto& bgm = o.AddComponent<BGMManager>();
    // Filled while the scope is still open, because the tests expect the first clip to be playing
    // as soon as this returns.
    bgm.bgm_clip_list = std::move(clips);
    return bgm;
  }
  // Lists every recorded play in order, including music that has since been replaced; the voices
  // tell what still sounds.
  std::vector<std::string> Played() const {
    std::vector<std::string> out;
    for (const auto& p : null.plays()) out.push_back(p.clip);
    return out;
  }
};

TEST_F(SoundPlayersTest, EveryTablePlaysOnlyIndicesInsideIt) {
  SFXManager& sfx = MakeSfx();
  ASSERT_TRUE(sfx.audiosource);
  EXPECT_EQ(sfx.type, AudioType::SFX);
  EXPECT_FALSE(sfx.audiosource->playOnAwake());
  EXPECT_FALSE(sfx.audiosource->loop());
  struct Case {
    const char* name;
    std::function<void(int)> play;
    int count;
    bool logged;  // writes "AudioManager:PlaySFX<clip>"
  };
  const Case cases[] = {
      {"main_", [&](int i) { sfx.PlayClip(i); }, 15, false},
      {"select_", [&](int i) { sfx.PlaySmallCircle(i); }, 9, true},
      {"deselect_", [&](int i) { sfx.PlayDeselectSmallCircle(i); }, 9, true},
      {"combo_", [&](int i) { sfx.PlayComboSound(i); }, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The four tables share one player and one recorder, so plays and lines left from the previous
    // table would fail the next one.
    null.ClearPlays();
    log.Clear();
    // Two indices below the table, its two ends and two above it. For combo_, with four clips,
    // only 0 and 3 may play; 4 is the first index past the end.
    for (int index : {INT_MIN, -1, 0, c.count - 1, c.count, INT_MAX}) c.play(index);
    const std::string first = c.name + std::string("0"), last = c.name + std::to_string(c.count - 1);
    EXPECT_EQ(Played(), (std::vector<std::string>{first, last}));
    for (const auto& p : null.plays()) EXPECT_TRUE(p.oneShot);
    std::vector<std::string> lines;
    // The list stays empty for main_, so PlayClip must write nothing even when it plays.
    if (c.logged) lines = {"AudioManager:PlaySFX" + first, "AudioManager:PlaySFX" + last};
    EXPECT_EQ(log.Lines(), lines);
  }
}

TEST_F(SoundPlayersTest, EmptyListsAndEntriesPlayNothing) {
  SFXManager& sfx = MakeSfx();
  sfx.clip_list.clear();
  // Index 1 is within the table, so the bounds check alone does not stop it; the empty entry must
  // be caught as well, before anything is logged.
  sfx.smallCricle_clip_list[1] = nullptr;
  sfx.PlayClip(0);
  sfx.PlaySmallCircle(1);
  EXPECT_TRUE(null.plays().empty());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SoundPlayersTest, OneShotsPlayOverEachOther) {
  SFXManager& sfx = MakeSfx();
  sfx.PlayClip(0);
  sfx.PlayClip(0);
  sfx.PlayComboSound(3);
  // The same clip twice still gives two voices, where a change of music leaves one.
  EXPECT_EQ(null.voices().size(), 3u);
}

TEST_F(SoundPlayersTest, TheFirstPlayerOfAKindStaysInstanceUntilItIsDestroyed) {
  EXPECT_FALSE(SFXManager::Instance);
  SFXManager::Play(0);  // no player: nothing
  SFXManager& first = MakeSfx("first");
  SFXManager& second = MakeSfx("second");
  EXPECT_EQ(SFXManager::Instance.Get(), &first);
  // Reached through the template base, Instance is the same player, so both spellings may be used.
  EXPECT_EQ(SoundManagerBase<SFXManager>::Instance.Get(), &first);

  // This clip starts on creation, which is why "music" leads the lists of plays below.
  BGMManager& music = MakeBgm({TestClip("music")});
  EXPECT_EQ(BGMManager::Instance.Get(), &music) << "each kind has its own Instance";

  SFXManager::Play(4);
  EXPECT_EQ(Played(), (std::vector<std::string>{"music", "main_4"}));
  EXPECT_EQ(first.audiosource->isPlaying(), true);

  Object::DestroyImmediate(&first.gameObject());
  // The reference is empty at once, and the second player does not move up into it: static calls
  // stay silent while direct calls on the second still play.
  EXPECT_FALSE(SFXManager::Instance);
  SFXManager::Play(4);  // no Instance now: nothing, and nothing read through a dead pointer
  second.PlayClip(5);   // the second keeps working
  EXPECT_EQ(Played(), (std::vector<std::string>{"music", "main_4", "main_5"}));

  Object::DestroyImmediate(&music.gameObject());
  EXPECT_FALSE(BGMManager::Instance);
  BGMManager::PlayBgmClip(0);
  // Still the three plays listed above: the static call finds no music player and adds none.
  EXPECT_EQ(null.plays().size(), 3u);
}

TEST_F(SoundPlayersTest, TheMusicLoopsFromItsCreation) {
  BGMManager& bgm = MakeBgm({TestClip("music"), TestClip("other")});
  EXPECT_EQ(bgm.type, AudioType::BGM);
  ASSERT_EQ(null.plays().size(), 1u);
  EXPECT_EQ(null.plays()[0].clip, "music");
  EXPECT_TRUE(null.plays()[0].loop);
  EXPECT_FALSE(null.plays()[0].oneShot);
  EXPECT_TRUE(bgm.audiosource->playOnAwake());

  // With two clips the valid indices are 0 and 1, so 2 is the first one past the end. A refused
  // index must leave the current music and its clip as they were.
  for (int index : {-1, 2, INT_MIN}) bgm.PlayBgm(index);
  EXPECT_EQ(null.plays().size(), 1u);
  EXPECT_EQ(bgm.audiosource->clip()->name(), "music");
  bgm.PlayBgm(1);
  EXPECT_EQ(Played(), (std::vector<std::string>{"music", "other"}));
  EXPECT_EQ(null.voices().size(), 1u) << "the new music replaces the old";
}

TEST_F(SoundPlayersTest, WithoutMusicTheSourceStaysSilent) {
  // Creation plays the first clip by itself, so an empty list has to be noticed there, before any
  // call to PlayBgm.
  BGMManager& bgm = MakeBgm({});
  EXPECT_TRUE(null.plays().empty());
  EXPECT_FALSE(bgm.audiosource->isPlaying());
}

}  // namespace
}  // namespace game
