/*
 * Reads and writes the booster stocks, one preference key each, with no cached copy to keep in
 * step. The setters share Store, which holds the lower limit.
 */
#include "game/economy/PropManager.h"

#include <algorithm>

#include "engine/storage/Prefs.h"
#include "game/economy/TagIDs.h"

namespace game {
namespace {

// Taking 3 from a stock of 1 passes in -2 and stores 0, so a later addition counts up from 0.
void Store(const char* key, int value) { engine::Prefs::SetInt(key, std::max(value, 0)); }

}  // namespace

int PropManager::HintNum() const { return engine::Prefs::GetInt(TagIDs::HintPropTimes, kDefaultHintNum); }
void PropManager::HintNum(int value) { Store(TagIDs::HintPropTimes, value); }
int PropManager::HammerNum() const {
  return engine::Prefs::GetInt(TagIDs::HammerPropTimes, kDefaultHammerNum);
}
void PropManager::HammerNum(int value) { Store(TagIDs::HammerPropTimes, value); }
int PropManager::RocketNum() const {
  return engine::Prefs::GetInt(TagIDs::RocketPropTimes, kDefaultRocketNum);
}
void PropManager::RocketNum(int value) { Store(TagIDs::RocketPropTimes, value); }

}  // namespace game
