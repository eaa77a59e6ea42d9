// Preference costs: a committed write (the figure to hold is < 1 ms median) and a cached read;
// not_committed counts the writes that were held back instead of committed (it must stay 0).
// The database lives in a fresh directory under $TMPDIR (default /tmp); point TMPDIR at the disk
// the data directory is on for the figure that matters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/PrefsStore.h"

namespace {

class BenchDir {
 public:
  BenchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ww-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
  }
  ~BenchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string File() const { return path_ + "/prefs.sqlite3"; }

 private:
  std::string path_;
};

// Per-write latencies as counters: the mean the library reports hides the slow checkpoints.
void ReportLatencies(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  auto at = [&](double q) { return micros[static_cast<size_t>(q * static_cast<double>(micros.size() - 1))]; };
  state.counters["median_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = micros.back();
}

template <class Write>
void CommittedWrite(benchmark::State& state, Write write) {
  BenchDir dir;
  engine::PrefsStore store;
  if (!store.Open(dir.File())) {
    state.SkipWithError(store.error().c_str());
    return;
  }
  for (int i = 0; i < 50; ++i) store.SetInt("Key" + std::to_string(i), i);  // a store in use
  std::vector<double> micros;
  micros.reserve(1 << 16);
  int i = 0;
  int notCommitted = 0;  // held back: only another program's lock may cause that
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    bool ok = write(store, i++);
    auto end = std::chrono::steady_clock::now();
    if (!ok) ++notCommitted;
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  ReportLatencies(state, micros);
  state.counters["not_committed"] = notCommitted;
}

void BM_PrefsCommittedSetInt(benchmark::State& state) {
  CommittedWrite(state, [](engine::PrefsStore& s, int i) { return s.SetInt("FakeLevelNum", i); });
}
BENCHMARK(BM_PrefsCommittedSetInt)->Unit(benchmark::kMicrosecond);

void BM_PrefsCommittedSetString(benchmark::State& state) {
  const std::string words(200, 'w');
  CommittedWrite(state, [&](engine::PrefsStore& s, int i) {
    return s.SetString("BonusWords", words + std::to_string(i));
  });
}
BENCHMARK(BM_PrefsCommittedSetString)->Unit(benchmark::kMicrosecond);

void BM_PrefsGetInt(benchmark::State& state) {
  BenchDir dir;
  engine::PrefsStore store;
  store.Open(dir.File());
  for (int i = 0; i < 200; ++i) store.SetInt("Key" + std::to_string(i), i);
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("Key150", -1));
}
BENCHMARK(BM_PrefsGetInt);

void BM_PrefsSaveAfterWrite(benchmark::State& state) {
  BenchDir dir;
  engine::PrefsStore store;
  store.Open(dir.File());
  int i = 0;
  for (auto _ : state) {
    store.SetInt("GiftTime", i++);
    benchmark::DoNotOptimize(store.Save());
  }
}
BENCHMARK(BM_PrefsSaveAfterWrite)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
