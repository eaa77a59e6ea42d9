/*
 * Turns parsed script commands into steps and plays at most one step a frame through the engine's
 * input injection. BeforeFrame() takes the next step from the queue and injects it, and
 * AfterFrame() saves a screenshot if the step was one, then refills the queue through Fill() and
 * Expand(). Refilling after the frame lets a tap or swipe be resolved against the scene as the
 * previous step left it. Both ways to end, running out of commands and failing, pass through
 * Finish(), after which no step is played.
 */
#include "app/ScriptPlayer.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/ShownText.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace app {
namespace {

using engine::Object;
using engine::Vector2;
using engine::Vector3;

// Empty parts are dropped, so "/Canvas//Play/" gives "Canvas" and "Play", and "" or "/" gives an
// empty list.
std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    if (slash > start) parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

// Starts at index 1 because the caller has already matched parts[0] to the root's name. The first
// name without a child ends the walk with null.
Object* Walk(Object& root, const std::vector<std::string>& parts) {
  Object* at = &root;
  for (size_t i = 1; at && i < parts.size(); ++i) at = at->FindChild(parts[i]);
  return at;
}

}  // namespace

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, std::string name)
    : commands_(std::move(commands)), name_(std::move(name)) {}

Object* ScriptPlayer::FindByPath(const std::string& path) {
  const auto parts = SplitPath(path);
  if (parts.empty()) return nullptr;
  Object* inactive = nullptr;
  for (engine::Scene* scene :
       {&engine::SceneManager::GetActiveScene(), &engine::SceneManager::DontDestroyScene()}) {
    for (Object* root : scene->GetRootGameObjects()) {
      // Several roots may share a name, so a failed walk goes on to the next root instead of
      // ending the search.
      if (root->destroyed() || root->name() != parts[0]) continue;
      Object* found = Walk(*root, parts);
      if (!found || found->destroyed()) continue;
      if (found->activeInHierarchy()) return found;
      if (!inactive) inactive = found;
    }
  }
  // Handing back the inactive match, not null, lets a tap report "not active" apart from "no
  // object".
  return inactive;
}

bool ScriptPlayer::ScreenPoint(Object& object, Vector2& out) {
  if (engine::RectTransform* rt = object.rectTransform()) {
    Object* root = &object;
    while (root->parent()) root = root->parent();
    // Before the first frame's layout pass the canvases are not placed yet.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    // Corners 0 and 2 are diagonally opposite, so their midpoint is the centre even when the
    // rectangle is rotated.
    const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    if (engine::Canvas* canvas = engine::Canvas::Of(object)) {
      out = canvas->WorldToScreenPoint(centre);
      return true;
    }
    out = {centre.x, centre.y};
    return true;
  }
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return false;
  const Vector3 screen = camera->WorldToScreenPoint(object.transform().position());
  out = {screen.x, screen.y};
  return true;
}

void ScriptPlayer::BeforeFrame() {
  // The gate is asked on every frame, so closing it in the middle of a script holds the queued
  // steps until it opens again.
  if (gate_ && !gate_()) return;
  if (!started_) {
    started_ = true;
    Fill();
  }
  haveCurrent_ = false;
  if (finished_ || steps_.empty()) return;
  // An idle step stays at the front until its last frame: idle = 3 is played as 3, then 2, and is
  // removed at 1, which makes three frames.
  if (Step& front = steps_.front(); front.kind == Step::Kind::Idle && front.idle > 1) {
    --front.idle;
    current_ = front;
  } else {
    current_ = std::move(front);
    steps_.pop_front();
  }
  haveCurrent_ = true;
  ++frames_;
  using K = Step::Kind;
  switch (current_.kind) {
    case K::Press:
      engine::Input::InjectPointerDown(current_.position);
      break;
    case K::Move:
      engine::Input::InjectPointerMove(current_.position);
      break;
    case K::Release:
      engine::Input::InjectPointerUp(current_.position);
      break;
    case K::ReleaseHere:
      engine::Input::InjectPointerUp();
      break;
    case K::KeyBack:
      // Input holds the key up back to the next frame.
      engine::Input::InjectKeyDown(engine::KeyCode::Back);
      engine::Input::InjectKeyUp(engine::KeyCode::Back);
      break;
    case K::Idle:
    case K::Screenshot:
      break;
  }
}

void ScriptPlayer::AfterFrame() {
  if (haveCurrent_ && current_.kind == Step::Kind::Screenshot) {
    haveCurrent_ = false;
    if (!renderer_) return Fail(current_.line, "screenshot needs a renderer");
    // The renderer logs why when it cannot.
    if (!renderer_->SaveScreenshot(current_.file))
      return Fail(current_.line, "screenshot " + engine::ShownText(current_.file, 400) + " was not written");
  }
  haveCurrent_ = false;
  // Nothing is expanded before the gate first opens, since started_ is set only behind it.
  if (started_ && !finished_) Fill();
}

void ScriptPlayer::Fill() {
  // Loops because a command may add no step, as "wait 0" does; the next command then shares its
  // turn. When Expand() returns false the player has already finished.
  while (!finished_ && steps_.empty()) {
    if (next_ >= commands_.size()) return Finish();
    if (!Expand(commands_[next_++])) return;
  }
}

bool ScriptPlayer::Expand(const ScriptCommand& c) {
  using K = ScriptCommand::Kind;
  auto add = [&](Step::Kind kind, Vector2 position = {0, 0}) {
    Step s;
    s.kind = kind;
    s.position = position;
    s.line = c.line;
    steps_.push_back(std::move(s));
  };
  switch (c.kind) {
    case K::Press:
      add(Step::Kind::Press, {c.x, c.y});
      break;
    case K::Move:
      add(Step::Kind::Move, {c.x, c.y});
      break;
    case K::Release:
      add(Step::Kind::ReleaseHere);
      break;
    case K::KeyBack:
      add(Step::Kind::KeyBack);
      break;
    case K::Wait: {
      // Rounds to the nearest frame: 0.5 s gives 30 frames, 0.01 s (0.6) gives one, and 0.008 s
      // (0.48) gives none and so adds no step.
      const long long frames = std::llround(static_cast<double>(c.seconds) * kFramesPerSecond);
      if (frames > 0) {
        add(Step::Kind::Idle);
        steps_.back().idle = frames;
      }
      break;
    }
    case K::Tap: {
      Object* target = FindByPath(c.text);
      if (!target) {
        Fail(c.line,
             "tap: no object at '" + engine::ShownText(c.text) + "' (a path of names from a scene root)");
        return false;
      }
      if (!target->activeInHierarchy()) {
        Fail(c.line, "tap: the object at '" + engine::ShownText(c.text) + "' is not active");
        return false;
      }
      Vector2 point;
      if (!ScreenPoint(*target, point)) {
        Fail(c.line, "tap: '" + engine::ShownText(c.text) +
                         "' is not a UI object and there is no main camera to place it");
        return false;
      }
      add(Step::Kind::Press, point);
      add(Step::Kind::Release, point);
      break;
    }
    case K::Swipe: {
      if (!swipePath_) {
        Fail(c.line, "swipe needs the play screen");
        return false;
      }
      const std::vector<Vector2> points = swipePath_(c.text);
      if (points.empty()) {
        Fail(c.line, "swipe: '" + engine::ShownText(c.text) + "' cannot be spelled on the wheel");
        return false;
      }
      // A press the wheel does not take yet would spell some other word, silently; so would one
      // on letters still moving (the shuffle before the first frame, a shuffle's tween).
      const bool still = points == swipeSeen_;
      // Stored before the check so the next look compares with this frame. The first look finds
      // swipeSeen_ empty, so with a ready function set a swipe waits at least one frame.
      swipeSeen_ = points;
      if (swipeReady_ && (!still || !swipeReady_(points))) {
        if (swipeWaited_ >= kSwipeWaitFrames) {
          Fail(c.line, "swipe: the wheel did not take input within " +
                           std::to_string(kSwipeWaitFrames / kFramesPerSecond) + " s");
          return false;
        }
        ++swipeWaited_;
        // Fill() has already moved next_ past this command. The idle step added below ends its
        // loop, so the path is worked out afresh after the next frame.
        --next_;  // the same swipe again next frame
        add(Step::Kind::Idle);
        break;
      }
      swipeWaited_ = 0;
      // Cleared so that a following swipe, even of the same word, must again see its letters at
      // rest.
      swipeSeen_.clear();
      add(Step::Kind::Press, points.front());
      for (size_t i = 1; i < points.size(); ++i)
        for (int f = 1; f <= kSwipeFramesPerLetter; ++f) {
          // t runs 0.25, 0.5, 0.75, 1, so the fourth move lands on the letter. A three-letter word
          // takes 1 press, 8 moves and 1 release: 10 frames.
          const float t = static_cast<float>(f) / kSwipeFramesPerLetter;
          add(Step::Kind::Move, points[i - 1] + (points[i] - points[i - 1]) * t);
        }
      add(Step::Kind::Release, points.back());
      break;
    }
    case K::Screenshot: {
      add(Step::Kind::Screenshot);
      steps_.back().file = c.text;
      break;
    }
    case K::Quit:
      Finish();
      return false;
  }
  return true;
}

// Setting error_ is what makes failed() true, so the caller can tell this end from a normal one.
void ScriptPlayer::Fail(int line, const std::string& what) {
  error_ = engine::ShownText(name_, 400) + ", line " + std::to_string(line) + ": " + what;
  engine::Log::Error(error_);
  steps_.clear();
  Finish();
}

void ScriptPlayer::Finish() {
  finished_ = true;
  engine::Application::Quit();
}

}  // namespace app
