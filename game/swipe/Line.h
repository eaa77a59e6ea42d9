#pragma once
// A one-line alternative for drawing a swipe: a single multi-point line whose last point is the
// free end. Nothing in the game uses it; the swipe draws separate segments (DrawLine).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"

namespace game {

class Line : public engine::Component {
 public:
  // Puts the object at the start point, with two points there.
  void CreateLine(engine::Vector3 pos);
  // Without a line: CreateLine. Otherwise the free point goes to pos and a new free point follows.
  void ChangeLine(engine::Vector3 pos);
  // Moves the free point.
  void UpdateLine(engine::Vector3 pos);
  void RemoveLinePoint();
  // Empties the line.
  void DestroyLine();

  // A copy of points with addNum / 2 points just before and after each interior point, at 1/100
  // steps of the distance to its neighbours (addNum <= 1: the points as they are).
  static std::vector<engine::Vector3> AddLineRenderPos(const std::vector<engine::Vector3>& points,
                                                       int addNum);

  engine::LineRenderer* lineRenderer() const { return _lineRenderer.Get(); }

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::LineRenderer> _lineRenderer;
};

}  // namespace game
