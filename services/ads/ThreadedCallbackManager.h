#pragma once
// ThreadedCallbackManager: the bridge provider's reward hand-over, a kept scene component that
// drains its own queue every frame. The queue is class-wide: callbacks queued while no component
// exists wait for one. The first component kept serves; any later one destroys its own object.
#include <cstddef>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Ref.h"

namespace services {

class ThreadedCallbackManager : public engine::Component {
 public:
  using Callback = std::function<void()>;

  // Any thread, with or without a component.
  static void AddCallback(Callback callback);

  static ThreadedCallbackManager* Instance() { return instance.Get(); }
  static std::size_t PendingCount();
  static void Clear();  // tests

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static engine::MainThreadQueue& Queue();
  static inline engine::Ref<ThreadedCallbackManager> instance;  // main thread only
};

}  // namespace services
