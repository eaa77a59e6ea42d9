#pragma once
// Input scripts for repeatable end-to-end runs (--script FILE). One command a line; '#' starts a
// comment. Coordinates are design pixels (1080x1920, origin bottom-left).
//   press X Y | move X Y | release | key back | wait SECONDS | swipe WORD | tap PATH
//   screenshot FILE | quit
#include <string>
#include <variant>
#include <vector>

namespace app {

struct ScriptCommand {
  enum class Kind { Press, Move, Release, KeyBack, Wait, Swipe, Tap, Screenshot, Quit };
  Kind kind = Kind::Quit;
  float x = 0, y = 0;  // Press, Move
  float seconds = 0;   // Wait
  std::string text;    // Swipe word, Tap path, Screenshot file
  int line = 0;        // for messages
};

struct ScriptParse {
  std::vector<ScriptCommand> commands;
  std::string error;  // "line N: ..." on the first bad line; commands is empty then
  bool ok() const { return error.empty(); }
};

ScriptParse ParseScript(const std::string& text);

}  // namespace app
