/*
 * Builds a straight stroke as a LineRenderer with two points in world coordinates; the caller
 * still has to give it its positions and colour.
 */
#include "app/prefabs/LineSegment.h"

#include "app/prefabs/WheelLetter.h"
#include "engine/render/LineRenderer.h"

namespace app {
namespace {

constexpr float kWidth = 0.2f;  // world units: 20 design pixels
constexpr int kRoundCaps = 8;

}  // namespace

engine::Object& BuildLineSegment(engine::Object* parent) {
  engine::Object& o = engine::Object::Create("Line", parent);
  auto& line = o.AddComponent<engine::LineRenderer>();
  line.SetWidth(kWidth, kWidth);
  line.numCapVertices = kRoundCaps;
  line.useWorldSpace = true;
  line.sortingOrder = wheel_order::kLine;
  // Both points exist from the start, so users only move them.
  line.SetPositionCount(2);
  return o;
}

}  // namespace app
