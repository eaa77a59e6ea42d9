#include "engine/core/Math.h"

#include <cmath>

namespace engine {
namespace {

float NormalizeDegrees(float d) {
  float r = std::fmod(d, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f - 1e-4f) r = 0;  // rounding just below a full turn reads as 0
  return r + 0.0f;                 // no negative zero
}

}  // namespace

// Applied z first, then x, then y: q = qy * qx * qz.
Quaternion EulerDegrees(const Vector3& euler) {
  Vector3 r = glm::radians(euler);
  Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
  Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
  Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
  return qy * qx * qz;
}

Vector3 ToEulerDegrees(const Quaternion& q) {
  // For R = Ry * Rx * Rz: R12 = -sin x, R02 = sin y cos x, R22 = cos y cos x,
  // R10 = cos x sin z, R11 = cos x cos z. glm matrices are indexed [column][row].
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto at = [&](int row, int col) { return m[col][row]; };
  float sx = glm::clamp(-at(1, 2), -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {
    // Gimbal lock: y and z turn about the same axis; put it all in y.
    y = std::atan2(-at(2, 0), at(0, 0));
    z = 0;
  }
  return {NormalizeDegrees(glm::degrees(x)), NormalizeDegrees(glm::degrees(y)),
          NormalizeDegrees(glm::degrees(z))};
}

}  // namespace engine
