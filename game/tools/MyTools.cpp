/*
 * Offers delayed actions run as routines of a caller's component, and Bezier points and lengths
 * built from one linear interpolation.
 */
#include "game/tools/MyTools.h"

#include <glm/geometric.hpp>
#include <utility>

#include "engine/core/Log.h"

namespace game {
namespace {

engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float t) {
  const float u = 1 - t;
  return {u * a.x + t * b.x, u * a.y + t * b.y, u * a.z + t * b.z};
}

}  // namespace

void MyTools::DelayerToInvoke(engine::Component& self, std::function<void()> action, float delaySeconds) {
  self.StartRoutine(DelayToInvokeDo(std::move(action), delaySeconds));
}

// The parameters are by value so that they live in the routine while it waits.
engine::Routine MyTools::DelayToInvokeDo(std::function<void()> action, float delaySeconds) {
  co_await engine::WaitForSeconds(delaySeconds);
  if (action) action();
}

void MyTools::TestDebug(std::string_view mess) { engine::Log::Debug(mess); }

// With x values 0, 10, 0 and t = 0.5 the inner steps give 5 and 5, so the point is at 5.
engine::Vector3 MyTools::Bezier_2(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float t) {
  return Lerp(Lerp(p0, p1, t), Lerp(p1, p2, t), t);
}

engine::Vector3 MyTools::Bezier_3(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                  engine::Vector3 p3, float t) {
  const engine::Vector3 a = Lerp(p0, p1, t), b = Lerp(p1, p2, t), c = Lerp(p2, p3, t);
  return Lerp(Lerp(a, b, t), Lerp(b, c, t), t);
}

float MyTools::Bezier3Length(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                             int n) {
  float sum = 0;
  engine::Vector3 previous = p0;
  // For n = 4 this visits t = 0.25, 0.5 and 0.75. Control points at 0, 4, 8 and 12 on a line give
  // 3 + 3 + 3 = 9.
  for (int i = 1; i < n; ++i) {
    const engine::Vector3 point = Bezier_3(p0, p1, p2, p3, static_cast<float>(i) / static_cast<float>(n));
    sum += glm::distance(previous, point);
    previous = point;
  }
  return sum;
}

}  // namespace game
