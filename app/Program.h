#pragma once
// The wordwheel program: reads the command line, sets up the data directory, the log, the
// preferences, the random source, the window (or the headless renderer) and sound, loads the game
// scene and runs frames until the game quits, the window closes or --frames N have run.
//
// Exit codes: 0 a normal end; 1 the run could not go on (no data directory, no window, a script
// step that failed, a screenshot not written); 2 a bad option or a script that cannot be read.
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

inline constexpr const char* kApplicationIdentifier = "com.wordwheel.game";

int RunProgram(int argc, char** argv);
// args without the program name; usage and option errors go to out and err.
int RunProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
