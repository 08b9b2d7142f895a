// The window with --camera: a video of the printed target, made here, drives the tracker
// while a script drives everything else. The game is told found and lost when the video
// shows and hides the target, the video's picture is the view's background, the script's
// own `tracking` lines are refused, and a video that ends or cannot be read says so once.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <opencv2/core.hpp>
#include <opencv2/videoio.hpp>

#include "app/camera/target_image.h"
#include "engine/ar/synthetic_view.h"
#include "engine/platform/png.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr double kFps = 30.0;

// By default 0.5 s of the empty table, 2 s of the target, 1 s of the empty table again.
void WriteVideo(const fs::path& file, double from = 0.5, double to = 2.5, double seconds = 3.5) {
  const engine::Image target = woolisaurs::desktop::PrintedTargetImage(5333.0f);
  engine::SyntheticCamera camera(target, woolisaurs::desktop::kPrintedTargetSize,
                                 engine::CameraIntrinsics::FromHorizontalFov(kWidth, kHeight, 60.0f), kWidth, kHeight,
                                 5);
  cv::VideoWriter writer(file.string(), cv::CAP_OPENCV_MJPEG, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), kFps,
                         cv::Size(kWidth, kHeight));
  ASSERT_TRUE(writer.isOpened());
  engine::SyntheticShot shot;
  shot.blurSigma = 0.7f;
  shot.noiseSigma = 2.0f;
  for (int i = 0; i < static_cast<int>(seconds * kFps); ++i) {
    const double t = i / kFps;
    const engine::TargetPose pose = engine::LookAtPose({0.05f, 0.36f, -0.28f}, {0.0f, 0.0f, 0.01f});
    const engine::CameraFrame f = camera.Render(t >= from && t < to ? &pose : nullptr, shot);
    writer.write(cv::Mat(f.height, f.width, CV_8UC3, const_cast<std::uint8_t*>(f.pixels), f.stride));
  }
}

struct RunResult : testing_support::ProgramRun {
  bool noWindow = false;
};

RunResult Play(const testing_support::TempDir& dir, const std::string& script, const std::string& args) {
  testing_support::WriteWholeFile(dir / "run.script", script);
  RunResult run{testing_support::RunCaptured(
      "WOOLISAURS_OFFSCREEN=1 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 '" +
          std::string(WOOLISAURS_BINARY) + "' --script '" + (dir / "run.script").string() + "' --data '" +
          dir.Path().string() + "' " + args,
      dir.Path())};
  run.noWindow = run.status == 1 && run.err.find("cannot open a window") != std::string::npos;
  return run;
}

// The frame number of the first trace line holding `text`, or -1.
int FrameOf(const std::string& trace, const std::string& text) {
  const auto at = trace.find(text);
  if (at == std::string::npos) return -1;
  const auto line = trace.rfind('\n', at);
  const auto f = trace.find("\"f\":", line == std::string::npos ? 0 : line);
  return f == std::string::npos ? -1 : std::atoi(trace.c_str() + f + 4);
}

TEST(CameraRun, AVideoDrivesFoundAndLostAndEndsTheRun) {
  testing_support::TempDir dir;
  WriteVideo(dir / "table.avi");
  const RunResult run = Play(dir,
                             "click WarningMessage.AceptMessage\n"
                             "wait 1.5\n"
                             "shot " +
                                 (dir / "found.png").string() +
                                 "\n"
                                 "wait 60\n",
                             "--camera '" + (dir / "table.avi").string() + "' --exit-at-end");
  if (run.noWindow) GTEST_SKIP() << "no OpenGL here: " << run.err;
  ASSERT_EQ(run.status, 0) << run.err << run.out;
  // Found a few video frames after 0.5 s (frame 30 of 60 a second), lost within the
  // grace after 2.5 s (frame 150), and the run ends with the video at 3.5 s, not at the
  // script's end a minute later.
  const int found = FrameOf(run.out, "\"anim\":\"ImageTarget/Props/Menu\",\"trigger\":\"Enable\"");
  const int lost = FrameOf(run.out, "\"log\":\"tracking lost\"");
  EXPECT_GE(found, 30);
  EXPECT_LE(found, 30 + 30);
  EXPECT_GE(lost, 150);
  EXPECT_LE(lost, 150 + 40);
  EXPECT_EQ(run.err, "woolisaurs: the video '" + (dir / "table.avi").string() + "' ended\n");

  // The background is the video's table (brown wood), not the plain sky-blue clear colour.
  std::ifstream in(dir / "found.png", std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::optional<engine::Image> shot = engine::DecodePng(bytes);
  ASSERT_TRUE(shot);
  const engine::Image::Rgb8 corner = shot->GetPixel(4, shot->Height() - 4);
  EXPECT_GT(corner.r, corner.b + 30) << int(corner.r) << "," << int(corner.g) << "," << int(corner.b);
}

// A video that ends while the target is in view takes the target with it: the game hears
// it lost once, and the run goes on (here the script drives the tracker again).
TEST(CameraRun, AVideoEndingOnTheTargetLosesItAndHandsOver) {
  testing_support::TempDir dir;
  WriteVideo(dir / "short.avi", 0.0, 10.0, 1.5);
  const std::string video = (dir / "short.avi").string();
  const RunResult run = Play(dir,
                             "click WarningMessage.AceptMessage\n"
                             "wait 2\n"
                             "tracking found\n"
                             "frames 1\n",
                             "--camera '" + video + "'");
  if (run.noWindow) GTEST_SKIP() << "no OpenGL here: " << run.err;
  ASSERT_EQ(run.status, 0) << run.err << run.out;
  const int lost = FrameOf(run.out, "\"log\":\"tracking lost\"");
  EXPECT_GE(lost, 88);  // the last picture, at 1.5 s less one video frame
  EXPECT_LE(lost, 92);
  EXPECT_EQ(run.out.find("tracking lost", run.out.find("tracking lost") + 1), std::string::npos);
  EXPECT_EQ(run.err, "woolisaurs: the video '" + video + "' ended; playing with the simulated tracker\n");
}

TEST(CameraRun, TheScriptCannotDriveTheTrackerOfACamera) {
  testing_support::TempDir dir;
  WriteVideo(dir / "table.avi");
  const RunResult run = Play(dir, "frames 1\ntracking found\n", "--camera '" + (dir / "table.avi").string() + "'");
  if (run.noWindow) GTEST_SKIP() << "no OpenGL here: " << run.err;
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("line 2: tracking: the camera '" + (dir / "table.avi").string() +
                           "' drives the tracker in this run; leave out --camera to script found and lost"),
            std::string::npos)
      << run.out;
}

// A video that is not there: one line, then the simulated tracker (here the script's own
// `tracking`), or the end with --exit-at-end, failing.
TEST(CameraRun, AMissingVideoFallsBackToTheSimulatedTracker) {
  testing_support::TempDir dir;
  const std::string missing = (dir / "missing.avi").string();
  const RunResult goesOn = Play(dir, "tracking found\nframes 2\n", "--camera '" + missing + "'");
  if (goesOn.noWindow) GTEST_SKIP() << "no OpenGL here: " << goesOn.err;
  EXPECT_EQ(goesOn.status, 0) << goesOn.out;
  EXPECT_EQ(goesOn.err, "woolisaurs: there is no video file '" + missing + "'; playing with the simulated tracker\n");
  const RunResult ends = Play(dir, "wait 5\n", "--camera '" + missing + "' --exit-at-end");
  EXPECT_EQ(ends.status, 1);
  EXPECT_EQ(ends.err, "woolisaurs: there is no video file '" + missing + "'\n");
}

}  // namespace
