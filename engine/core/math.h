#pragma once
// Vector maths for the whole engine and game: GLM with our axis conventions.
//
// Axes: Y up, +Z forward, +X right (left-handed). Euler angles are in degrees and are
// applied Z first, then X, then Y, so a positive yaw turns +Z towards +X and a positive
// pitch turns +Z downwards. GLM's quaternion maths is convention-free; only the Euler
// order and the LookAt basis encode the convention, here and nowhere else.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};

inline Quat QuatIdentity() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

// Rotation from Euler angles in degrees (Z, then X, then Y).
Quat EulerToQuat(Vec3 degrees);
// Euler angles in degrees, each in [0, 360), of a rotation; inverse of EulerToQuat.
Vec3 QuatToEuler(Quat q);
// Rotation whose +Z looks along `forward` with +Y as close to `up` as possible.
// A zero `forward` gives the identity; `forward` parallel to `up` picks another up.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
// Linear interpolation with t clamped to [0, 1].
float Lerp(float a, float b, float t);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
// Angle in degrees between two directions, in [0, 180].
float Angle(Vec3 from, Vec3 to);

}  // namespace engine
