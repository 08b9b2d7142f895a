// The printed target: what --write-target writes, and how well the camera tracker can use
// it, by the tracker's own detector, against a picture of flat coloured blocks such as
// fiducial-style targets use.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "app/camera/target_image.h"
#include "engine/ar/image_target_tracker.h"
#include "engine/ar/synthetic_view.h"
#include "engine/platform/png.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace {

using woolisaurs::desktop::kPrintedTargetSize;
using woolisaurs::desktop::PrintedTargetImage;

// Flat blocks of five colours on white inside a black frame.
engine::Image Blocks(int w, int h) {
  engine::Image image(w, h);
  const engine::Image::Rgb8 colours[] = {{20, 20, 30}, {220, 40, 40}, {250, 200, 30}, {40, 110, 220}, {40, 160, 80}};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool frame = x < w / 30 || y < w / 30 || x >= w - w / 30 || y >= h - w / 30;
      const int cx = x * 11 / w, cy = y * 7 / h;
      const int pick = (cx * 7 + cy * 3 + cx * cy) % 9;
      const bool gutter = (x * 11) % w < w / 40 || (y * 7) % h < h / 30;
      engine::Image::Rgb8 c{255, 255, 255};
      if (frame)
        c = colours[0];
      else if (!gutter && pick < 5)
        c = colours[pick];
      image.SetPixel(x, y, c);
    }
  }
  return image;
}

// Written by the program (through the camera module, which draws it), the same as drawn
// here; and the card the window shows is the same picture, as the build drew it.
TEST(PrintedTarget, WritesA300DpiPictureThatIsTheSameEveryTime) {
  testing_support::TempDir dir;
  const testing_support::ProgramRun run =
      testing_support::RunCaptured("ASAN_OPTIONS=detect_leaks=0 '" + std::string(WOOLISAURS_BINARY) +
                                       "' --write-target '" + (dir / "target.png").string() + "'",
                                   dir.Path());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("3543x2362 pixels"), std::string::npos) << run.out;
  const std::optional<engine::Image> written = engine::ReadPng(dir / "target.png");
  ASSERT_TRUE(written);
  EXPECT_EQ(written->Width(), 3543);  // 300 mm at 300 dots per inch
  EXPECT_EQ(written->Height(), 2362);
  EXPECT_TRUE(*written == PrintedTargetImage(11811.0f));

  const std::optional<engine::Image> card =
      engine::ReadPng(std::filesystem::path(WOOLISAURS_BINARY).parent_path() / woolisaurs::desktop::kCardPictureFile);
  ASSERT_TRUE(card);
  EXPECT_EQ(card->Width(), 1536);
  EXPECT_TRUE(*card == PrintedTargetImage(woolisaurs::desktop::kCardPixelsPerMetre));
}

// Many features over most of the picture, most of them unlike each other, and a good
// share found again when the picture is turned and shrunk; the flat blocks give few
// distinct ones, since their corners are all alike.
TEST(PrintedTarget, GivesTheTrackerManyDistinctWellSpreadFeatures) {
  const engine::Image picture = PrintedTargetImage(5333.0f);
  const engine::TargetQuality q = engine::RateTarget(picture);
  const engine::TargetQuality blocks = engine::RateTarget(Blocks(picture.Width(), picture.Height()));
  std::printf(
      "printed target: %d features, %d distinct, in %.0f%% of the cells, %.0f%% found again turned and shrunk\n",
      q.features, q.distinct, q.spread * 100.0f, q.selfMatch * 100.0f);
  std::printf(
      "flat blocks:    %d features, %d distinct, in %.0f%% of the cells, %.0f%% found again turned and shrunk\n",
      blocks.features, blocks.distinct, blocks.spread * 100.0f, blocks.selfMatch * 100.0f);
  EXPECT_GE(q.features, 1400);
  EXPECT_GE(q.distinct, 250);
  EXPECT_GE(q.spread, 0.5f);
  EXPECT_GE(q.selfMatch, 0.25f);
  EXPECT_GT(q.distinct, blocks.distinct * 3);
  EXPECT_GT(q.selfMatch, blocks.selfMatch * 1.5f);
}

// The game's own target, seen by a webcam from the usual places round the table, is found
// in one frame with the pose within 2% of the distance and 2 degrees.
TEST(PrintedTarget, IsFoundFromAllRoundTheTable) {
  const engine::Image picture = PrintedTargetImage(5333.0f);
  const auto k = engine::CameraIntrinsics::FromHorizontalFov(640, 480, 60.0f);
  engine::ImageTargetTracker tracker(picture, kPrintedTargetSize, k);
  engine::SyntheticCamera camera(picture, kPrintedTargetSize, k, 640, 480, 21);
  engine::SyntheticShot shot;
  shot.blurSigma = 0.8f;
  shot.noiseSigma = 3.0f;
  for (const float yaw : {0.0f, 45.0f, 90.0f, 135.0f, 180.0f, 225.0f, 270.0f, 315.0f}) {
    const float e = glm::radians(50.0f), y = glm::radians(yaw), d = 0.45f;
    const engine::TargetPose truth =
        engine::LookAtPose(engine::Vec3{-std::sin(y) * std::cos(e), std::sin(e), -std::cos(y) * std::cos(e)} * d);
    tracker.Reset();
    const engine::TrackResult r = tracker.Process(camera.Render(&truth, shot), 0.0);
    ASSERT_TRUE(r.seen) << "yaw " << yaw;
    EXPECT_LT(glm::length(r.pose.position - truth.position) / d, 0.02f) << "yaw " << yaw;
    EXPECT_LT(glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(r.pose.rotation, truth.rotation))))), 2.0f)
        << "yaw " << yaw;
  }
}

}  // namespace
