#pragma once
// The sound effects player: one-shots chosen by index from four clip lists, played over whatever
// else the source is playing. Main list (clip_list):
//    0 button click          5 shuffle            10 level complete
//    1 page open or close    6 wrong word         11 booster used
//    2 word already found    7 gems received      12 (never played)
//    3 level start           8 right word         13 gem counter tick
//    4 letter lands          9 theme page         14 rocket
// Combo list: 0 good, 1 great, 2 amazing, 3 unbelievable. The letter select and deselect lists are
// indexed by the swipe's segment count (from 1).
// An index outside its list (negative included), or an empty entry, plays nothing.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/audio/SoundManagerBase.h"

namespace game {

class SFXManager : public SoundManagerBase<SFXManager> {
 public:
  std::vector<engine::AudioClipPtr> clip_list;
  std::vector<engine::AudioClipPtr> smallCricle_clip_list;
  std::vector<engine::AudioClipPtr> deselectSmallCricle_clip_list;
  std::vector<engine::AudioClipPtr> comboSoundEffect_clip_list;

  void PlayClip(int index);
  void PlaySmallCircle(int index);
  void PlayDeselectSmallCircle(int index);
  void PlayComboSound(int index);

  // PlayClip on Instance, when there is one.
  static void Play(int index);

 protected:
  void Awake() override;

 private:
  // Plays entry `index` of `list` once; `logged` writes the debug line naming the clip.
  void PlayEntry(const std::vector<engine::AudioClipPtr>& list, int index, bool logged);
};

}  // namespace game
