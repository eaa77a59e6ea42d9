// Cold start: the game's first headless frame (`wordwheel --headless --frames 1`, launch to exit)
// beside a bare SDL2 program that makes the same software renderer and presents one frame. The two
// run in turns, so both see the same machine load; medians of the runs are printed with the ratio.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Wall time of one run from launch to exit, in milliseconds; negative when it did not exit with 0.
double TimeRun(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int err = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double, std::milli>(end - start).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
  char dataDir[] = "/tmp/wordwheel-bench-start-XXXXXX";
  if (!mkdtemp(dataDir)) {
    std::perror("bench_start: cannot make a data directory");
    return 1;
  }
  const std::vector<std::string> game = {WW_GAME_PROGRAM, "--headless", "--frames", "1",
                                         "--data-dir",    dataDir};
  const std::vector<std::string> bare = {WW_BARE_PROGRAM};
  // One run of each first: the data directory is made and the files are in the page cache.
  if (TimeRun(game) < 0 || TimeRun(bare) < 0) {
    std::fprintf(stderr, "bench_start: %s or %s did not run cleanly\n", WW_GAME_PROGRAM, WW_BARE_PROGRAM);
    return 1;
  }
  std::vector<double> gameTimes, bareTimes;
  for (int i = 0; i < runs; ++i) {
    const double g = TimeRun(game), b = TimeRun(bare);
    if (g < 0 || b < 0) {
      std::fprintf(stderr, "bench_start: a run failed\n");
      return 1;
    }
    gameTimes.push_back(g);
    bareTimes.push_back(b);
  }
  const double g = Median(gameTimes), b = Median(bareTimes);
  std::printf("cold start, launch to exit, medians of %d interleaved runs\n", runs);
  std::printf("  wordwheel --headless --frames 1   %8.2f ms\n", g);
  std::printf("  bare SDL2 software frame          %8.2f ms\n", b);
  std::printf("  ratio                             %8.2fx\n", g / b);
  std::error_code ignored;
  std::filesystem::remove_all(dataDir, ignored);
  return 0;
}
