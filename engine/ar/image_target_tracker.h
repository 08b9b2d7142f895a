#pragma once
// ImageTargetTracker: finds a flat printed picture in camera frames and tells where the
// camera is relative to it. One picture in, one result out, on whatever thread calls it
// (one at a time); it keeps no window, camera or clock of its own, so any front end can
// feed it frames (a desktop capture thread, a browser page's video).
//
// How: the target's natural features (ORB corners and their binary descriptors, spread
// over the picture) are found once. A detection frame finds the frame's features, matches
// them to the target's (nearest neighbour with a ratio test), fits a homography with
// RANSAC and takes the camera's pose from the inliers and the intrinsics (a planar PnP).
// Between detections the inliers are followed with pyramidal optical flow (checked forward
// and backward), which is smooth and several times cheaper; a new detection runs when too
// few of them survive. Every pose is then refined against the target picture itself
// (warped by the pose, matched to the frame around each point), so points sit within a
// fraction of a pixel and followed ones do not drift.
//
// Found and lost: the target is found once `foundFrames` frames in a row give a pose, and
// lost after `lostGraceSeconds` without one, so a hand passing over the picture does not
// flicker the game. While found but unseen the last pose is kept.

#include <cstdint>
#include <memory>

#include "engine/ar/camera_frame.h"
#include "engine/platform/image.h"

namespace engine {

struct ImageTargetTrackerOptions {
  // Features kept of the target picture, spread over it in a grid.
  int targetFeatures = 1500;
  // The longer side, in pixels, at which the target picture is described (its smaller
  // scales come from the detector's own pyramid).
  int targetPixels = 800;
  // Features looked for in a detection frame.
  int frameFeatures = 1000;
  // Nearest-neighbour ratio test of a match (Lowe's): lower is stricter.
  float matchRatio = 0.8f;
  // RANSAC's inlier distance in frame pixels.
  float ransacPixels = 4.0f;
  // Inliers a detection needs to count.
  int minDetectionInliers = 15;
  // Followed points the optical flow needs to keep to go on without a new detection; it
  // also detects again once fewer than `redetectShare` of the points it began with remain.
  int minTrackedPoints = 12;
  float redetectShare = 0.5f;
  // Frames in a row with a pose before the target is reported found.
  int foundFrames = 3;
  // Seconds without a pose before a found target is reported lost.
  float lostGraceSeconds = 0.5f;
};

// What one frame gave.
struct TrackResult {
  enum class Work { None, Detection, Tracking };
  // The target as the game is told it: found, lost, and whether this frame changed it.
  bool found = false;
  bool changed = false;
  // This frame's own measurement: whether it gave a pose, and how it was made.
  bool seen = false;
  Work work = Work::None;
  int inliers = 0;
  // The latest pose: this frame's when seen, else the last one (meaningless before any).
  TargetPose pose;
};

// How well a picture serves as a target, as the tracker's own detector sees it at the
// size it describes targets (ImageTargetTrackerOptions::targetPixels).
struct TargetQuality {
  // Features the tracker keeps of the picture (spread over a grid).
  int features = 0;
  // Of those, the ones unlike every other feature of the picture (the nearest other
  // descriptor differs in at least kDistinctBits of its 256 bits): a match to one of
  // these is not ambiguous.
  int distinct = 0;
  static constexpr int kDistinctBits = 64;
  // Share of the grid's cells (12 x 8 over the picture) holding a distinct feature.
  float spread = 0.0f;
  // Share of the features found again, at the right place, in copies of the picture
  // turned and shrunk (30 degrees at 80%, 90 at 60%, 180 at full size, 135 at 45%): the
  // mean over the copies.
  float selfMatch = 0.0f;
};
TargetQuality RateTarget(const Image& picture, const ImageTargetTrackerOptions& options = {});

class ImageTargetTracker {
 public:
  // `target`: the printed picture (as written, bottom-up rows); `size`: its width and
  // height in world units (the scene's card), which the pose's position is measured in.
  // `intrinsics`: the camera's, at the resolution of the frames it will be given.
  ImageTargetTracker(const Image& target, Vec2 size, CameraIntrinsics intrinsics,
                     ImageTargetTrackerOptions options = {});
  ~ImageTargetTracker();
  ImageTargetTracker(ImageTargetTracker&&) noexcept;
  ImageTargetTracker& operator=(ImageTargetTracker&&) noexcept;

  // One frame, taken at `seconds` (any clock that only goes forward, used for the grace).
  TrackResult Process(const CameraFrame& frame, double seconds);
  // Forgets what was followed and reports nothing found (the next frame detects afresh).
  void Reset();

  // The target's features as described (after spreading).
  int targetFeatureCount() const;
  const CameraIntrinsics& intrinsics() const;
  const ImageTargetTrackerOptions& options() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
