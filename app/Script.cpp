#include "app/Script.h"

#include <optional>
#include <sstream>
#include <string_view>

#include "engine/core/NumberText.h"

namespace app {
namespace {

// Pointer positions far off the 1080x1920 design screen, or waits of months, are typing
// mistakes.
constexpr float kMaxCoordinate = 100000;
constexpr float kMaxWaitSeconds = 10000000;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The one place script numbers are read: a decimal (never inf or nan) inside [min, max].
bool ParseNumber(const std::string& s, float min, float max, float& out) {
  const std::optional<float> value = engine::ParseFloat(s);
  if (!value || *value < min || *value > max) return false;
  out = *value;
  return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// A line's words. Words are split at blanks; '#' starts a comment. Between double quotes a word
// may hold blanks, '#' and '\'' (\" is a quote, \\ a backslash), and quoted and plain parts next
// to each other make one word, as in a shell: "VORLU'S SPECIAL" and Shop/"A B"/C.
bool Words(const std::string& line, std::vector<std::string>& out, std::string& error) {
  out.clear();
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i == line.size() || line[i] == '#') break;
    std::string word;
    while (i < line.size() && !IsBlank(line[i]) && line[i] != '#') {
      if (line[i] != '"') {
        word += line[i++];
        continue;
      }
      for (++i;; ++i) {
        if (i == line.size()) {
          error = "a quote is not closed";
          return false;
        }
        if (line[i] == '"') break;
        if (line[i] == '\\') {
          if (i + 1 == line.size() || (line[i + 1] != '"' && line[i + 1] != '\\')) {
            error = "inside quotes, a backslash comes before \" or \\ only";
            return false;
          }
          ++i;
        }
        word += line[i];
      }
      ++i;  // past the closing quote
    }
    out.push_back(std::move(word));
  }
  return true;
}

// An unknown first word is shown only when it could be a mistyped command: the first line of a
// file that is no script at all (a password file, say) stays out of the log.
bool LooksLikeACommand(const std::string& word) {
  if (word.empty() || word.size() > 16) return false;
  for (char c : word)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  return true;
}

}  // namespace

ScriptParse ParseScript(const std::string& text) {
  ScriptParse result;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& why) {
    result.commands.clear();
    result.error = "line " + std::to_string(number) + ": " + why;
    return result;
  };
  std::vector<std::string> w;
  std::string wordsError;
  while (std::getline(in, line)) {
    ++number;
    // A byte-order mark, which some editors put at the start of a UTF-8 file, is no command.
    if (number == 1 && line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
    if (!Words(line, w, wordsError)) return fail(wordsError);
    if (w.empty()) continue;
    ScriptCommand c;
    c.line = number;
    const std::string& verb = w[0];
    auto args = w.size() - 1;
    if (verb == "press" || verb == "move") {
      c.kind = verb == "press" ? ScriptCommand::Kind::Press : ScriptCommand::Kind::Move;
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
      if (args != 1)
        return fail(verb + " needs one argument" +
                    (args > 1 ? " (put one that holds blanks in double quotes)" : ""));
      c.text = w[1];
    } else if (verb == "quit") {
      c.kind = ScriptCommand::Kind::Quit;
      if (args != 0) return fail("quit takes no argument");
    } else {
      if (!LooksLikeACommand(verb))
        return fail(
            "not a script command (one of press, move, release, key, wait, tap, swipe, screenshot, quit)");
      return fail("unknown command '" + verb + "'");
    }
    result.commands.push_back(std::move(c));
  }
  return result;
}

}  // namespace app
