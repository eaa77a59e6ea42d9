/*
 * Turns the argument list into a set of options, or into one message about the first argument it
 * cannot use. The parse walks the list once from left to right, and options that need a value take
 * the argument after them through a shared helper that moves the index. Nothing is printed here:
 * the usage text and the message go back to the caller.
 */
#include "app/CommandLine.h"

#include <functional>
#include <map>
#include <optional>

#include "engine/core/NumberText.h"

namespace app {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const std::optional<T> value = engine::ParseInteger<T>(text);
  if (value) out = *value;
  return value.has_value();
}

bool ParseWindow(const std::string& text, int& w, int& h) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  // "540x50" fails on the height with w and h already overwritten; ParseCommandLine then drops the
  // whole Options, so the half-set size goes nowhere.
  return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w >= 100 && h >= 100 &&
         w <= 8192 && h <= 8192;
}

// Only the start of the text counts. "-5" is not an option, so "--frames -5" gets as far as the
// range check.
bool IsOption(const std::string& text) { return text.rfind("--", 0) == 0 || text == "-h"; }

}  // namespace

std::string Usage() {
  return "usage: wordwheel [--data-dir DIR] [--headless] [--frames N] [--seed N] [--script FILE]\n"
         "                 [--screenshot FILE] [--development] [--window WxH]\n"
         "  --data-dir DIR     where progress and logs are kept (default $XDG_DATA_HOME/wordwheel)\n"
         "  --headless         no window or sound device; renders offscreen\n"
         "  --frames N         stop after N frames\n"
         "  --seed N           seed every random source\n"
         "  --script FILE      replay input from FILE (fixed 1/60 s frames)\n"
         "  --screenshot FILE  save the last frame as a PNG when the run ends\n"
         "  --development      show development log lines\n"
         "  --window WxH       window size in pixels (default 540x960)\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  Options o;
  auto fail = [](std::string e) { return ParseResult{std::nullopt, std::move(e)}; };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A value that looks like an option is one the user forgot ("--data-dir --headless" would
    // make a directory named --headless and lose the option); a file of that name is ./--name.
    auto value = [&](std::string& out) {
      // The index moves only when a value is taken; an empty argument counts as a missing one.
      if (i + 1 >= args.size() || args[i + 1].empty() || IsOption(args[i + 1])) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a bad option later in the list still wins over the help.
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--development") {
      o.development = true;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return fail("--data-dir needs a directory");
    } else if (a == "--script") {
      if (!value(o.script)) return fail("--script needs a file");
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return fail("--screenshot needs a file");
    } else if (a == "--frames") {
      if (!value(v) || !ParseNumber(v, o.frames) || o.frames < 0)
        return fail("--frames needs a whole number of 0 or more");
    } else if (a == "--seed") {
      // Read into a plain integer first, so that o.seed is set only on success and "--seed 0"
      // stays distinct from no seed.
      std::uint64_t s = 0;
      if (!value(v) || !ParseNumber(v, s)) return fail("--seed needs a whole number of 0 or more");
      o.seed = s;
    } else if (a == "--window") {
      if (!value(v) || !ParseWindow(v, o.windowWidth, o.windowHeight))
        return fail("--window needs WIDTHxHEIGHT, for example 540x960");
    } else {
      return fail("unknown option '" + a + "'");
    }
  }
  // A repeated option simply overwrites the earlier value.
  return {o, {}};
}

}  // namespace app
