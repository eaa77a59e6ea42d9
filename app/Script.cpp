/*
 * Turns the text of an input script into a list of commands, one line at a time. Each line loses
 * its comment, is split into words, and its first word picks the command and the check on its
 * arguments. The first bad line ends the parse with a numbered message. Only the form is checked
 * here; whether a word, path or file is usable shows when the command is played.
 */
#include "app/Script.h"

#include <optional>
#include <sstream>

#include "engine/core/NumberText.h"

namespace app {
namespace {

// Pointer positions far off the 1080x1920 design screen, or waits of months, are typing
// mistakes.
constexpr float kMaxCoordinate = 100000;
constexpr float kMaxWaitSeconds = 10000000;

// The one place script numbers are read: a decimal (never inf or nan) inside [min, max].
bool ParseNumber(const std::string& s, float min, float max, float& out) {
  const std::optional<float> value = engine::ParseFloat(s);
  if (!value || *value < min || *value > max) return false;
  out = *value;
  return true;
}

// Splits on any whitespace, so an argument cannot contain a space and a trailing carriage return
// vanishes.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

}  // namespace

ScriptParse ParseScript(const std::string& text) {
  ScriptParse result;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& why) {
    // Dropping the commands already read keeps a caller from playing the first half of a broken
    // script.
    result.commands.clear();
    result.error = "line " + std::to_string(number) + ": " + why;
    return result;
  };
  while (std::getline(in, line)) {
    // Counted before blank and comment lines are skipped, so messages match the file's own line
    // numbers.
    ++number;
    // Cuts at the first '#' even inside a word: "screenshot a#1.png" names the file "a".
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    auto w = Words(line);
    if (w.empty()) continue;
    ScriptCommand c;
    c.line = number;
    const std::string& verb = w[0];
    auto args = w.size() - 1;
    if (verb == "press" || verb == "move") {
      c.kind = verb == "press" ? ScriptCommand::Kind::Press : ScriptCommand::Kind::Move;
      // The count is tested first, which keeps w[1] and w[2] in range.
      if (args != 2 || !ParseNumber(w[1], -kMaxCoordinate, kMaxCoordinate, c.x) ||
          !ParseNumber(w[2], -kMaxCoordinate, kMaxCoordinate, c.y))
        return fail(verb + " needs two numbers from -100000 to 100000: X Y");
    } else if (verb == "release") {
      c.kind = ScriptCommand::Kind::Release;
      if (args != 0) return fail("release takes no argument");
    } else if (verb == "key") {
      c.kind = ScriptCommand::Kind::KeyBack;
      if (args != 1 || w[1] != "back") return fail("only 'key back' is known");
    } else if (verb == "wait") {
      c.kind = ScriptCommand::Kind::Wait;
      if (args != 1 || !ParseNumber(w[1], 0, kMaxWaitSeconds, c.seconds))
        return fail("wait needs a number of seconds from 0 to 10000000");
    } else if (verb == "swipe" || verb == "tap" || verb == "screenshot") {
      c.kind = verb == "swipe" ? ScriptCommand::Kind::Swipe
               : verb == "tap" ? ScriptCommand::Kind::Tap
                               : ScriptCommand::Kind::Screenshot;
      if (args != 1) return fail(verb + " needs one argument");
      c.text = w[1];
    } else if (verb == "quit") {
      c.kind = ScriptCommand::Kind::Quit;
      if (args != 0) return fail("quit takes no argument");
    } else {
      return fail("unknown command '" + verb + "'");
    }
    result.commands.push_back(std::move(c));
  }
  // A script with no commands is a success with an empty list.
  return result;
}

}  // namespace app
