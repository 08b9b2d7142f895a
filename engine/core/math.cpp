#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float Wrap360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // fmod can return 360 - epsilon which rounds to 360 in float.
  return r >= 360.0f ? 0.0f : r;
}
}  // namespace

Quat EulerToQuat(Vec3 degrees) {
  const Vec3 r = glm::radians(degrees);
  const Quat qx = glm::angleAxis(r.x, kRight);
  const Quat qy = glm::angleAxis(r.y, kUp);
  const Quat qz = glm::angleAxis(r.z, kForward);
  return qy * qx * qz;
}

Vec3 QuatToEuler(Quat q) {
  // For R = Ry * Rx * Rz: R(1,2) = -sin x, R(0,2) = sin y cos x, R(2,2) = cos y cos x,
  // R(1,0) = cos x sin z, R(1,1) = cos x cos z. GLM indexes [column][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y = 0.0f;
  float z = 0.0f;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: only y + z (or y - z) is defined; put it all in y.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  const float len = glm::length(forward);
  if (len < 1e-6f) return QuatIdentity();
  const Vec3 f = forward / len;
  Vec3 right = glm::cross(up, f);
  if (glm::length(right) < 1e-6f) {
    // Looking straight along `up`: any right axis perpendicular to f will do.
    right = glm::cross(std::abs(f.z) < 0.9f ? kForward : kRight, f);
  }
  right = glm::normalize(right);
  const Vec3 realUp = glm::cross(f, right);
  const glm::mat3 basis(right, realUp, f);  // columns: where +X, +Y, +Z go
  return glm::normalize(glm::quat_cast(basis));
}

float Lerp(float a, float b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return a + (b - a) * t;
}

Vec3 Lerp(Vec3 a, Vec3 b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return a + (b - a) * t;
}

float Angle(Vec3 from, Vec3 to) {
  const float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denom < 1e-12f) return 0.0f;
  const float c = std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
  return glm::degrees(std::acos(c));
}

}  // namespace engine
