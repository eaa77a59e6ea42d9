/*
 * Keeps switched-off objects in a queue: ReturnPool adds at the back, GetFromPool takes from the
 * front. An empty queue makes GetFromPool call FillPool, which passes each new copy through
 * ReturnPool, so new and returned objects enter the same way.
 */
#include "game/tools/PoolManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace game {

const engine::Template* PoolManager::PickTemplate() const {
  if (objectPrefab.empty()) return nullptr;
  if (objectPrefab.size() == 1) return &objectPrefab.front();
  // Relies on Range leaving out its upper bound; size itself would be past the end.
  return &objectPrefab[static_cast<std::size_t>(
      engine::Random::Range(0, static_cast<int>(objectPrefab.size())))];
}

void PoolManager::FillPool() {
  for (int i = 0; i < objectsCount; ++i) {
    const engine::Template* prefab = PickTemplate();
    if (!prefab || !*prefab) {
      engine::Log::Errorf("PoolManager on {}: no template to make a pooled object from", name());
      // Copies queued earlier in this refill stay available.
      return;
    }
    ReturnPool(engine::Instantiate(*prefab, &gameObject()));
  }
}

void PoolManager::ReturnPool(engine::Object& object) {
  // Scans the whole queue, since handing out one object twice would give it two users.
  const bool queued = std::any_of(availableObjects.begin(), availableObjects.end(),
                                  [&](const engine::Ref<engine::Object>& o) { return o == &object; });
  object.SetActive(false);
  if (queued) {
    engine::Log::Warningf("PoolManager on {}: {} is already in the pool; not queued twice", name(),
                          object.name());
    return;
  }
  availableObjects.emplace_back(object);
}

engine::Object* PoolManager::GetFromPool() {
  // Objects destroyed while queued read as null and are passed over.
  while (!availableObjects.empty() && !availableObjects.front()) availableObjects.pop_front();
  if (availableObjects.empty()) FillPool();
  while (!availableObjects.empty() && !availableObjects.front()) availableObjects.pop_front();
  if (availableObjects.empty()) {
    engine::Log::Errorf("PoolManager on {}: the pool is empty and objectsCount is {}; nothing to hand out",
                        name(), objectsCount);
    return nullptr;
  }
  engine::Object* object = availableObjects.front().Get();
  availableObjects.pop_front();
  object->SetActive(true);
  // Without bornPos the object keeps the position it had when it was returned or created.
  if (bornPos) object->transform().SetPosition(bornPos->transform().position());
  return object;
}

}  // namespace game
