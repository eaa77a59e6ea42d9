// Frame cost of the engine core with many idle components.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace {

// Overrides Update with an empty body: visited every frame.
class IdleUpdater : public engine::Component {
 protected:
  void Update() override {}
};

// Overrides nothing per frame: never visited.
class Passive : public engine::Component {
 protected:
  void Awake() override {}
};

template <class T>
void StepFrames(benchmark::State& state) {
  engine::Engine engine;
  engine::Object& root = engine::Object::Create("Root");
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) engine::Object::Create("Item", &root).AddComponent<T>();
  engine.Step(1.0f / 60);  // the Start phase
  for (auto _ : state) engine.Step(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_StepIdleUpdaters(benchmark::State& state) { StepFrames<IdleUpdater>(state); }
void BM_StepPassiveComponents(benchmark::State& state) { StepFrames<Passive>(state); }

}  // namespace

BENCHMARK(BM_StepIdleUpdaters)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepPassiveComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
