#pragma once
// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty). Drawing calls take one to place
// local rectangles (rotation, scale, skew) in the current coordinates.
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static constexpr Affine2 Identity() { return {}; }
  static constexpr Affine2 Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static constexpr Affine2 Scaling(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  static Affine2 Rotation(float degrees) {
    const float r = glm::radians(degrees), cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }
  // The x/y part of a 3D transform (z dropped): a Transform's localToWorldMatrix in 2D.
  static Affine2 FromMatrix(const Matrix4& m) {
    return {m[0][0], m[0][1], m[1][0], m[1][1], m[3][0], m[3][1]};
  }
  // The map that sends the local rectangle `local` onto the parallelogram with these three
  // corners (lower-left, upper-left, lower-right), e.g. from RectTransform::GetWorldCorners.
  static Affine2 FromCorners(const Rect& local, Vector2 lowerLeft, Vector2 upperLeft, Vector2 lowerRight) {
    const float w = local.width != 0 ? local.width : 1, h = local.height != 0 ? local.height : 1;
    Affine2 m;
    m.a = (lowerRight.x - lowerLeft.x) / w;
    m.b = (lowerRight.y - lowerLeft.y) / w;
    m.c = (upperLeft.x - lowerLeft.x) / h;
    m.d = (upperLeft.y - lowerLeft.y) / h;
    m.tx = lowerLeft.x - m.a * local.x - m.c * local.y;
    m.ty = lowerLeft.y - m.b * local.x - m.d * local.y;
    return m;
  }

  constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  constexpr Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // (this * r)(p) == this(r(p))
  constexpr Affine2 operator*(const Affine2& r) const {
    return {a * r.a + c * r.b, b * r.a + d * r.b,        a * r.c + c * r.d,
            b * r.c + d * r.d, a * r.tx + c * r.ty + tx, b * r.tx + d * r.ty + ty};
  }
  Affine2 Inverse() const {
    const float det = a * d - b * c;
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  constexpr bool axisAligned() const { return b == 0 && c == 0; }
  // Mean length of the unit vectors: how much the map scales sizes.
  float scale() const { return 0.5f * (std::hypot(a, b) + std::hypot(c, d)); }
  friend constexpr bool operator==(const Affine2&, const Affine2&) = default;
};

}  // namespace engine
