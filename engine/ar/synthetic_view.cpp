// SyntheticCamera: the target warped into a cluttered table picture (details in the header).

#include "engine/ar/synthetic_view.h"

#include <algorithm>
#include <cmath>

#include <opencv2/imgproc.hpp>

#include "engine/ar/cv_pose.h"

namespace engine {

struct SyntheticCamera::Impl {
  CameraIntrinsics intrinsics;
  Vec2 size{1.0f};
  // The target, top-down BGR, at full size and halved again and again: a warp reads from
  // the level nearest above its size on screen, as a lens would blur it, instead of
  // sampling a huge picture sparsely.
  std::vector<cv::Mat> levels;
  cv::Mat table;
  cv::Mat frame;
  cv::RNG rng;
};

SyntheticCamera::SyntheticCamera(const Image& target, Vec2 size, CameraIntrinsics intrinsics, int width, int height,
                                 std::uint32_t seed)
    : impl_(std::make_unique<Impl>()) {
  Impl& s = *impl_;
  s.intrinsics = intrinsics;
  s.size = size;
  s.rng = cv::RNG(seed);
  const cv::Mat rgb(target.Height(), target.Width(), CV_8UC3, const_cast<std::uint8_t*>(target.Data().data()),
                    target.RowBytes());
  cv::Mat bgr;
  cv::cvtColor(rgb, bgr, cv::COLOR_RGB2BGR);
  cv::flip(bgr, bgr, 0);
  s.levels.push_back(bgr);
  while (s.levels.back().cols > 64 && s.levels.back().rows > 64) {
    cv::Mat half;
    cv::pyrDown(s.levels.back(), half);
    s.levels.push_back(half);
  }
  // A wooden table with things on it: grain, a few boxes, discs and lines of all tones, so
  // the tracker has features to reject.
  s.table = cv::Mat(height, width, CV_8UC3, cv::Scalar(70, 105, 150));
  for (int y = 0; y < height; y += 3) {
    const double shade = s.rng.uniform(-12.0, 12.0);
    cv::line(s.table, {0, y}, {width - 1, y + s.rng.uniform(-4, 5)}, cv::Scalar(70 + shade, 105 + shade, 150 + shade),
             2);
  }
  for (int i = 0; i < 25; ++i) {
    const cv::Scalar colour(s.rng.uniform(0, 256), s.rng.uniform(0, 256), s.rng.uniform(0, 256));
    const cv::Point a(s.rng.uniform(0, width), s.rng.uniform(0, height));
    const cv::Point b = a + cv::Point(s.rng.uniform(-80, 80), s.rng.uniform(-80, 80));
    switch (i % 3) {
      case 0:
        cv::rectangle(s.table, a, b, colour, cv::FILLED);
        break;
      case 1:
        cv::circle(s.table, a, s.rng.uniform(5, 40), colour, cv::FILLED);
        break;
      default:
        cv::line(s.table, a, b, colour, s.rng.uniform(1, 5));
        break;
    }
  }
  cv::GaussianBlur(s.table, s.table, cv::Size(), 1.2);
}

SyntheticCamera::~SyntheticCamera() = default;

int SyntheticCamera::width() const { return impl_->table.cols; }
int SyntheticCamera::height() const { return impl_->table.rows; }
const CameraIntrinsics& SyntheticCamera::intrinsics() const { return impl_->intrinsics; }

CameraFrame SyntheticCamera::Render(const TargetPose* pose, const SyntheticShot& shot) {
  Impl& s = *impl_;
  s.table.copyTo(s.frame);
  if (pose) {
    cv::Matx33d r;
    cv::Vec3d t;
    ar::PoseToCv(*pose, r, t);
    // Object plane (x, y, 1) to frame pixels.
    const cv::Matx33d planeToFrame =
        ar::CameraMatrix(s.intrinsics) *
        cv::Matx33d(r(0, 0), r(0, 1), t[0], r(1, 0), r(1, 1), t[1], r(2, 0), r(2, 1), t[2]);
    // The target's width on screen, roughly, picks the level to read from.
    const float hx = s.size.x * 0.5f, hy = s.size.y * 0.5f;
    std::vector<cv::Point2f> corners = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}}, seen;
    cv::perspectiveTransform(corners, seen, cv::Mat(planeToFrame));
    const double across = std::max(cv::norm(seen[1] - seen[0]), cv::norm(seen[2] - seen[3]));
    std::size_t level = 0;
    while (level + 1 < s.levels.size() && static_cast<double>(s.levels[level + 1].cols) >= across * 1.5) ++level;
    const cv::Mat& source = s.levels[level];
    // Source pixels to the object plane: pixel i of n lies at i / n across the target.
    const cv::Matx33d pixelToPlane(s.size.x / source.cols, 0, -hx, 0, s.size.y / source.rows, -hy, 0, 0, 1);
    cv::warpPerspective(source, s.frame, cv::Mat(planeToFrame * pixelToPlane), s.frame.size(), cv::INTER_LINEAR,
                        cv::BORDER_TRANSPARENT);
  }
  if (shot.occluderHalfSize.x > 0.0f && shot.occluderHalfSize.y > 0.0f) {
    const cv::Point centre(static_cast<int>(shot.occluderCentre.x * static_cast<float>(s.frame.cols)),
                           static_cast<int>(shot.occluderCentre.y * static_cast<float>(s.frame.rows)));
    const cv::Size axes(static_cast<int>(shot.occluderHalfSize.x * static_cast<float>(s.frame.cols)),
                        static_cast<int>(shot.occluderHalfSize.y * static_cast<float>(s.frame.rows)));
    cv::ellipse(s.frame, centre, axes, 20.0, 0.0, 360.0, cv::Scalar(120, 150, 205), cv::FILLED, cv::LINE_AA);
  }
  if (shot.gain != 1.0f) s.frame.convertTo(s.frame, -1, static_cast<double>(shot.gain));
  if (shot.blurSigma > 0.0f) cv::GaussianBlur(s.frame, s.frame, cv::Size(), static_cast<double>(shot.blurSigma));
  if (shot.noiseSigma > 0.0f) {
    cv::Mat noise(s.frame.size(), CV_16SC3);
    s.rng.fill(noise, cv::RNG::NORMAL, 0.0, static_cast<double>(shot.noiseSigma));
    cv::Mat wide;
    s.frame.convertTo(wide, CV_16SC3);
    wide += noise;
    wide.convertTo(s.frame, CV_8UC3);
  }
  CameraFrame out;
  out.width = s.frame.cols;
  out.height = s.frame.rows;
  out.format = PixelFormat::Bgr8;
  out.pixels = s.frame.data;
  out.stride = s.frame.step;
  return out;
}

TargetPose LookAtPose(Vec3 position, Vec3 lookAt) { return {position, LookRotation(lookAt - position)}; }

}  // namespace engine
