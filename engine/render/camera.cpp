/*
 * Turns a camera's transform, field of view, clip planes and pixel size into view and projection
 * matrices, and converts between screen pixels and world space. The pixel size gives the aspect
 * ratio, which can widen the vertical angle; the projections and both pixel conversions use that
 * final angle, so they agree. Enabling, disabling and flagging cameras maintain one shared list,
 * from which the main camera is picked.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

namespace {

// Enabled cameras flagged isMain, in the order they were enabled; the last one is main.
std::vector<Camera*>& MainCandidates() {
  static std::vector<Camera*> cameras;
  return cameras;
}

void Unlist(Camera* camera) { std::erase(MainCandidates(), camera); }

}  // namespace

Camera* Camera::main() {
  // The latest listed wins, and earlier ones serve as fallbacks: enable A then B and B is main;
  // disable B and A is main again.
  auto& cameras = MainCandidates();
  return cameras.empty() ? nullptr : cameras.back();
}

void Camera::SetIsMain(bool isMain) {
  // Without this return, setting true twice would list the camera twice.
  if (isMain_ == isMain) return;
  isMain_ = isMain;
  // A disabled camera only remembers the flag; OnEnable lists it later.
  if (!isActiveAndEnabled()) return;
  if (isMain_) {
    MainCandidates().push_back(this);
  } else {
    Unlist(this);
  }
}

void Camera::OnEnable() {
  if (isMain_) MainCandidates().push_back(this);
}

// Erasing a camera that was not listed does nothing, so the flag needs no check.
void Camera::OnDisable() { Unlist(this); }

void Camera::SetFieldOfView(float degrees) {
  // Written as a negated range so that NaN, which fails every comparison, is caught too; it
  // becomes 60, while infinity clamps to 179.
  if (!(degrees >= 1.0f && degrees <= 179.0f)) {
    static bool warned = false;
    Log::WarnOnce(warned, "Camera::SetFieldOfView(" + std::to_string(degrees) + ") on '" + gameObject()->Path() +
                              "' clamped to 1..179 degrees");
    degrees = std::clamp(std::isnan(degrees) ? 60.0f : degrees, 1.0f, 179.0f);
  }
  fieldOfView_ = degrees;
}

void Camera::SetMinHorizontalFieldOfView(float degrees) {
  // Zero turns the minimum off.
  minHorizontalFieldOfView_ = std::isnan(degrees) ? 0.0f : std::clamp(degrees, 0.0f, 179.0f);
}

float Camera::verticalFieldOfView() const {
  if (minHorizontalFieldOfView_ <= 0.0f) return fieldOfView_;
  const float a = aspect();
  // A zero height makes the aspect infinite or NaN, so the plain angle is used.
  if (!(a > 0.0f) || !std::isfinite(a)) return fieldOfView_;
  // tan(h/2) = tan(v/2) * aspect, so the vertical angle that sees the minimum across:
  const float needed =
      glm::degrees(2.0f * std::atan(std::tan(glm::radians(minHorizontalFieldOfView_) * 0.5f) / a));
  // With a minimum of 90 and aspect 0.5, needed is about 126.9 and beats a field of view of 60; at
  // aspect 2 it is about 53.1 and 60 stands.
  return std::clamp(std::max(fieldOfView_, needed), 1.0f, 179.0f);
}

void Camera::SetClipPlanes(float nearDistance, float farDistance) {
  if (!(nearDistance > 0.0f && farDistance > nearDistance)) {
    static bool warned = false;
    Log::WarnOnce(warned, "Camera::SetClipPlanes(" + std::to_string(nearDistance) + ", " + std::to_string(farDistance) +
                              ") on '" + gameObject()->Path() + "' ignored: needs 0 < near < far");
    return;
  }
  near_ = nearDistance;
  far_ = farDistance;
}

void Camera::SetScreenSize(int width, int height) {
  // A single zero is refused because each dimension falls back separately, which would mix an
  // override with the real screen.
  if (width < 0 || height < 0 || (width == 0) != (height == 0)) {
    static bool warned = false;
    Log::WarnOnce(warned, "Camera::SetScreenSize(" + std::to_string(width) + ", " + std::to_string(height) +
                              ") ignored: give positive pixels, or (0, 0) to follow the screen");
    return;
  }
  screenWidth_ = width;
  screenHeight_ = height;
}

int Camera::screenWidth() const {
  if (screenWidth_ > 0) return screenWidth_;
  return scene().screen().width();
}

int Camera::screenHeight() const {
  if (screenHeight_ > 0) return screenHeight_;
  return scene().screen().height();
}

float Camera::aspect() const { return static_cast<float>(screenWidth()) / static_cast<float>(screenHeight()); }

float Camera::TanHalfFov() const { return std::tan(glm::radians(verticalFieldOfView()) * 0.5f); }

Mat4 Camera::ViewMatrix() const {
  const Transform* t = transform();
  return glm::mat4_cast(glm::inverse(t->rotation())) * glm::translate(Mat4(1.0f), -t->position());
}

Mat4 Camera::ProjectionMatrix() const {
  return glm::perspectiveLH_NO(glm::radians(verticalFieldOfView()), aspect(), near_, far_);
}

// Pair this only with GlProjectionMatrix: the Z flip here and the right-handed projection there
// cancel out, giving the same clip coordinates as ProjectionMatrix times ViewMatrix.
Mat4 Camera::GlViewMatrix() const {
  // Our +Z forward becomes OpenGL's -Z forward; X and Y keep their meaning.
  return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * ViewMatrix();
}

Mat4 Camera::GlProjectionMatrix() const {
  return glm::perspectiveRH_NO(glm::radians(verticalFieldOfView()), aspect(), near_, far_);
}

Mat4 Camera::GlViewProjection() const { return GlProjectionMatrix() * GlViewMatrix(); }

Ray Camera::ScreenPointToRay(Vec2 pixel) const {
  const float w = static_cast<float>(screenWidth());
  const float h = static_cast<float>(screenHeight());
  const float tanHalf = TanHalfFov();
  // The pixel's point on the plane one unit ahead, in camera space.
  const Vec3 ahead{(2.0f * pixel.x / w - 1.0f) * tanHalf * aspect(), (2.0f * pixel.y / h - 1.0f) * tanHalf, 1.0f};
  const Transform* t = transform();
  const Quat rotation = t->rotation();
  // Since ahead has z of 1, scaling it by near_ starts the ray on the near plane; normalizing it
  // first would fall short off-centre.
  return Ray{t->position() + rotation * (ahead * near_), glm::normalize(rotation * ahead)};
}

Vec3 Camera::WorldToScreenPoint(Vec3 worldPoint) const {
  const Transform* t = transform();
  const Vec3 p = glm::inverse(t->rotation()) * (worldPoint - t->position());
  // Points in the camera's own plane have no projection; keep the numbers finite.
  const float z = std::abs(p.z) < 1e-6f ? std::copysign(1e-6f, p.z) : p.z;
  const float tanHalf = TanHalfFov();
  const float ndcX = p.x / (z * tanHalf * aspect());
  const float ndcY = p.y / (z * tanHalf);
  // The returned z is the signed distance along the camera's forward axis. Behind the camera it is
  // negative and x and y come out mirrored, so check z before using them.
  return {(ndcX + 1.0f) * 0.5f * static_cast<float>(screenWidth()),
          (ndcY + 1.0f) * 0.5f * static_cast<float>(screenHeight()), p.z};
}

}  // namespace engine
