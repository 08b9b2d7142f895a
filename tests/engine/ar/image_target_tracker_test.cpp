// The tracker against synthetic camera pictures made at known poses: the pose it measures,
// how often it finds the target, and the found/lost sequence it reports over time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/ar/image_target_tracker.h"
#include "engine/ar/synthetic_view.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "tests/engine/ar/ar_test_target.h"
#include "tests/support/case_name.h"

namespace {

using engine::Vec3;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
const engine::Vec2 kSize{0.3f, 0.2f};

engine::CameraIntrinsics Webcam() { return engine::CameraIntrinsics::FromHorizontalFov(kWidth, kHeight, 60.0f); }

// Position error as a share of the camera's distance, and angle error in degrees.
struct PoseError {
  float share = 0.0f;
  float degrees = 0.0f;
};

PoseError Compare(const engine::TargetPose& measured, const engine::TargetPose& truth) {
  PoseError e;
  e.share = glm::length(measured.position - truth.position) / glm::length(truth.position);
  const float dot = std::min(1.0f, std::abs(glm::dot(measured.rotation, truth.rotation)));
  e.degrees = glm::degrees(2.0f * std::acos(dot));
  return e;
}

// A camera `distance` from the target's centre, `elevation` degrees above the table,
// `yaw` degrees around it (0 looks from the picture's bottom edge), aimed at `aim`.
engine::TargetPose View(float distance, float elevation, float yaw, Vec3 aim = Vec3(0.0f)) {
  const float e = glm::radians(elevation), y = glm::radians(yaw);
  const Vec3 offset{-std::sin(y) * std::cos(e), std::sin(e), -std::cos(y) * std::cos(e)};
  return engine::LookAtPose(aim + offset * distance, aim);
}

// The synthetic picture and the scene's own camera agree on where a point of the target is
// seen: the poses mean the same in both, so a tracked pose put on the scene camera lines
// the diorama up with the picture.
TEST(SyntheticCamera, SeesTheTargetWhereTheSceneCameraDoes) {
  engine::Image target(300, 200);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 300; ++x) {
      // A red patch at the top-left corner (engine images run bottom-up).
      const bool patch = x >= 20 && x < 50 && y >= 150 && y < 180;
      target.SetPixel(x, y, patch ? engine::Image::Rgb8{255, 0, 0} : engine::Image::Rgb8{255, 255, 255});
    }
  }
  engine::SyntheticCamera synthetic(target, kSize, Webcam(), kWidth, kHeight);
  const engine::TargetPose pose = View(0.45f, 50.0f, 25.0f, {0.02f, 0.0f, 0.01f});
  const engine::CameraFrame frame = synthetic.Render(&pose);
  double sx = 0, sy = 0, n = 0;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      const std::uint8_t* p =
          frame.pixels + static_cast<std::size_t>(y) * frame.stride + static_cast<std::size_t>(x) * 3;
      if (p[2] > 200 && p[1] < 60 && p[0] < 60) {
        sx += x;
        sy += y;
        ++n;
      }
    }
  }
  ASSERT_GT(n, 20.0);

  engine::Scene scene;
  engine::GameObject* eye = scene.CreateObject("Eye");
  auto* camera = eye->AddComponent<engine::Camera>();
  camera->SetScreenSize(kWidth, kHeight);
  camera->SetFieldOfView(engine::FillViewVerticalFov(Webcam(), kWidth, kHeight, kWidth, kHeight));
  eye->transform()->SetPosition(pose.position);
  eye->transform()->SetRotation(pose.rotation);
  // The patch's centre: 35 of 300 pixels from the left, 35 of 200 from the top.
  const Vec3 world{(35.0f / 300.0f - 0.5f) * kSize.x, 0.0f, (0.5f - 35.0f / 200.0f) * kSize.y};
  const Vec3 seen = camera->WorldToScreenPoint(world);
  EXPECT_NEAR(sx / n, seen.x, 1.5);
  EXPECT_NEAR(sy / n, static_cast<float>(kHeight) - seen.y, 1.5);  // screen y counts from the bottom
}

struct ViewCase {
  const char* name;
  float distance, elevation, yaw;
  engine::SyntheticShot shot;
};
void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

class TrackerViews : public ::testing::TestWithParam<ViewCase> {};

// One detection from nothing, at distances, angles, blur, noise, dim light and a hand over
// part of the picture: the pose is within 2% of the distance and 2 degrees.
TEST_P(TrackerViews, DetectsThePoseInOneFrame) {
  const ViewCase& c = GetParam();
  const engine::Image target = ar_testing::MakeTestTarget();
  engine::ImageTargetTracker tracker(target, kSize, Webcam());
  engine::SyntheticCamera synthetic(target, kSize, Webcam(), kWidth, kHeight, 3);
  const engine::TargetPose truth = View(c.distance, c.elevation, c.yaw);
  const engine::TrackResult r = tracker.Process(synthetic.Render(&truth, c.shot), 0.0);
  ASSERT_TRUE(r.seen) << "inliers " << r.inliers;
  EXPECT_EQ(r.work, engine::TrackResult::Work::Detection);
  const PoseError e = Compare(r.pose, truth);
  EXPECT_LT(e.share, 0.02f);
  EXPECT_LT(e.degrees, 2.0f);
}

engine::SyntheticShot Shot(float blur, float noise, float gain = 1.0f) {
  engine::SyntheticShot s;
  s.blurSigma = blur;
  s.noiseSigma = noise;
  s.gain = gain;
  return s;
}

engine::SyntheticShot Hand(engine::Vec2 centre, engine::Vec2 half) {
  engine::SyntheticShot s = Shot(0.8f, 3.0f);
  s.occluderCentre = centre;
  s.occluderHalfSize = half;
  return s;
}

INSTANTIATE_TEST_SUITE_P(Views, TrackerViews,
                         ::testing::Values(ViewCase{"FromAboveClose", 0.3f, 80.0f, 0.0f, Shot(0.0f, 0.0f)},
                                           ViewCase{"UsualSeat", 0.45f, 50.0f, 0.0f, Shot(0.8f, 3.0f)},
                                           ViewCase{"FromTheSide", 0.45f, 45.0f, 70.0f, Shot(0.8f, 3.0f)},
                                           ViewCase{"UpsideDown", 0.5f, 55.0f, 180.0f, Shot(0.8f, 3.0f)},
                                           ViewCase{"Far", 0.8f, 60.0f, 20.0f, Shot(0.6f, 2.0f)},
                                           ViewCase{"Low", 0.5f, 40.0f, -30.0f, Shot(0.6f, 2.0f)},
                                           ViewCase{"Blurred", 0.45f, 55.0f, 10.0f, Shot(1.6f, 3.0f)},
                                           ViewCase{"Noisy", 0.45f, 55.0f, -10.0f, Shot(0.8f, 8.0f)},
                                           ViewCase{"Dim", 0.45f, 55.0f, 15.0f, Shot(0.8f, 4.0f, 0.45f)},
                                           ViewCase{"HandOverAThird", 0.45f, 55.0f, 0.0f,
                                                    Hand({0.38f, 0.5f}, {0.16f, 0.3f})}),
                         testing_support::CaseName());

// Over many views of the usual range, drawn at random: the share found in one frame, and
// the worst pose error among them.
TEST(ImageTargetTracker, FindsTheTargetInAlmostEveryUsualView) {
  const engine::Image target = ar_testing::MakeTestTarget();
  engine::ImageTargetTracker tracker(target, kSize, Webcam());
  engine::SyntheticCamera synthetic(target, kSize, Webcam(), kWidth, kHeight, 11);
  std::mt19937 rng(5);
  auto uniform = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  int found = 0;
  PoseError worst;
  constexpr int kViews = 40;
  for (int i = 0; i < kViews; ++i) {
    tracker.Reset();
    // One draw a statement: the order of a call's arguments differs between compilers, and
    // every compiler must see the same views (these, in the order the suite was tuned on).
    const float offsetX = uniform(-0.03f, 0.03f);
    const float offsetZ = uniform(-0.03f, 0.03f);
    const float heading = uniform(-180.0f, 180.0f);
    const float elevation = uniform(35.0f, 85.0f);
    const float distance = uniform(0.3f, 0.7f);
    const float noise = uniform(0.0f, 5.0f);
    const float blur = uniform(0.0f, 1.2f);
    const engine::TargetPose truth = View(distance, elevation, heading, {offsetX, 0.0f, offsetZ});
    const engine::TrackResult r = tracker.Process(synthetic.Render(&truth, Shot(blur, noise)), 0.0);
    if (!r.seen) continue;
    ++found;
    const PoseError e = Compare(r.pose, truth);
    worst.share = std::max(worst.share, e.share);
    worst.degrees = std::max(worst.degrees, e.degrees);
  }
  std::printf("found in one frame: %d of %d views; worst error %.2f%% of the distance, %.2f degrees\n", found, kViews,
              worst.share * 100.0f, worst.degrees);
  EXPECT_GE(found, kViews * 95 / 100);
  EXPECT_LT(worst.share, 0.02f);
  EXPECT_LT(worst.degrees, 2.0f);
}

// A camera held still over a noisy sensor: the followed pose stays put, frame after frame,
// so the diorama does not shiver on the paper.
TEST(ImageTargetTracker, AStillCameraGivesAStillPose) {
  const engine::Image target = ar_testing::MakeTestTarget();
  engine::ImageTargetTracker tracker(target, kSize, Webcam());
  engine::SyntheticCamera synthetic(target, kSize, Webcam(), kWidth, kHeight, 13);
  const engine::TargetPose truth = View(0.5f, 55.0f, 20.0f);
  std::optional<engine::TargetPose> last;
  PoseError largestStep;
  for (int i = 0; i < 30; ++i) {
    const engine::TrackResult r = tracker.Process(synthetic.Render(&truth, Shot(0.8f, 4.0f)), i / 30.0);
    ASSERT_TRUE(r.seen) << "frame " << i;
    if (last) {
      const PoseError step = Compare(r.pose, *last);
      largestStep.share = std::max(largestStep.share, step.share);
      largestStep.degrees = std::max(largestStep.degrees, step.degrees);
    }
    last = r.pose;
  }
  std::printf("largest step between frames: %.3f%% of the distance, %.3f degrees\n", largestStep.share * 100.0f,
              largestStep.degrees);
  EXPECT_LT(largestStep.share, 0.002f);
  EXPECT_LT(largestStep.degrees, 0.2f);
}

// Another picture on the table is not this target.
TEST(ImageTargetTracker, NeverFindsAnotherPicture) {
  const engine::Image target = ar_testing::MakeTestTarget(900, 600, 7);
  const engine::Image other = ar_testing::MakeTestTarget(900, 600, 99);
  engine::ImageTargetTracker tracker(target, kSize, Webcam());
  engine::SyntheticCamera synthetic(other, kSize, Webcam(), kWidth, kHeight, 4);
  for (int i = 0; i < 30; ++i) {
    const engine::TargetPose pose = View(0.45f, 55.0f, static_cast<float>(i) * 12.0f);
    const engine::TrackResult r = tracker.Process(synthetic.Render(&pose, Shot(0.6f, 2.0f)), i / 30.0);
    EXPECT_FALSE(r.found) << "frame " << i;
  }
}

// A played sequence at 30 frames a second: an empty table for 1 s, then the target while
// the camera drifts around it for 4 s, a hand over most of it for 0.3 s in the middle,
// then the empty table again. Found within 0.5 s of the target appearing, no flicker over
// the hand, lost once after it is gone; the followed poses stay within the bounds too.
TEST(ImageTargetTracker, FoundAndLostFollowTheSequence) {
  const engine::Image target = ar_testing::MakeTestTarget();
  engine::ImageTargetTracker tracker(target, kSize, Webcam());
  engine::SyntheticCamera synthetic(target, kSize, Webcam(), kWidth, kHeight, 8);
  constexpr double kFps = 30.0;
  constexpr double kAppears = 1.0, kHandFrom = 2.6, kHandTo = 2.9, kLeaves = 5.0, kEnd = 7.0;
  std::vector<std::pair<double, bool>> changes;
  PoseError worst;
  int followed = 0, detected = 0;
  for (int i = 0; i < static_cast<int>(kEnd * kFps); ++i) {
    const double t = i / kFps;
    const bool present = t >= kAppears && t < kLeaves;
    const float phase = static_cast<float>(t - kAppears);
    const engine::TargetPose truth = View(0.45f + 0.05f * std::sin(phase), 55.0f + 8.0f * std::sin(phase * 0.7f),
                                          12.0f * phase, {0.01f * std::sin(phase * 1.3f), 0.0f, 0.0f});
    engine::SyntheticShot shot = Shot(0.7f, 3.0f);
    if (t >= kHandFrom && t < kHandTo) {
      shot.occluderCentre = {0.5f, 0.5f};
      shot.occluderHalfSize = {0.4f, 0.4f};
    }
    const engine::TrackResult r = tracker.Process(synthetic.Render(present ? &truth : nullptr, shot), t);
    if (r.changed) changes.emplace_back(t, r.found);
    if (r.seen) {
      (r.work == engine::TrackResult::Work::Tracking ? followed : detected)++;
      const PoseError e = Compare(r.pose, truth);
      worst.share = std::max(worst.share, e.share);
      worst.degrees = std::max(worst.degrees, e.degrees);
    }
  }
  std::printf("followed %d frames, detected %d; worst error %.2f%% of the distance, %.2f degrees\n", followed, detected,
              worst.share * 100.0f, worst.degrees);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_TRUE(changes[0].second);
  EXPECT_GE(changes[0].first, kAppears);
  EXPECT_LE(changes[0].first, kAppears + 0.5);
  EXPECT_FALSE(changes[1].second);
  EXPECT_GE(changes[1].first, kLeaves);
  EXPECT_LE(changes[1].first, kLeaves + tracker.options().lostGraceSeconds + 0.1);
  EXPECT_GT(followed, detected * 4);
  EXPECT_LT(worst.share, 0.02f);
  EXPECT_LT(worst.degrees, 2.0f);
}

}  // namespace
