// Level start: finding and parsing a level in the packaged level data (figure: < 1 ms for any
// level), printed beside its floor and its ceiling for the first level of sections 1, 20, 40, 60
// and 80: the read of the one resource that holds the level (the least a start can cost), and the
// naive start that parses every resource up to it with nlohmann-json. The play screen keeps what
// it has read, so a run pays the first cost once; the later start is timed too.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Resources.h"
#include "game/level/LevelIndex.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelMessage.h"
#include "game/level/LevelRecordReader.h"
#include "game/level/LevelScanner.h"

namespace {

constexpr int kLevelCount = 2000;
constexpr int kLevelsPerResource = 25;
constexpr int kSections[] = {1, 20, 40, 60, 80};

// The shown level (and id) of the first level of a section resource.
int FirstLevelOf(int section) { return (section - 1) * kLevelsPerResource + 1; }
std::string ResourceName(int section) {
  return game::LevelMessage::kResourcePrefix + std::to_string(section);
}

struct Scene {
  engine::Engine engine;
  game::LevelManager* manager = nullptr;
  game::LevelMessage* message = nullptr;

  explicit Scene(int shown) {
    engine::Prefs::SetInt(game::LevelManager::kFakeLevelNumKey, shown);
    engine::BuildScope scope;
    manager = &engine::Object::Create("LevelManager").AddComponent<game::LevelManager>();
    manager->totalLevelCount = kLevelCount;
    message = &engine::Object::Create("PlayScreen").AddComponent<game::LevelMessage>();
    message->levelManager = manager;
  }
  // A new holder in place of the old one. The frame after a destroy frees it: without it every
  // holder of the run would stay in memory, and each start would fault in new pages for its reads.
  void FreshMessage() {
    engine::Object::DestroyImmediate(&message->gameObject());
    engine.Step(0.0f);
    message = &engine::Object::Create("PlayScreen").AddComponent<game::LevelMessage>();
    message->levelManager = manager;
  }
};

// The project's first level start of a run: a new holder, nothing read yet. Timed by hand around
// the start alone: pausing the benchmark's clock for the new holder reads the thread's CPU clock
// (a system call) inside the timed part, about a microsecond that no start pays.
void BM_FirstStart(benchmark::State& state) {
  const int section = static_cast<int>(state.range(0));
  Scene scene(FirstLevelOf(section));
  for (auto _ : state) {
    scene.FreshMessage();
    const auto begin = std::chrono::steady_clock::now();
    scene.message->Init();
    benchmark::DoNotOptimize(scene.message->wordInfos.data());
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
  }
  if (scene.message->level != FirstLevelOf(section) || scene.message->wordInfos.empty())
    state.SkipWithError("the level was not found");
  state.counters["resources"] = scene.message->resourcesLoaded();
}

// A level start after the first in this run: what was read is in memory.
void BM_LaterStart(benchmark::State& state) {
  Scene scene(FirstLevelOf(static_cast<int>(state.range(0))));
  scene.message->Init();
  if (scene.message->wordInfos.empty()) state.SkipWithError("the level was not found");
  for (auto _ : state) {
    scene.message->Init();
    benchmark::DoNotOptimize(scene.message->wordInfos.data());
  }
}

// The floor: only reading the bytes of the resource that holds the level.
void BM_ReadResource(benchmark::State& state) {
  const std::string name = ResourceName(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto text = engine::Resources::LoadText(name);
    benchmark::DoNotOptimize(text->data());
  }
}

// The naive start: every resource from the first parsed whole until one holds the level.
void BM_NaiveFullParse(benchmark::State& state) {
  const int section = static_cast<int>(state.range(0));
  const std::string id = std::to_string(FirstLevelOf(section));
  for (auto _ : state) {
    const game::LevelMessage::Level* found = nullptr;
    std::vector<game::LevelMessage::Sec> docs;
    docs.reserve(static_cast<size_t>(section));
    for (int n = 1; n <= game::LevelMessage::kResourceCount && !found; ++n) {
      docs.push_back(engine::Resources::Load<game::LevelMessage::Sec>(ResourceName(n)).value());
      for (const auto& sec : docs.back().Sections)
        for (const auto& set : sec.Sets)
          for (const auto& lv : set.Levels)
            if (!found && lv.l == id) found = &lv;
    }
    if (!found) state.SkipWithError("the level was not found");
    benchmark::DoNotOptimize(found);
  }
}

// The fallback search's scan of one resource in memory (the hand-written scanner), for a start
// the index cannot answer.
void BM_ScanLevelScanner(benchmark::State& state) {
  const std::string text = engine::Resources::LoadText(ResourceName(80)).value();
  for (auto _ : state) {
    auto entries = game::LevelScanner::Scan(text);
    benchmark::DoNotOptimize(entries->data());
  }
}

// The parts of a first start besides the read: the check of section_80's size and fingerprint against
// the index, and the read of the record the index names, with a reader made for it (as a new
// holder's is) and with one that has read before.
void BM_CheckFingerprint(benchmark::State& state) {
  const std::string text = engine::Resources::LoadText(ResourceName(80)).value();
  const game::LevelIndex& index = game::LevelIndex::Packaged();
  for (auto _ : state) {
    std::string differs = index.Differs(80, text);
    if (!differs.empty()) state.SkipWithError(differs.c_str());
    benchmark::DoNotOptimize(differs.data());
  }
}

template <bool kNewReader>
void BM_ReadRecord(benchmark::State& state) {
  auto text = engine::Resources::LoadText(ResourceName(80)).value();
  const game::LevelIndex::Level* level = game::LevelIndex::Packaged().Find(FirstLevelOf(80));
  if (!level) return state.SkipWithError("the index does not hold the level");
  game::LevelRecordReader kept;
  for (auto _ : state) {
    game::LevelRecordReader fresh;
    std::string why;
    auto record = (kNewReader ? fresh : kept).Read(text, level->begin, level->end, why);
    if (!record) state.SkipWithError(why.c_str());
    benchmark::DoNotOptimize(record->w.data());
  }
}

// Keeps each run's time per iteration so the table at the end can set them side by side.
class Collector : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> micros;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (!run.error_occurred && run.aggregate_name == "median")
        micros[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedRealTime();
  }
};

void PrintTable(const Collector& c) {
  auto at = [&](const char* bench, int section) {
    auto it = c.micros.find(std::string(bench) + "/" + std::to_string(section));
    return it == c.micros.end() ? 0.0 : it->second;
  };
  std::printf("\nfirst level of   start us   read us  start/read   naive us  naive/start   later us\n");
  for (int s : kSections) {
    const double start = at("BM_FirstStart", s), read = at("BM_ReadResource", s);
    const double naive = at("BM_NaiveFullParse", s), later = at("BM_LaterStart", s);
    std::printf("section_%-7d %9.2f %9.2f %10.2fx %10.1f %11.1fx %10.3f\n", s, start, read,
                read > 0 ? start / read : 0.0, naive, start > 0 ? naive / start : 0.0, later);
  }
}

}  // namespace

// Medians of 5 repetitions: the machine is shared, and one slow repetition should not set a figure.
// Each runs a little first: the first benchmark of the process otherwise pays for its warm-up.
#define LEVEL_BENCHMARK(fn) \
  BENCHMARK(fn)->Repetitions(5)->ReportAggregatesOnly(true)->MinWarmUpTime(0.1)->Unit(benchmark::kMicrosecond)
LEVEL_BENCHMARK(BM_FirstStart)->UseManualTime()->Arg(1)->Arg(20)->Arg(40)->Arg(60)->Arg(80);
LEVEL_BENCHMARK(BM_ReadResource)->Arg(1)->Arg(20)->Arg(40)->Arg(60)->Arg(80);
LEVEL_BENCHMARK(BM_NaiveFullParse)->Arg(1)->Arg(20)->Arg(40)->Arg(60)->Arg(80);
LEVEL_BENCHMARK(BM_LaterStart)->Arg(1)->Arg(20)->Arg(40)->Arg(60)->Arg(80);
LEVEL_BENCHMARK(BM_ScanLevelScanner);
LEVEL_BENCHMARK(BM_CheckFingerprint);
LEVEL_BENCHMARK(BM_ReadRecord<true>)->Name("BM_ReadRecordNewReader");
LEVEL_BENCHMARK(BM_ReadRecord<false>)->Name("BM_ReadRecordKeptReader");

int main(int argc, char** argv) {
  engine::Log::SetStderr(false);
  engine::Paths::SetResourcesPath(std::string(WW_ASSET_DIR) + "/Resources");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  PrintTable(collector);
  benchmark::Shutdown();
  return 0;
}
