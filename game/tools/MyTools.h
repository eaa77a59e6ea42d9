#pragma once
// Small shared helpers: an action after a delay owned by a component, a debug-log shortcut and
// Bezier curve maths.
#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace game {

class MyTools {
 public:
  MyTools() = delete;

  // Runs `action` once after `delaySeconds` of game time, as a routine of `self`: it is dropped
  // without running when self's object is switched off or destroyed first.
  static void DelayerToInvoke(engine::Component& self, std::function<void()> action, float delaySeconds);
  // The routine behind DelayerToInvoke: one wait in game time, then the action.
  static engine::Routine DelayToInvokeDo(std::function<void()> action, float delaySeconds);

  // Writes `mess` to the development log.
  static void TestDebug(std::string_view mess);

  // Points on Bezier curves by repeated interpolation, in single precision; t is not clamped.
  static engine::Vector3 Bezier_2(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float t);
  static engine::Vector3 Bezier_3(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                  engine::Vector3 p3, float t);
  // The chords between the points at t = 0, 1/n, ..., (n-1)/n, summed: the last stretch, to p3,
  // is left out. 0 for n below 2.
  static float Bezier3Length(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                             int n);
};

}  // namespace game
