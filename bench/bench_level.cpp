// Level start: finding and parsing a level in the packaged level data (figure: < 1 ms for any
// level). The play screen keeps the section documents it has read, so a run pays the parse of a
// resource once; the cold cases show that first cost.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelMessage.h"

namespace {

// Shown level 2000 is the data's id 0, the last level of section_80; shown level 3 is in section_1.
constexpr int kLevelCount = 2000;
constexpr int kLastOfResource80 = 2000;
constexpr int kInResource1 = 3;

struct Scene {
  engine::Engine engine;
  game::LevelManager* manager = nullptr;
  game::LevelMessage* message = nullptr;

  explicit Scene(int shown) {
    engine::Paths::SetResourcesPath(std::string(WW_ASSET_DIR) + "/Resources");
    engine::Prefs::SetInt(game::LevelManager::kFakeLevelNumKey, shown);
    engine::BuildScope scope;
    manager = &engine::Object::Create("LevelManager").AddComponent<game::LevelManager>();
    manager->totalLevelCount = kLevelCount;
    message = &engine::Object::Create("PlayScreen").AddComponent<game::LevelMessage>();
    message->levelManager = manager;
  }
};

// A level start after the first in this run: the documents up to the level's are in memory.
void BM_LevelStart(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  scene.message->Init();
  if (scene.message->wordInfos.empty()) state.SkipWithError("the level was not found");
  for (auto _ : state) {
    scene.message->Init();
    benchmark::DoNotOptimize(scene.message->wordInfos.data());
  }
  state.counters["resources"] = scene.message->resourcesLoaded();
}

// The first level start of a run: every resource up to the level's is read and parsed.
void BM_FirstLevelStart(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    engine::Object::DestroyImmediate(&scene.message->gameObject());
    scene.message = &engine::Object::Create("PlayScreen").AddComponent<game::LevelMessage>();
    scene.message->levelManager = scene.manager;
    state.ResumeTiming();
    scene.message->Init();
    benchmark::DoNotOptimize(scene.message->wordInfos.data());
  }
}

}  // namespace

BENCHMARK(BM_LevelStart)->Arg(kLastOfResource80)->Arg(kInResource1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstLevelStart)->Arg(kLastOfResource80)->Arg(kInResource1)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  engine::Log::SetStderr(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
