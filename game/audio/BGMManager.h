#pragma once
// The music player: its source loops and plays from the start, and it starts the first clip of
// bgm_clip_list when created. Switching the music off only turns the volume down (AudioManager),
// so the music goes on where it is when switched back on.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/audio/SoundManagerBase.h"

namespace game {

class BGMManager : public SoundManagerBase<BGMManager> {
 public:
  std::vector<engine::AudioClipPtr> bgm_clip_list;  // the first is the game's music

  // Plays entry `index` on the source; an index outside the list plays nothing.
  void PlayBgm(int index);

  // PlayBgm on Instance, when there is one.
  static void PlayBgmClip(int index);

 protected:
  void Awake() override;
};

}  // namespace game
