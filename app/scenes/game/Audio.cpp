/*
 * Creates the sound objects under one parent and fills their clip lists. Effects and music each
 * get an AudioSource on their own object, and the AudioManager made after them receives references
 * to both players. A clip's place in its list equals the number in its file name, so names, counts
 * and order have to stay in step.
 */
#include "app/scenes/game/Audio.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/audio/AudioManager.h"
#include "game/audio/BGMManager.h"
#include "game/audio/SFXManager.h"
#include "game/audio/VibratorManager.h"

namespace app {
namespace {

// Clips under the resources folder (tools/sounds/gen_sounds.py makes them).
constexpr const char* kMainClip = "sounds/sfx_{:02d}";  // the main table, by index
// Loads sounds/sfx_00 to sounds/sfx_14; a new clip needs this count raised as well.
constexpr int kMainClipCount = 15;
constexpr const char* kSelectClip = "sounds/select_{}";  // by the swipe's segment count
constexpr const char* kDeselectClip = "sounds/deselect_{}";
// Nine clips numbered 0 to 8, for the select and the deselect sounds alike.
constexpr int kLetterClipCount = 9;                    // the largest wheel's letters, plus one
constexpr const char* kComboClip = "sounds/combo_{}";  // good, great, amazing, unbelievable
constexpr int kComboClipCount = 4;
constexpr const char* kMusicClip = "sounds/music";

constexpr bool kUpdateVibrate = false;

// The name must hold one int placeholder, which is checked at compile time. int{i} passes a
// temporary because the argument type has to be int, as in format_string<int>, and not int&.
std::vector<engine::AudioClipPtr> Clips(fmt::format_string<int> name, int count) {
  std::vector<engine::AudioClipPtr> clips;
  for (int i = 0; i < count; ++i) clips.push_back(engine::LoadAudio(fmt::format(name, int{i})));
  return clips;
}

}  // namespace

void BuildAudio(engine::Object& parent) {
  using engine::Object;
  // Scopes may nest: BuildGameScene already holds one open when it calls this.
  engine::BuildScope scope;  // the clip lists are in place before the players' creation steps

  Object& sfxObject = Object::Create("SFXManager", &parent);
  sfxObject.AddComponent<engine::AudioSource>();
  auto& sfx = sfxObject.AddComponent<game::SFXManager>();
  sfx.clip_list = Clips(kMainClip, kMainClipCount);
  sfx.smallCricle_clip_list = Clips(kSelectClip, kLetterClipCount);
  sfx.deselectSmallCricle_clip_list = Clips(kDeselectClip, kLetterClipCount);
  sfx.comboSoundEffect_clip_list = Clips(kComboClip, kComboClipCount);

  Object& bgmObject = Object::Create("BGMManager", &parent);
  bgmObject.AddComponent<engine::AudioSource>();
  auto& bgm = bgmObject.AddComponent<game::BGMManager>();
  bgm.bgm_clip_list = {engine::LoadAudio(kMusicClip)};

  Object& audioObject = Object::Create("AudioManager", &parent);
  auto& audio = audioObject.AddComponent<game::AudioManager>();
  audio.sfxManager = sfx;
  audio.bgmManager = bgm;

  Object& vibratorObject = Object::Create("VibratorManager", &parent);
  vibratorObject.AddComponent<game::VibratorManager>().isUpdateVibrate = kUpdateVibrate;
}

}  // namespace app
