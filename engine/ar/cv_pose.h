#pragma once
// Engine-internal, includes OpenCV: the one place where OpenCV's axes meet the engine's.
//
// OpenCV's target ("object") points are (x, y, 0) in world units, x to the picture's right,
// y down the picture, centred; the camera's axes are x right, y down, z forward, and a
// pose (R, t) maps object points to camera points: Xc = R * Xo + t. The engine's target
// lies in the XZ plane facing +Y with the picture's top at +Z, and its cameras look along
// +Z with +Y up (left-handed). So object (x, y, z) is engine (x, -z, -y), and a direction
// in the engine camera's axes (x, y, z) is (x, -y, z) in OpenCV's.

#include <opencv2/core.hpp>

#include "engine/ar/camera_frame.h"

namespace engine::ar {

// Object axes to engine axes; its own inverse.
inline cv::Matx33d ObjectToEngine() { return {1, 0, 0, 0, 0, -1, 0, -1, 0}; }
// Engine camera axes to OpenCV camera axes; its own inverse.
inline cv::Matx33d EngineCameraToCv() { return {1, 0, 0, 0, -1, 0, 0, 0, 1}; }

inline cv::Matx33d ToCv(const glm::dmat3& m) {
  cv::Matx33d out;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) out(r, c) = m[c][r];
  }
  return out;
}

inline glm::dmat3 ToGlm(const cv::Matx33d& m) {
  glm::dmat3 out;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) out[c][r] = m(r, c);
  }
  return out;
}

// The camera's pose in the engine's axes from OpenCV's rotation matrix and translation.
inline TargetPose PoseFromCv(const cv::Matx33d& r, const cv::Vec3d& t) {
  const cv::Vec3d objectPosition = -(r.t() * t);
  const cv::Vec3d position = ObjectToEngine() * objectPosition;
  const cv::Matx33d rotation = ObjectToEngine() * r.t() * EngineCameraToCv();
  TargetPose pose;
  pose.position =
      Vec3(static_cast<float>(position[0]), static_cast<float>(position[1]), static_cast<float>(position[2]));
  pose.rotation = Quat(glm::quat_cast(ToGlm(rotation)));
  return pose;
}

// OpenCV's rotation matrix and translation of a camera at `pose`.
inline void PoseToCv(const TargetPose& pose, cv::Matx33d& r, cv::Vec3d& t) {
  const cv::Matx33d q = ToCv(glm::mat3_cast(glm::dquat(pose.rotation)));
  r = (ObjectToEngine() * q * EngineCameraToCv()).t();
  const cv::Vec3d position(pose.position.x, pose.position.y, pose.position.z);
  t = -(r * (ObjectToEngine() * position));
}

inline cv::Matx33d CameraMatrix(const CameraIntrinsics& k) { return {k.fx, 0, k.cx, 0, k.fy, k.cy, 0, 0, 1}; }

}  // namespace engine::ar
