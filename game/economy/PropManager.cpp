/*
 * Forwards each stock's reads and writes to its own StoredInt, which applies the default and the
 * range, so no method checks values.
 */
#include "game/economy/PropManager.h"

namespace game {

int PropManager::HintNum() const { return hints_.Get(); }
void PropManager::HintNum(int value) { hints_.Set(value); }
int PropManager::HammerNum() const { return hammers_.Get(); }
void PropManager::HammerNum(int value) { hammers_.Set(value); }
int PropManager::RocketNum() const { return rockets_.Get(); }
void PropManager::RocketNum(int value) { rockets_.Set(value); }

}  // namespace game
