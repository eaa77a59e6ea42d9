#pragma once
// The program's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  std::string dataDir;  // empty: the XDG default
  bool headless = false;
  int frames = -1;  // -1: run until quit
  std::optional<std::uint64_t> seed;
  std::string script;
  std::string screenshot;  // written when the run ends
  bool development = false;
  int windowWidth = 540;
  int windowHeight = 960;
  bool help = false;
};

struct ParseResult {
  std::optional<Options> options;
  std::string error;  // set when options is empty
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);  // args without the program name
std::string Usage();

}  // namespace app
