#pragma once
// A line through a list of points: width and colour run from the start values to the end
// values along its length. Points are world positions (useWorldSpace) or the object's local
// ones; widths are world units.
#include <vector>

#include "engine/render/WorldRenderer.h"

namespace engine {

class LineRenderer : public WorldRenderer {
 public:
  float startWidth = 0.1f, endWidth = 0.1f;
  Color startColor = Color::White(), endColor = Color::White();
  bool useWorldSpace = true;
  bool loop = false;
  int numCapVertices = 0;  // > 0: round ends

  int positionCount() const { return static_cast<int>(positions_.size()); }
  void SetPositionCount(int count);
  void SetPosition(int index, const Vector3& position);  // out of range: ignored
  Vector3 GetPosition(int index) const;                  // out of range: zero
  void SetPositions(const std::vector<Vector3>& positions) { positions_ = positions; }
  const std::vector<Vector3>& positions() const { return positions_; }
  void SetWidth(float start, float end) {
    startWidth = start;
    endWidth = end;
  }
  void SetColors(Color start, Color end) {
    startColor = start;
    endColor = end;
  }

  void Render(RenderContext& ctx, const Camera& camera) override;

 protected:
  bool HasContent() const override { return positions_.size() >= 2; }

 private:
  std::vector<Vector3> positions_;
  std::vector<Vector2> scratch_;
};

}  // namespace engine
