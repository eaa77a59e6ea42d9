// Cold start: the game's first headless frame (`wordwheel --headless --frames 1`, launch to exit)
// beside a bare SDL2 program that makes the same software renderer and presents one frame. The
// programs run in turns, so all see the same machine load; medians of the runs are printed with
// the ratio, and the shared libraries each one loads (counted in one more run under the loader's
// LD_DEBUG=files report, so libraries opened at run time count too).
//   bench_start [runs] [--game PROGRAM]...   more --game programs (another build of the game, to
//                                            compare before and after) run in the same turns
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchRun.h"

namespace {

// The shared libraries one run initialises, the program's own loader included; -1 when unknown.
int LibrariesLoaded(const std::vector<std::string>& args, const std::string& dir) {
  const std::string prefix = dir + "/loader";
  if (bench::TimeRun(args, {"LD_DEBUG=files", "LD_DEBUG_OUTPUT=" + prefix}) < 0) return -1;
  int count = -1;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ignored)) {
    if (entry.path().filename().string().rfind("loader.", 0) != 0) continue;
    std::ifstream in(entry.path());
    int inits = 0;
    for (std::string line; std::getline(in, line);)
      if (line.find("calling init:") != std::string::npos) ++inits;
    count = std::max(count, inits);  // one file per process; the program's is the largest
    std::filesystem::remove(entry.path(), ignored);
  }
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 21;
  std::vector<std::string> programs = {WW_GAME_PROGRAM};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--game") == 0 && i + 1 < argc)
      programs.push_back(argv[++i]);
    else
      runs = std::max(1, std::atoi(argv[i]));
  }
  char dataDir[] = "/tmp/wordwheel-bench-start-XXXXXX";
  if (!mkdtemp(dataDir)) {
    std::perror("bench_start: cannot make a data directory");
    return 1;
  }
  char loaderDir[] = "/tmp/wordwheel-bench-loader-XXXXXX";
  if (!mkdtemp(loaderDir)) {
    std::perror("bench_start: cannot make a directory for the loader's report");
    return 1;
  }
  std::vector<std::vector<std::string>> commands;
  for (size_t p = 0; p < programs.size(); ++p)
    commands.push_back({programs[p], "--headless", "--frames", "1", "--data-dir",
                        std::string(dataDir) + "/" + std::to_string(p)});
  commands.push_back({WW_BARE_PROGRAM});
  // One run of each first: the data directories are made and the files are in the page cache.
  for (const auto& c : commands)
    if (bench::TimeRun(c) < 0) {
      std::fprintf(stderr, "bench_start: %s did not run cleanly\n", c[0].c_str());
      return 1;
    }
  std::vector<std::vector<double>> times(commands.size());
  for (int i = 0; i < runs; ++i)
    for (size_t c = 0; c < commands.size(); ++c) {
      const double t = bench::TimeRun(commands[c]);
      if (t < 0) {
        std::fprintf(stderr, "bench_start: a run of %s failed\n", commands[c][0].c_str());
        return 1;
      }
      times[c].push_back(t);
    }
  const double bare = bench::Median(times.back());
  const int bareLibraries = LibrariesLoaded(commands.back(), loaderDir);
  std::printf("cold start, launch to exit, medians of %d interleaved runs\n", runs);
  for (size_t c = 0; c + 1 < commands.size(); ++c) {
    const double g = bench::Median(times[c]);
    std::printf(
        "  wordwheel --headless --frames 1   %8.2f ms   %5.2fx the bare program   %d shared libraries\n", g,
        g / bare, LibrariesLoaded(commands[c], loaderDir));
    if (c > 0) std::printf("    (%s)\n", programs[c].c_str());
  }
  std::printf("  bare SDL2 software frame          %8.2f ms                           %d shared libraries\n",
              bare, bareLibraries);
  std::error_code ignored;
  std::filesystem::remove_all(dataDir, ignored);
  std::filesystem::remove_all(loaderDir, ignored);
  return 0;
}
