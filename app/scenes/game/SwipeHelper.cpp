/*
 * Turns a word into screen points over the wheel's letters and checks that a swipe through such
 * points would be accepted. SwipePath looks the letters up by name, while WheelTakesInput casts
 * into the physics scene, so a path can exist before the wheel is ready for it.
 */
#include "app/scenes/game/SwipeHelper.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics2d/LayerMask.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "game/swipe/DrawLine.h"
#include "game/wheel/SmallCircle.h"
#include "game/wheel/SplitLetters.h"

namespace app {

std::vector<engine::Vector2> SwipePath(const std::string& word) {
  std::vector<engine::Vector2> path;
  engine::Camera* camera = engine::Camera::main();
  if (!camera || word.empty()) return path;
  std::vector<game::SmallCircle*> free = engine::Object::FindObjectsOfType<game::SmallCircle>();
  for (const std::string& letter : game::SplitLetters(word)) {
    auto it = std::find_if(free.begin(), free.end(), [&](game::SmallCircle* circle) {
      return circle->text() && circle->text()->gameObject().name() == letter;
    });
    // One missing letter drops the points found so far, so callers get a whole path or none.
    if (it == free.end()) return {};
    const engine::Vector3 screen = camera->WorldToScreenPoint((*it)->transform().position());
    path.emplace_back(screen.x, screen.y);
    // A word with a double letter, such as ALL, needs a second circle named L.
    free.erase(it);
  }
  return path;
}

// An empty path passes once the input is ready, as there is no point to fail. Check SwipePath's
// result for being empty first.
bool WheelTakesInput(const std::vector<engine::Vector2>& path) {
  game::DrawLine* input = game::DrawLine::Instance.Get();
  engine::Camera* camera = engine::Camera::main();
  if (!input || !camera || !input->gameObject().activeInHierarchy() || !input->_canTouch) return false;
  for (const engine::Vector2& point : path) {
    // The same cast the swipe makes.
    const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(point.x, point.y, 0));
    const engine::RaycastHit2D hit =
        engine::Physics2D::Raycast({ray.origin.x, ray.origin.y}, {ray.direction.x, ray.direction.y},
                                   game::DrawLine::kRayLength, engine::LayerMask::GetMask("SmallCircle"));
    if (!hit || !hit.collider->GetComponent<game::SmallCircle>()) return false;
  }
  return true;
}

}  // namespace app
