#pragma once
// Plays an input script into the running engine, one step a frame, through the same input
// injection the window uses. The frame loop calls BeforeFrame() before each engine step and
// AfterFrame() after it. Every press, move and release takes a frame of its own; `wait S` idles
// round(S * 60) frames (one step counted down, so a long wait costs nothing up front); `tap` and
// `swipe` look at the scene when their turn comes, not before.
// When the last command is done (or one fails) the player asks the application to quit.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/Script.h"
#include "engine/core/Math.h"

namespace engine {
class Object;
class Renderer;
}  // namespace engine

namespace app {

// The design points a finger passes, in order, to spell a word on the wheel; empty when the word
// cannot be spelled there.
using SwipePathFunction = std::function<std::vector<engine::Vector2>(const std::string& word)>;
// Whether the wheel takes a swipe along those points now.
using SwipeReadyFunction = std::function<bool(const std::vector<engine::Vector2>& path)>;

class ScriptPlayer {
 public:
  static constexpr int kFramesPerSecond = 60;
  static constexpr int kSwipeFramesPerLetter = 4;                 // moves from one letter to the next
  static constexpr int kSwipeWaitFrames = 10 * kFramesPerSecond;  // for the wheel to take input

  // name: how messages call the script (the file as given).
  explicit ScriptPlayer(std::vector<ScriptCommand> commands, std::string name = "script");

  // Where `screenshot` reads the frame from; without one, `screenshot` is an error.
  void SetRenderer(engine::Renderer* renderer) { renderer_ = renderer; }
  // How `swipe` finds the letters, and whether the wheel takes input yet (a swipe waits for it,
  // up to kSwipeWaitFrames, then fails); without a path, `swipe` is an error, without `ready`
  // the wheel always takes input.
  void SetSwipePath(SwipePathFunction path, SwipeReadyFunction ready = {}) {
    swipePath_ = std::move(path);
    swipeReady_ = std::move(ready);
  }

  // The commands wait (frames pass untouched) while `open` does not hold: the program opens it
  // while the game scene is on, or the start-up scene's consent dialog waits for an answer.
  // Without a gate the script plays at once.
  void SetGate(std::function<bool()> open) { gate_ = std::move(open); }

  void BeforeFrame();
  void AfterFrame();

  // Every command is done, or one failed.
  bool finished() const { return finished_; }
  bool failed() const { return !error_.empty(); }
  // The failure, one line naming the script line (already logged).
  const std::string& error() const { return error_; }
  int framesPlayed() const { return frames_; }

  // The object at a path of names from a scene root ("Canvas/Play/Button"): the active scene's
  // roots first, then the objects kept across loads. An active match wins over an inactive one.
  static engine::Object* FindByPath(const std::string& path);
  // Where an object shows on screen, in design pixels: its rectangle's centre for UI objects,
  // its position through the main camera otherwise. False when there is no camera to ask.
  static bool ScreenPoint(engine::Object& object, engine::Vector2& out);

 private:
  struct Step {
    enum class Kind { Press, Move, Release, ReleaseHere, KeyBack, Idle, Screenshot };
    Kind kind = Kind::Idle;
    engine::Vector2 position{0, 0};
    std::string file;    // Screenshot
    long long idle = 1;  // Idle: frames left, counted down as they are played
    int line = 0;
  };
  // Turns commands into steps until there is a step for the next frame or nothing is left.
  void Fill();
  // False (after Fail) when the command cannot be played now.
  bool Expand(const ScriptCommand& command);
  void Fail(int line, const std::string& what);
  void Finish();

  std::vector<ScriptCommand> commands_;
  std::string name_;
  size_t next_ = 0;
  std::function<bool()> gate_;
  std::deque<Step> steps_;
  Step current_;
  bool haveCurrent_ = false;
  bool started_ = false;
  bool finished_ = false;
  std::string error_;
  int frames_ = 0;
  engine::Renderer* renderer_ = nullptr;
  SwipePathFunction swipePath_;
  SwipeReadyFunction swipeReady_;
  int swipeWaited_ = 0;                     // frames the current swipe has waited for the wheel
  std::vector<engine::Vector2> swipeSeen_;  // where its letters were the frame before
};

}  // namespace app
