#pragma once
// A pool of inactive copies of its templates, kept as children of its own object. GetFromPool
// hands the oldest out (refilling by objectsCount when empty), switched on at bornPos; ReturnPool
// takes one back. A handed-out object is not tracked.
#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

class PoolManager : public engine::Component {
 public:
  std::vector<engine::Template> objectPrefab;  // scene value: one is picked at random per copy
  int objectsCount = 0;                        // scene value: copies per refill
  std::deque<engine::Ref<engine::Object>> availableObjects;
  engine::Ref<engine::Object> bornPos;  // scene value: where handed-out objects appear

  void FillPool();
  // Switches the object off and queues it; one already queued is not queued twice (logged).
  void ReturnPool(engine::Object& object);
  // Null, with an error line, when the pool is empty and cannot be refilled.
  engine::Object* GetFromPool();

 private:
  const engine::Template* PickTemplate() const;
};

}  // namespace game
