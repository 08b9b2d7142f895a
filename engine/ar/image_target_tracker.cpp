// ImageTargetTracker: ORB detection, RANSAC homography, planar PnP and optical-flow
// following over OpenCV (details in the header).

#include "engine/ar/image_target_tracker.h"

// Index of this file:
// [SECTION] Helpers: grey frames, spreading features, describing the target
// [SECTION] RateTarget
// [SECTION] The tracker's state: solving, refining, detecting, following
// [SECTION] ImageTargetTracker

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <vector>

#include <opencv2/calib3d.hpp>
#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

#include "engine/ar/cover_region.h"
#include "engine/ar/cv_pose.h"

namespace engine {

namespace {

// [SECTION] Helpers: grey frames, spreading features, describing the target

// The grid the target's features are spread over: no cell keeps more than its share, so
// a busy corner of the picture cannot take every feature.
constexpr int kGridColumns = 12;
constexpr int kGridRows = 8;
// Forward-backward optical flow: a followed point that does not come back within this
// many pixels slid along an edge or onto something in front of the target.
constexpr float kFlowRoundTripPixels = 1.0f;
// The followed points' optical flow: its window and pyramid levels above the picture.
const cv::Size kFlowWindow(21, 21);
constexpr int kFlowLevels = 3;

// The frame in grey, into `gray` (whose buffer is reused when it has the frame's size).
void GrayOf(const CameraFrame& frame, cv::Mat& gray) {
  const int type = frame.format == PixelFormat::Gray8   ? CV_8UC1
                   : frame.format == PixelFormat::Rgba8 ? CV_8UC4
                                                        : CV_8UC3;
  // OpenCV reads, never writes, the borrowed pixels here.
  const cv::Mat view(frame.height, frame.width, type, const_cast<std::uint8_t*>(frame.pixels), frame.stride);
  switch (frame.format) {
    case PixelFormat::Gray8:
      // A copy: the borrowed pixels are gone by the next frame, which follows from these.
      view.copyTo(gray);
      break;
    case PixelFormat::Rgb8:
      cv::cvtColor(view, gray, cv::COLOR_RGB2GRAY);
      break;
    case PixelFormat::Bgr8:
      cv::cvtColor(view, gray, cv::COLOR_BGR2GRAY);
      break;
    case PixelFormat::Rgba8:
      cv::cvtColor(view, gray, cv::COLOR_RGBA2GRAY);
      break;
  }
}

// Keeps at most `wanted` keypoints, the strongest of each grid cell first, then the
// strongest of the rest.
std::vector<cv::KeyPoint> Spread(std::vector<cv::KeyPoint> points, cv::Size size, int wanted) {
  if (static_cast<int>(points.size()) <= wanted) return points;
  std::sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.response > b.response; });
  const int perCell = std::max(1, wanted / (kGridColumns * kGridRows));
  std::vector<int> inCell(kGridColumns * kGridRows, 0);
  std::vector<cv::KeyPoint> kept, rest;
  for (const cv::KeyPoint& p : points) {
    const int cx =
        std::clamp(static_cast<int>(p.pt.x * kGridColumns / static_cast<float>(size.width)), 0, kGridColumns - 1);
    const int cy = std::clamp(static_cast<int>(p.pt.y * kGridRows / static_cast<float>(size.height)), 0, kGridRows - 1);
    int& n = inCell[static_cast<std::size_t>(cy * kGridColumns + cx)];
    if (n < perCell) {
      ++n;
      kept.push_back(p);
    } else {
      rest.push_back(p);
    }
  }
  for (std::size_t i = 0; i < rest.size() && static_cast<int>(kept.size()) < wanted; ++i) kept.push_back(rest[i]);
  return kept;
}

// Whether four projected corners make a convex quadrilateral of some size: a homography
// that folds the target over itself, or shrinks it to a speck, is a wrong one.
bool PlausibleQuad(const std::vector<cv::Point2f>& q) {
  double sign = 0.0;
  for (int i = 0; i < 4; ++i) {
    const cv::Point2f a = q[static_cast<std::size_t>(i)], b = q[static_cast<std::size_t>((i + 1) % 4)],
                      c = q[static_cast<std::size_t>((i + 2) % 4)];
    const double cross = static_cast<double>((b - a).cross(c - b));
    if (std::abs(cross) < 1e-6) return false;
    if (sign == 0.0) sign = cross;
    if ((cross > 0) != (sign > 0)) return false;
  }
  return std::abs(cv::contourArea(q)) > 400.0;
}

// The target as the tracker describes it: grey, top-down (engine images run bottom-up),
// its longer side at most `targetPixels`.
cv::Mat TargetPicture(const Image& target, const ImageTargetTrackerOptions& options) {
  cv::Mat picture;
  if (target.Width() <= 0 || target.Height() <= 0) return picture;
  const cv::Mat rgb(target.Height(), target.Width(), CV_8UC3, const_cast<std::uint8_t*>(target.Data().data()),
                    target.RowBytes());
  cv::Mat gray;
  cv::cvtColor(rgb, gray, cv::COLOR_RGB2GRAY);
  cv::flip(gray, picture, 0);
  const double scale =
      static_cast<double>(options.targetPixels) / static_cast<double>(std::max(picture.cols, picture.rows));
  if (scale < 1.0) cv::resize(picture, picture, cv::Size(), scale, scale, cv::INTER_AREA);
  return picture;
}

// The target's features, spread over the grid, and their descriptors.
void Describe(const cv::Mat& picture, const ImageTargetTrackerOptions& options, std::vector<cv::KeyPoint>& points,
              cv::Mat& descriptors) {
  cv::Ptr<cv::ORB> orb = cv::ORB::create(options.targetFeatures * 4, 1.2f, 8);
  orb->detect(picture, points);
  points = Spread(std::move(points), picture.size(), options.targetFeatures);
  orb->compute(picture, points, descriptors);
}

}  // namespace

// [SECTION] RateTarget

TargetQuality RateTarget(const Image& target, const ImageTargetTrackerOptions& options) {
  TargetQuality q;
  const cv::Mat picture = TargetPicture(target, options);
  if (picture.empty()) return q;
  std::vector<cv::KeyPoint> points;
  cv::Mat descriptors;
  Describe(picture, options, points, descriptors);
  q.features = static_cast<int>(points.size());
  if (points.size() < 2) return q;

  cv::BFMatcher matcher(cv::NORM_HAMMING);
  std::vector<std::vector<cv::DMatch>> nearest;
  matcher.knnMatch(descriptors, descriptors, nearest, 2);  // the first is the feature itself
  std::vector<bool> cells(kGridColumns * kGridRows, false);
  for (std::size_t i = 0; i < nearest.size(); ++i) {
    if (nearest[i].size() < 2 || nearest[i][1].distance < TargetQuality::kDistinctBits) continue;
    ++q.distinct;
    const cv::Point2f p = points[i].pt;
    const int cx =
        std::clamp(static_cast<int>(p.x * kGridColumns / static_cast<float>(picture.cols)), 0, kGridColumns - 1);
    const int cy = std::clamp(static_cast<int>(p.y * kGridRows / static_cast<float>(picture.rows)), 0, kGridRows - 1);
    cells[static_cast<std::size_t>(cy * kGridColumns + cx)] = true;
  }
  q.spread = static_cast<float>(std::count(cells.begin(), cells.end(), true)) / static_cast<float>(cells.size());

  // Turned and shrunk copies on a grey field large enough to hold them whole.
  const double copies[][2] = {{30, 0.8}, {90, 0.6}, {180, 1.0}, {135, 0.45}};
  // Every corner the copy has, as a camera frame closer than usual would give them.
  cv::Ptr<cv::ORB> orb = cv::ORB::create(options.targetFeatures * 3, 1.2f, 8);
  double shares = 0.0;
  for (const auto& copy : copies) {
    const double side = std::hypot(picture.cols, picture.rows) * copy[1] + 16;
    const cv::Size size(static_cast<int>(side), static_cast<int>(side));
    cv::Mat m = cv::getRotationMatrix2D(cv::Point2f(picture.cols * 0.5f, picture.rows * 0.5f), copy[0], copy[1]);
    m.at<double>(0, 2) += side * 0.5 - picture.cols * 0.5;
    m.at<double>(1, 2) += side * 0.5 - picture.rows * 0.5;
    cv::Mat turned;
    cv::warpAffine(picture, turned, m, size, cv::INTER_AREA, cv::BORDER_CONSTANT, cv::Scalar(128));
    std::vector<cv::KeyPoint> seen;
    cv::Mat seenDescriptors;
    orb->detectAndCompute(turned, cv::noArray(), seen, seenDescriptors);
    if (seenDescriptors.empty()) continue;
    std::vector<std::vector<cv::DMatch>> pairs;
    matcher.knnMatch(seenDescriptors, descriptors, pairs, 2);
    std::vector<bool> foundAgain(points.size(), false);
    const cv::Matx23d a(m);
    for (const auto& pair : pairs) {
      if (pair.size() < 2 || pair[0].distance >= options.matchRatio * pair[1].distance) continue;
      const cv::Point2f p = points[static_cast<std::size_t>(pair[0].trainIdx)].pt;
      const cv::Point2d expected(a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2), a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2));
      const cv::Point2f got = seen[static_cast<std::size_t>(pair[0].queryIdx)].pt;
      if (std::hypot(got.x - expected.x, got.y - expected.y) <= 3.0) {
        foundAgain[static_cast<std::size_t>(pair[0].trainIdx)] = true;
      }
    }
    shares += static_cast<double>(std::count(foundAgain.begin(), foundAgain.end(), true)) /
              static_cast<double>(points.size());
  }
  q.selfMatch = static_cast<float>(shares / std::size(copies));
  return q;
}

// [SECTION] The tracker's state: solving, refining, detecting, following

struct ImageTargetTracker::Impl {
  ImageTargetTrackerOptions options;
  CameraIntrinsics intrinsics;
  Vec2 size{1.0f};
  cv::Ptr<cv::ORB> frameOrb;
  cv::BFMatcher matcher{cv::NORM_HAMMING};
  // The target: its descriptors, and each feature's place on it in world units.
  cv::Mat targetDescriptors;
  std::vector<cv::Point3f> targetObject;
  // The picture as described (grey, top-down), for refining a detection, and a picture of
  // its size all 255: warped like it, it marks the frame pixels the target covers.
  cv::Mat targetPicture;
  cv::Mat targetCover;

  // What is followed from the last frame: where each point was seen and where it is on
  // the target. Empty: the next frame detects.
  cv::Mat previous;
  // The optical flow's pyramids (each level followed by its derivatives) of the last frame
  // and of this one, each built once when first needed and then used by the following, the
  // refinement and the next frame's following. Their buffers are kept from frame to frame,
  // as is the grey picture of the frame before last.
  std::vector<cv::Mat> previousPyramid, pyramid;
  bool previousPyramidBuilt = false, pyramidBuilt = false;
  cv::Mat spareGray;
  std::vector<cv::Point2f> followed;
  std::vector<cv::Point3f> followedObject;
  std::size_t followedAtDetection = 0;
  bool detectNext = true;

  // Found and lost as reported.
  bool found = false;
  int seenInRow = 0;
  double lastSeen = 0.0;
  TargetPose pose;

  // A pose from matched object and frame points; nullopt when they do not agree on one.
  // `inliers` gets the indices that agree.
  std::optional<TargetPose> Solve(const std::vector<cv::Point3f>& object, const std::vector<cv::Point2f>& image,
                                  int minInliers, std::vector<int>& inliers) const {
    inliers.clear();
    if (static_cast<int>(object.size()) < std::max(minInliers, 4)) return std::nullopt;
    std::vector<cv::Point2f> plane(object.size());
    for (std::size_t i = 0; i < object.size(); ++i) plane[i] = {object[i].x, object[i].y};
    std::vector<unsigned char> mask;
    const cv::Mat h = cv::findHomography(plane, image, cv::RANSAC, options.ransacPixels, mask, 2000, 0.995);
    if (h.empty()) return std::nullopt;
    for (std::size_t i = 0; i < mask.size(); ++i) {
      if (mask[i]) inliers.push_back(static_cast<int>(i));
    }
    if (static_cast<int>(inliers.size()) < minInliers) return std::nullopt;
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    std::vector<cv::Point2f> corners = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}}, projected;
    cv::perspectiveTransform(corners, projected, h);
    if (!PlausibleQuad(projected)) return std::nullopt;

    std::vector<cv::Point3f> inObject;
    std::vector<cv::Point2f> inImage;
    inObject.reserve(inliers.size());
    inImage.reserve(inliers.size());
    for (int i : inliers) {
      inObject.push_back(object[static_cast<std::size_t>(i)]);
      inImage.push_back(image[static_cast<std::size_t>(i)]);
    }
    const cv::Mat k(ar::CameraMatrix(intrinsics));
    cv::Mat rvec, tvec;
    if (!cv::solvePnP(inObject, inImage, k, cv::noArray(), rvec, tvec, false, cv::SOLVEPNP_IPPE)) return std::nullopt;
    cv::solvePnPRefineLM(inObject, inImage, k, cv::noArray(), rvec, tvec);
    cv::Matx33d r;
    cv::Rodrigues(rvec, r);
    const cv::Vec3d t(tvec.at<double>(0), tvec.at<double>(1), tvec.at<double>(2));
    if (t[2] <= 0.0 || !std::isfinite(t[0]) || !std::isfinite(t[1])) return std::nullopt;
    return ar::PoseFromCv(r, t);
  }

  // Pixels kept around the projected target when a pose is refined: more than the
  // refinement's coarse window reaches (15 pixels at half size) plus its smoothing, so
  // the target picture is matched over the same pixels as over the whole frame.
  static constexpr int kRefineMargin = 40;

  // This frame's optical-flow pyramid, built on first use.
  const std::vector<cv::Mat>& PyramidOf(const cv::Mat& gray) {
    if (!pyramidBuilt) cv::buildOpticalFlowPyramid(gray, pyramid, kFlowWindow, kFlowLevels, true);
    pyramidBuilt = true;
    return pyramid;
  }

  // Detected features sit where the detector's pyramid level put them, a pixel or more
  // off at the coarse levels. The target picture warped by the detection's pose is
  // matched to the frame around each inlier with optical flow (after matching the
  // picture's brightness to the frame's), which puts every point within a fraction of a
  // pixel; the pose is then solved again from those. The picture is warped, and matched,
  // over the part of the frame around the target only (ar::CoverBox): outside it the
  // warped picture is black and the mask empty, so the part gives what the whole frame
  // would.
  std::optional<TargetPose> Refine(const cv::Mat& gray, const TargetPose& rough, std::vector<cv::Point3f>& object,
                                   std::vector<cv::Point2f>& image, int minInliers) {
    cv::Matx33d r;
    cv::Vec3d t;
    ar::PoseToCv(rough, r, t);
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    const cv::Matx33d planeToFrame = ar::CameraMatrix(intrinsics) * cv::Matx33d(r(0, 0), r(0, 1), t[0], r(1, 0),
                                                                                r(1, 1), t[1], r(2, 0), r(2, 1), t[2]);
    const cv::Matx33d pixelToPlane(size.x / targetPicture.cols, 0, -hx, 0, size.y / targetPicture.rows, -hy, 0, 0, 1);
    const cv::Matx33d h = planeToFrame * pixelToPlane;
    const cv::Rect box = ar::CoverBox(h, targetPicture.size(), gray.size(), kRefineMargin);
    if (box.empty()) return std::nullopt;
    const cv::Mat toBox(cv::Matx33d(1, 0, -box.x, 0, 1, -box.y, 0, 0, 1) * h);
    cv::Mat warped, mask;
    cv::warpPerspective(targetPicture, warped, toBox, box.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT);
    mask.create(box.size(), CV_8UC1);
    if (!ar::CoverMask(cv::Matx33d(toBox), targetCover.size(), mask)) {
      cv::warpPerspective(targetCover, mask, toBox, box.size(), cv::INTER_NEAREST, cv::BORDER_CONSTANT);
    }
    cv::erode(mask, mask, cv::Mat(), cv::Point(-1, -1), 2);
    // Brightness and contrast of the frame over the target.
    cv::Scalar frameMean, frameDev, warpedMean, warpedDev;
    cv::meanStdDev(gray(box), frameMean, frameDev, mask);
    cv::meanStdDev(warped, warpedMean, warpedDev, mask);
    if (warpedDev[0] < 1.0) return std::nullopt;
    const double gain = frameDev[0] / warpedDev[0];
    warped.convertTo(warped, -1, gain, frameMean[0] - gain * warpedMean[0]);

    std::vector<cv::Point2f> predicted, plane(object.size());
    for (std::size_t i = 0; i < object.size(); ++i) plane[i] = {object[i].x, object[i].y};
    cv::perspectiveTransform(plane, predicted, cv::Mat(planeToFrame));
    // The frame's own pyramid cut to the part: past the part's edges the flow reads the
    // frame's real neighbours, as it would over the whole frame.
    const std::vector<cv::Mat>& levels = PyramidOf(gray);
    std::vector<cv::Mat> framePart{levels[0](box)};
    if (levels.size() > 2) {
      framePart.push_back(levels[2](cv::Rect(box.x / 2, box.y / 2, (box.width + 1) / 2, (box.height + 1) / 2)));
    }
    const cv::Point2f corner(static_cast<float>(box.x), static_cast<float>(box.y));
    std::vector<cv::Point2f> inPart(predicted.size());
    for (std::size_t i = 0; i < predicted.size(); ++i) inPart[i] = predicted[i] - corner;
    std::vector<cv::Point2f> refined = inPart;
    std::vector<unsigned char> status;
    std::vector<float> error;
    cv::calcOpticalFlowPyrLK(warped, framePart, inPart, refined, status, error, cv::Size(15, 15), 1,
                             cv::TermCriteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 20, 0.01),
                             cv::OPTFLOW_USE_INITIAL_FLOW);
    std::vector<cv::Point3f> keptObject;
    std::vector<cv::Point2f> keptImage;
    for (std::size_t i = 0; i < predicted.size(); ++i) {
      const cv::Point p(cvRound(predicted[i].x), cvRound(predicted[i].y));
      if (!status[i] || p.x < 8 || p.y < 8 || p.x >= gray.cols - 8 || p.y >= gray.rows - 8) continue;
      // The whole window on the target (a window past the part's edges is off it), and the
      // point moved by less than a coarse level's step.
      const cv::Point q = p - box.tl();
      if (q.x < 7 || q.y < 7 || q.x + 7 >= box.width || q.y + 7 >= box.height) continue;
      if (mask.at<std::uint8_t>(q.y - 7, q.x - 7) == 0 || mask.at<std::uint8_t>(q.y + 7, q.x + 7) == 0 ||
          mask.at<std::uint8_t>(q.y - 7, q.x + 7) == 0 || mask.at<std::uint8_t>(q.y + 7, q.x - 7) == 0) {
        continue;
      }
      if (cv::norm(refined[i] - inPart[i]) > 4.0) continue;
      keptObject.push_back(object[i]);
      keptImage.push_back(refined[i] + corner);
    }
    std::vector<int> inliers;
    std::optional<TargetPose> result = Solve(keptObject, keptImage, minInliers, inliers);
    if (!result) return std::nullopt;
    object.clear();
    image.clear();
    for (int i : inliers) {
      object.push_back(keptObject[static_cast<std::size_t>(i)]);
      image.push_back(keptImage[static_cast<std::size_t>(i)]);
    }
    return result;
  }

  std::optional<TargetPose> Detect(const cv::Mat& gray, int& inlierCount) {
    std::vector<cv::KeyPoint> points;
    cv::Mat descriptors;
    frameOrb->detectAndCompute(gray, cv::noArray(), points, descriptors);
    followed.clear();
    followedObject.clear();
    if (descriptors.empty() || targetDescriptors.empty()) return std::nullopt;
    std::vector<std::vector<cv::DMatch>> pairs;
    matcher.knnMatch(descriptors, targetDescriptors, pairs, 2);
    std::vector<cv::Point3f> object;
    std::vector<cv::Point2f> image;
    // One frame point per target feature: the closest claim wins.
    std::vector<int> claimedBy(targetObject.size(), -1);
    std::vector<float> claimDistance(targetObject.size(), 0.0f);
    for (const auto& m : pairs) {
      if (m.size() < 2 || m[0].distance >= options.matchRatio * m[1].distance) continue;
      const auto t = static_cast<std::size_t>(m[0].trainIdx);
      if (claimedBy[t] >= 0 && claimDistance[t] <= m[0].distance) continue;
      claimedBy[t] = m[0].queryIdx;
      claimDistance[t] = m[0].distance;
    }
    for (std::size_t t = 0; t < claimedBy.size(); ++t) {
      if (claimedBy[t] < 0) continue;
      object.push_back(targetObject[t]);
      image.push_back(points[static_cast<std::size_t>(claimedBy[t])].pt);
    }
    std::vector<int> inliers;
    std::optional<TargetPose> result = Solve(object, image, options.minDetectionInliers, inliers);
    inlierCount = static_cast<int>(inliers.size());
    if (!result) return std::nullopt;
    std::vector<cv::Point3f> inObject;
    std::vector<cv::Point2f> inImage;
    for (int i : inliers) {
      inImage.push_back(image[static_cast<std::size_t>(i)]);
      inObject.push_back(object[static_cast<std::size_t>(i)]);
    }
    if (std::optional<TargetPose> refined = Refine(gray, *result, inObject, inImage, options.minDetectionInliers)) {
      result = refined;
      inlierCount = static_cast<int>(inObject.size());
    }
    followed = std::move(inImage);
    followedObject = std::move(inObject);
    followedAtDetection = followed.size();
    return result;
  }

  std::optional<TargetPose> Follow(const cv::Mat& gray, int& inlierCount) {
    std::vector<cv::Point2f> next, back;
    std::vector<unsigned char> status, backStatus;
    std::vector<float> error;
    if (!previousPyramidBuilt) {
      cv::buildOpticalFlowPyramid(previous, previousPyramid, kFlowWindow, kFlowLevels, true);
      previousPyramidBuilt = true;
    }
    const std::vector<cv::Mat>& now = PyramidOf(gray);
    cv::calcOpticalFlowPyrLK(previousPyramid, now, followed, next, status, error, kFlowWindow, kFlowLevels);
    cv::calcOpticalFlowPyrLK(now, previousPyramid, next, back, backStatus, error, kFlowWindow, kFlowLevels);
    std::vector<cv::Point2f> image;
    std::vector<cv::Point3f> object;
    for (std::size_t i = 0; i < followed.size(); ++i) {
      if (!status[i] || !backStatus[i] || cv::norm(back[i] - followed[i]) > kFlowRoundTripPixels) continue;
      image.push_back(next[i]);
      object.push_back(followedObject[i]);
    }
    std::vector<int> inliers;
    std::optional<TargetPose> result = Solve(object, image, options.minTrackedPoints, inliers);
    inlierCount = static_cast<int>(inliers.size());
    followed.clear();
    followedObject.clear();
    if (!result) return std::nullopt;
    for (int i : inliers) {
      followed.push_back(image[static_cast<std::size_t>(i)]);
      followedObject.push_back(object[static_cast<std::size_t>(i)]);
    }
    // Followed points creep a little every frame; pulling them back onto the picture keeps
    // the pose from drifting.
    std::vector<cv::Point3f> refinedObject = followedObject;
    std::vector<cv::Point2f> refinedImage = followed;
    if (std::optional<TargetPose> refined =
            Refine(gray, *result, refinedObject, refinedImage, options.minTrackedPoints)) {
      result = refined;
      followed = std::move(refinedImage);
      followedObject = std::move(refinedObject);
      inlierCount = static_cast<int>(followed.size());
    }
    if (static_cast<float>(followed.size()) < options.redetectShare * static_cast<float>(followedAtDetection)) {
      detectNext = true;
    }
    return result;
  }
};

// [SECTION] ImageTargetTracker

ImageTargetTracker::ImageTargetTracker(const Image& target, Vec2 size, CameraIntrinsics intrinsics,
                                       ImageTargetTrackerOptions options)
    : impl_(std::make_unique<Impl>()) {
  Impl& s = *impl_;
  s.options = options;
  s.intrinsics = intrinsics;
  s.size = size;
  s.frameOrb = cv::ORB::create(options.frameFeatures, 1.2f, 8);

  const cv::Mat picture = TargetPicture(target, options);
  if (picture.empty()) return;
  s.targetPicture = picture;
  s.targetCover = cv::Mat(picture.size(), CV_8UC1, cv::Scalar(255));
  std::vector<cv::KeyPoint> points;
  Describe(picture, options, points, s.targetDescriptors);
  s.targetObject.reserve(points.size());
  for (const cv::KeyPoint& p : points) {
    s.targetObject.emplace_back((p.pt.x / static_cast<float>(picture.cols) - 0.5f) * size.x,
                                (p.pt.y / static_cast<float>(picture.rows) - 0.5f) * size.y, 0.0f);
  }
}

ImageTargetTracker::~ImageTargetTracker() = default;
ImageTargetTracker::ImageTargetTracker(ImageTargetTracker&&) noexcept = default;
ImageTargetTracker& ImageTargetTracker::operator=(ImageTargetTracker&&) noexcept = default;

int ImageTargetTracker::targetFeatureCount() const { return static_cast<int>(impl_->targetObject.size()); }
const CameraIntrinsics& ImageTargetTracker::intrinsics() const { return impl_->intrinsics; }
const ImageTargetTrackerOptions& ImageTargetTracker::options() const { return impl_->options; }

void ImageTargetTracker::Reset() {
  Impl& s = *impl_;
  s.previous.release();
  s.previousPyramidBuilt = false;
  s.followed.clear();
  s.followedObject.clear();
  s.detectNext = true;
  s.found = false;
  s.seenInRow = 0;
}

TrackResult ImageTargetTracker::Process(const CameraFrame& frame, double seconds) {
  Impl& s = *impl_;
  TrackResult result;
  std::optional<TargetPose> pose;
  if (!frame.empty()) {
    // Into the buffer of the frame before last (the last one is still followed from).
    cv::Mat gray = std::move(s.spareGray);
    GrayOf(frame, gray);
    const bool canFollow = !s.detectNext && !s.followed.empty() && s.previous.size() == gray.size();
    if (canFollow) {
      result.work = TrackResult::Work::Tracking;
      pose = s.Follow(gray, result.inliers);
    }
    if (!pose) {
      result.work = TrackResult::Work::Detection;
      pose = s.Detect(gray, result.inliers);
    }
    // A good detection is followed from the next frame; a followed frame may have asked for
    // a detection itself (too few points left).
    if (result.work == TrackResult::Work::Detection) s.detectNext = !pose;
    s.spareGray = std::move(s.previous);
    s.previous = gray;
    s.previousPyramid.swap(s.pyramid);
    s.previousPyramidBuilt = s.pyramidBuilt;
    s.pyramidBuilt = false;
  }

  result.seen = pose.has_value();
  if (pose) {
    s.pose = *pose;
    s.lastSeen = seconds;
    ++s.seenInRow;
    if (!s.found && s.seenInRow >= s.options.foundFrames) {
      s.found = true;
      result.changed = true;
    }
  } else {
    s.seenInRow = 0;
    if (s.found && seconds - s.lastSeen > static_cast<double>(s.options.lostGraceSeconds)) {
      s.found = false;
      result.changed = true;
    }
  }
  result.found = s.found;
  result.pose = s.pose;
  return result;
}

}  // namespace engine
