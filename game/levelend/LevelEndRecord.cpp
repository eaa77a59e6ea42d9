#include "game/levelend/LevelEndRecord.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsTransaction.h"
#include "game/economy/GemManager.h"
#include "game/economy/TagIDs.h"
#include "game/level/LevelManager.h"
#include "game/levelend/EndPanel.h"

namespace game {

void LevelEndRecord::Begin(int level) { engine::Prefs::SetInt(kKey, level); }

void LevelEndRecord::End() { engine::Prefs::DeleteKey(kKey); }

bool LevelEndRecord::Resume() {
  if (!engine::Prefs::HasKey(kKey)) return false;
  engine::PrefsTransaction step;
  const int noted = engine::Prefs::GetInt(kKey, 0);
  const int level = engine::Prefs::GetInt(LevelManager::kFakeLevelNumKey, 1);
  End();
  // A note for another level is left over from an older game: the level moved on since.
  if (noted != level || level == std::numeric_limits<int>::max()) return false;
  // No counter exists yet (nothing of the scene has started): the balance is written as the
  // counter itself writes it.
  const int gems = engine::Prefs::GetInt(TagIDs::SavedGemNum, GemManager::kDefaultGemNum);
  const int paid = gems > std::numeric_limits<int>::max() - EndPanel::kLevelGems
                       ? std::numeric_limits<int>::max()
                       : gems + EndPanel::kLevelGems;
  engine::Prefs::SetInt(TagIDs::SavedGemNum, paid);
  engine::Prefs::SetInt(LevelManager::kFakeLevelNumKey, level + 1);
  engine::Log::Infof("The game stopped during the end of level {}; the level is kept: {} gems and level {}.",
                     level, EndPanel::kLevelGems, level + 1);
  return true;
}

}  // namespace game
