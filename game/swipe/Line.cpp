/*
 * Keeps a swipe as one line renderer whose last point is the free end. CreateLine lays down two
 * equal points, ChangeLine fixes the free one and appends another, and UpdateLine moves it. A
 * point count of 0 means no line, and the editing methods test for it before using count - 1 as an
 * index.
 */
#include "game/swipe/Line.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace game {

void Line::Awake() {
  _lineRenderer = GetComponent<engine::LineRenderer>();
  if (!_lineRenderer) _lineRenderer = &gameObject().AddComponent<engine::LineRenderer>();
}

void Line::CreateLine(engine::Vector3 pos) {
  transform().SetPosition(pos);
  if (!_lineRenderer) return;
  _lineRenderer->SetPositionCount(2);
  _lineRenderer->SetPosition(0, pos);
  _lineRenderer->SetPosition(1, pos);
}

void Line::ChangeLine(engine::Vector3 pos) {
  if (!_lineRenderer) return;
  const int count = _lineRenderer->positionCount();
  if (count == 0) {
    CreateLine(pos);
    return;
  }
  // From points A, A a call with B gives A, B and then A, B, B: the old free point is fixed and
  // its copy becomes the new one. The count has to grow before the new index is written.
  _lineRenderer->SetPosition(count - 1, pos);
  _lineRenderer->SetPositionCount(count + 1);
  _lineRenderer->SetPosition(count, pos);
}

void Line::UpdateLine(engine::Vector3 pos) {
  if (!_lineRenderer || _lineRenderer->positionCount() == 0) return;
  _lineRenderer->SetPosition(_lineRenderer->positionCount() - 1, pos);
}

void Line::RemoveLinePoint() {
  if (!_lineRenderer || _lineRenderer->positionCount() == 0) return;
  _lineRenderer->SetPositionCount(_lineRenderer->positionCount() - 1);
}

void Line::DestroyLine() {
  // The renderer stays, so the next ChangeLine starts a fresh line through CreateLine.
  if (_lineRenderer) _lineRenderer->SetPositionCount(0);
}

std::vector<engine::Vector3> Line::AddLineRenderPos(const std::vector<engine::Vector3>& points, int addNum) {
  std::vector<engine::Vector3> out;
  if (points.empty()) return out;
  out.push_back(points.front());
  const int half = addNum / 2;
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    const engine::Vector3 point = points[i];
    if (addNum > 1) {
      const engine::Vector3 toPrevious = points[i - 1] - point;
      // k runs downwards to keep the points in order along the line. With addNum 4 and neighbours
      // at x = 0 and 20, the point at 10 becomes 9.8, 9.9, 10, 10.1, 10.2.
      for (int k = half; k >= 1; --k) out.push_back(point + toPrevious * (static_cast<float>(k) / 100.0f));
    }
    out.push_back(point);
    if (addNum > 1) {
      const engine::Vector3 toNext = points[i + 1] - point;
      for (int k = 1; k <= std::max(1, half); ++k)
        out.push_back(point + toNext * (static_cast<float>(k) / 100.0f));
    }
  }
  // A single point is already in the result as the front, so it is not added twice.
  if (points.size() > 1) out.push_back(points.back());
  return out;
}

}  // namespace game
