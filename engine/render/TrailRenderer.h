#pragma once
// A trail behind a moving object: it records the object's world position as it moves (at least
// minVertexDistance apart) and draws a line through the points younger than `time` seconds of
// game time, from start width/colour at the object to end width/colour at the oldest point.
// Switching it on starts a fresh trail.
#include <deque>
#include <vector>

#include "engine/render/WorldRenderer.h"

namespace engine {

class TrailRenderer : public WorldRenderer {
 public:
  float time = 0.5f;
  float startWidth = 0.2f, endWidth = 0.0f;
  Color startColor = Color::White(), endColor{1, 1, 1, 0};
  float minVertexDistance = 0.05f;
  bool emitting = true;
  int numCapVertices = 0;

  void Clear() { points_.clear(); }
  int positionCount() const { return static_cast<int>(points_.size()); }

  void Render(RenderContext& ctx, const Camera& camera) override;

 protected:
  void OnEnable() override;
  void LateUpdate() override;
  bool HasContent() const override { return !points_.empty(); }

 private:
  struct Point {
    Vector2 position;
    float time;
  };
  void Sample();
  std::deque<Point> points_;  // oldest first
  std::vector<Vector2> scratchPoints_;
};

}  // namespace engine
