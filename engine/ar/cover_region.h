#pragma once
// Engine-internal, includes OpenCV: where a picture mapped into a frame by a homography
// lands, for working on that part of the frame only.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include <opencv2/core.hpp>

namespace engine::ar {

// The pixels a `picture`-sized picture covers once mapped by `h` into `mask` (255 on it, 0
// elsewhere): those whose centres fall inside the projected picture, as a nearest-pixel
// warp of an all-255 picture marks them, without warping. False, and `mask` untouched,
// when a corner falls behind the camera, where the projected corners do not bound it.
inline bool CoverMask(const cv::Matx33d& h, cv::Size picture, cv::Mat& mask) {
  // A picture's pixel covers half a pixel around its centre.
  const double right = picture.width - 0.5, bottom = picture.height - 0.5;
  cv::Point2d quad[4];
  int n = 0;
  for (const cv::Vec3d& corner :
       {cv::Vec3d(-0.5, -0.5, 1), cv::Vec3d(right, -0.5, 1), cv::Vec3d(right, bottom, 1), cv::Vec3d(-0.5, bottom, 1)}) {
    const cv::Vec3d p = h * corner;
    if (!(p[2] > 1e-9)) return false;
    quad[n++] = {p[0] / p[2], p[1] / p[2]};
  }
  mask.setTo(0);
  // The quad is convex (a plane seen from in front): each row of centres crosses it once.
  for (int y = 0; y < mask.rows; ++y) {
    double from = std::numeric_limits<double>::max(), to = std::numeric_limits<double>::lowest();
    for (int i = 0; i < 4; ++i) {
      const cv::Point2d a = quad[i], b = quad[(i + 1) % 4];
      if ((a.y <= y) == (b.y <= y)) continue;
      const double x = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
      from = std::min(from, x);
      to = std::max(to, x);
    }
    if (!(from < to)) continue;
    const auto column = [&](double x) {
      return static_cast<int>(std::clamp(std::ceil(x), 0.0, static_cast<double>(mask.cols)));
    };
    const int x0 = column(from), x1 = column(to);
    if (x1 > x0) std::fill_n(mask.ptr<std::uint8_t>(y) + x0, x1 - x0, std::uint8_t{255});
  }
  return true;
}

// The part of a `frame`-sized picture that `h` maps a `picture`-sized one onto, widened by
// `margin` and its corner put on even pixels (so that half-size pyramid levels of the
// part line up with the frame's own). The whole frame when a corner falls behind the
// camera, where the projected corners do not bound the picture.
inline cv::Rect CoverBox(const cv::Matx33d& h, cv::Size picture, cv::Size frame, int margin) {
  const cv::Rect whole(cv::Point(0, 0), frame);
  double x0 = std::numeric_limits<double>::max(), y0 = x0, x1 = std::numeric_limits<double>::lowest(), y1 = x1;
  for (const cv::Vec3d& corner : {cv::Vec3d(-1, -1, 1), cv::Vec3d(picture.width + 1, -1, 1),
                                 cv::Vec3d(picture.width + 1, picture.height + 1, 1), cv::Vec3d(-1, picture.height + 1, 1)}) {
    const cv::Vec3d p = h * corner;
    if (!(p[2] > 1e-9)) return whole;
    x0 = std::min(x0, p[0] / p[2]);
    y0 = std::min(y0, p[1] / p[2]);
    x1 = std::max(x1, p[0] / p[2]);
    y1 = std::max(y1, p[1] / p[2]);
  }
  const auto clampTo = [](double v, int limit) { return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(limit))); };
  const int left = clampTo(std::floor(x0) - margin, frame.width) & ~1;
  const int top = clampTo(std::floor(y0) - margin, frame.height) & ~1;
  const int right = clampTo(std::ceil(x1) + margin, frame.width);
  const int bottom = clampTo(std::ceil(y1) + margin, frame.height);
  return cv::Rect(left, top, std::max(0, right - left), std::max(0, bottom - top)) & whole;
}

}  // namespace engine::ar
