#include "game/levelend/LevelEndRecord.h"

#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsTransaction.h"
#include "game/economy/GemManager.h"
#include "game/economy/TagIDs.h"
#include "game/level/LevelManager.h"
#include "game/levelend/EndPanel.h"
#include "game/theme/ThemeMessage.h"
#include "game/theme/ThemeTable.h"
#include "game/tools/StoredInt.h"

namespace game {

void LevelEndRecord::Begin(int level) { engine::Prefs::SetInt(kKey, level); }

void LevelEndRecord::End() { engine::Prefs::DeleteKey(kKey); }

namespace {

// The finished level was its theme's last while the theme had not moved on yet (the stop came
// before the claim page's CLAIM): it moves on now, as the theme change page would move it, so the
// next level is played in the next theme and its end does not offer the claim again.
void MoveThemeOnIfItEndedAt(int level) {
  const game::StoredInt storedTheme{ThemeMessage::kNowThemeKey, 1, 1, StoredInt::kMaxCount};
  const game::StoredInt storedBase{ThemeMessage::kThemeUnlockLevelKey, 0, 0, StoredInt::kMaxCount};
  const int theme = storedTheme.Get();
  const std::optional<ThemeFields> fields = FindTheme(theme);
  if (!fields) return;
  const int lastLevel = StoredInt::Keep(static_cast<long long>(storedBase.Get()) + fields->collectNumber, 0,
                                        StoredInt::kMaxCount);
  if (level < lastLevel) return;
  storedBase.Set(lastLevel);
  storedTheme.Set(theme + 1LL);
  engine::Log::Infof("Level {} ended theme {}; the game goes on in theme {}.", level, theme, theme + 1);
}

}  // namespace

bool LevelEndRecord::Resume() {
  if (!engine::Prefs::HasKey(kKey)) return false;
  engine::PrefsTransaction step;
  const int noted = engine::Prefs::GetInt(kKey, 0);
  const int level = engine::Prefs::GetInt(LevelManager::kFakeLevelNumKey, 1);
  End();
  // A note for another level is left over from an older game: the level moved on since.
  if (noted != level || level == std::numeric_limits<int>::max()) return false;
  // No counter exists yet (nothing of the scene has started): the balance is kept within the
  // range the counter itself keeps it in.
  const StoredInt balance{TagIDs::SavedGemNum, GemManager::kDefaultGemNum, 0, StoredInt::kMaxCount};
  balance.Set(static_cast<long long>(balance.Get()) + EndPanel::kLevelGems);
  MoveThemeOnIfItEndedAt(level);
  engine::Prefs::SetInt(LevelManager::kFakeLevelNumKey, level + 1);
  engine::Log::Infof("The game stopped during the end of level {}; the level is kept: {} gems and level {}.",
                     level, EndPanel::kLevelGems, level + 1);
  return true;
}

}  // namespace game
