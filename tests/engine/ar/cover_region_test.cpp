// Where a picture mapped by a homography lands in a frame: the filled outline marks the
// same pixels as warping an all-white picture with nearest-pixel sampling, and the part
// of the frame kept around it holds all of them.

#include <gtest/gtest.h>

#include <vector>

#include <opencv2/imgproc.hpp>

#include "engine/ar/cover_region.h"
#include "tests/support/case_name.h"

namespace {

const cv::Size kFrame(640, 480);
const cv::Size kPicture(800, 533);
constexpr int kMargin = 40;

struct CoverCase {
  const char* name;
  // Where the picture's corners (top-left, top-right, bottom-right, bottom-left) land.
  cv::Point2f corners[4];
};
void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.name; }

cv::Matx33d Mapping(const CoverCase& c) {
  const std::vector<cv::Point2f> from = {{0, 0}, {static_cast<float>(kPicture.width), 0},
                                         {static_cast<float>(kPicture.width), static_cast<float>(kPicture.height)},
                                         {0, static_cast<float>(kPicture.height)}};
  const std::vector<cv::Point2f> to(std::begin(c.corners), std::end(c.corners));
  return cv::Matx33d(cv::getPerspectiveTransform(from, to));
}

class CoverRegion : public ::testing::TestWithParam<CoverCase> {};

TEST_P(CoverRegion, MarksWhatANearestPixelWarpCoversInsideItsBox) {
  const cv::Matx33d h = Mapping(GetParam());
  cv::Mat warped;
  cv::warpPerspective(cv::Mat(kPicture, CV_8UC1, cv::Scalar(255)), warped, h, kFrame, cv::INTER_NEAREST,
                      cv::BORDER_CONSTANT);

  const cv::Rect box = engine::ar::CoverBox(h, kPicture, kFrame, kMargin);
  if (box.empty()) {
    EXPECT_EQ(cv::countNonZero(warped), 0) << "an empty box for a picture in view";
    return;
  }
  EXPECT_EQ(box.x % 2, 0);
  EXPECT_EQ(box.y % 2, 0);
  EXPECT_EQ(box & cv::Rect(cv::Point(0, 0), kFrame), box);
  cv::Mat outside = warped.clone();
  outside(box).setTo(0);
  EXPECT_EQ(cv::countNonZero(outside), 0) << "covered pixels outside the box";

  // Every edge of the box not on the frame's edge is at least the margin from the cover.
  cv::Mat inside = warped(box);
  const cv::Rect covered = cv::boundingRect(inside);
  if (box.x > 0) {
    EXPECT_GE(covered.x, kMargin);
  }
  if (box.y > 0) {
    EXPECT_GE(covered.y, kMargin);
  }
  if (box.br().x < kFrame.width) {
    EXPECT_GE(box.width - covered.br().x, kMargin);
  }
  if (box.br().y < kFrame.height) {
    EXPECT_GE(box.height - covered.br().y, kMargin);
  }

  const cv::Matx33d toBox = cv::Matx33d(1, 0, -box.x, 0, 1, -box.y, 0, 0, 1) * h;
  cv::Mat mask(box.size(), CV_8UC1, cv::Scalar(7));
  ASSERT_TRUE(engine::ar::CoverMask(toBox, kPicture, mask));
  cv::Mat differ;
  cv::compare(mask, inside, differ, cv::CMP_NE);
  EXPECT_EQ(cv::countNonZero(differ), 0) << "of " << cv::countNonZero(inside) << " covered pixels";
}

INSTANTIATE_TEST_SUITE_P(
    Views, CoverRegion,
    ::testing::Values(CoverCase{"Square", {{200, 150}, {440, 150}, {440, 310}, {200, 310}}},
                      CoverCase{"Perspective", {{250.3f, 120.7f}, {390.1f, 118.2f}, {470.6f, 330.4f}, {160.2f, 335.9f}}},
                      CoverCase{"TurnedUpsideDown", {{430.5f, 300.25f}, {210.75f, 290.5f}, {220.1f, 140.9f}, {440.2f, 150.3f}}},
                      CoverCase{"Mirrored", {{440, 150}, {200, 150}, {200, 310}, {440, 310}}},
                      CoverCase{"PastTopLeft", {{-120.4f, -80.6f}, {300.2f, -60.1f}, {280.7f, 200.3f}, {-100.9f, 220.8f}}},
                      CoverCase{"PastBottomRight", {{400.3f, 300.6f}, {760.2f, 310.4f}, {740.8f, 560.1f}, {390.5f, 540.7f}}},
                      CoverCase{"LargerThanTheFrame", {{-50, -40}, {700, -30}, {690, 520}, {-60, 510}}},
                      CoverCase{"SmallAndFar", {{300.5f, 230.5f}, {331.2f, 231.1f}, {330.4f, 251.9f}, {299.8f, 250.6f}}},
                      CoverCase{"OutsideTheFrame", {{700, 500}, {800, 500}, {800, 560}, {700, 560}}}),
    testing_support::CaseName());

// A picture whose far edge reaches behind the camera has no bounded outline in the frame:
// the whole frame is the part, and the outline is not filled (the caller warps instead).
TEST(CoverRegion, APictureReachingBehindTheCameraKeepsTheWholeFrame) {
  // The picture's right side lies beyond the horizon: w turns negative there.
  const cv::Matx33d h(1, 0, 100, 0, 1, 100, -0.002, 0, 1);
  EXPECT_EQ(engine::ar::CoverBox(h, kPicture, kFrame, kMargin), cv::Rect(cv::Point(0, 0), kFrame));
  cv::Mat mask(kFrame, CV_8UC1, cv::Scalar(7));
  EXPECT_FALSE(engine::ar::CoverMask(h, kPicture, mask));
}

}  // namespace
