// The capture-and-track worker: what the frame loop sees of a recording played in
// lockstep, of a recording made on the spot as a video file, and of sources that fail.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/videoio.hpp>

#include "engine/ar/camera_tracking.h"
#include "engine/ar/synthetic_view.h"
#include "tests/engine/ar/ar_test_target.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr double kFps = 30.0;
const engine::Vec2 kSize{0.3f, 0.2f};

engine::CameraIntrinsics Webcam() { return engine::CameraIntrinsics::FromHorizontalFov(kWidth, kHeight, 60.0f); }

// The target is on the table from `from` to `to` seconds of a `seconds`-long recording.
struct Script {
  double seconds = 3.0;
  double from = 0.5;
  double to = 2.0;
};

// Frames of a synthetic recording with timestamps, as a video file would give them.
class SyntheticRecording final : public engine::FrameSource {
 public:
  SyntheticRecording(const engine::Image& target, Script script, bool opens = true)
      : camera_(target, kSize, Webcam(), kWidth, kHeight), script_(script), opens_(opens) {}
  bool Open(std::string& problem) override {
    if (!opens_) problem = "the camera 'test' cannot be opened";
    return opens_;
  }
  bool Read(engine::OwnedFrame& frame, std::string&) override {
    const double t = next_ / kFps;
    if (t >= script_.seconds) return false;
    ++next_;
    const engine::TargetPose pose = engine::LookAtPose({0.05f, 0.35f, -0.3f});
    const bool present = t >= script_.from && t < script_.to;
    const engine::CameraFrame view = camera_.Render(present ? &pose : nullptr);
    frame.width = view.width;
    frame.height = view.height;
    frame.format = view.format;
    frame.pixels.assign(view.pixels, view.pixels + view.stride * static_cast<std::size_t>(view.height));
    frame.seconds = t;
    return true;
  }
  bool live() const override { return false; }
  std::string name() const override { return "test"; }
  void SetAutoFocus(bool continuous) override {
    if (focusAsked) focusAsked->push_back(continuous);
  }
  // Where SetAutoFocus writes what it is told, on the worker; read it once the worker is done.
  std::vector<bool>* focusAsked = nullptr;

 private:
  engine::SyntheticCamera camera_;
  Script script_;
  bool opens_;
  int next_ = 0;
};

engine::CameraTracking::TrackerFactory Factory(const engine::Image& target) {
  return [target](int w, int h) {
    return engine::ImageTargetTracker(target, kSize, engine::CameraIntrinsics::FromHorizontalFov(w, h, 60.0f));
  };
}

// Plays `tracking` in lockstep at 60 game frames a second; returns the game time of each
// found/lost change the frame loop saw, and leaves the last snapshot in `last`.
std::vector<std::pair<double, bool>> Play(engine::CameraTracking& tracking, double seconds,
                                          engine::CameraTracking::Snapshot& last) {
  std::vector<std::pair<double, bool>> changes;
  bool found = false;
  for (int frame = 0; frame <= static_cast<int>(seconds * 60.0); ++frame) {
    const double t = frame / 60.0;
    tracking.AdvanceTo(t);
    last = tracking.Latest();
    if (last.result.found != found) {
      found = last.result.found;
      changes.emplace_back(t, found);
    }
  }
  return changes;
}

// A camera is never waited for, not even in lockstep: poll until it has opened or failed.
engine::CameraTracking::Snapshot Settled(engine::CameraTracking& tracking) {
  for (int i = 0; i < 500; ++i) {
    tracking.AdvanceTo(0.1);
    const auto s = tracking.Latest();
    if (s.state != engine::CameraTracking::State::Opening) return s;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return tracking.Latest();
}

engine::CameraTrackingOptions Lockstep() {
  engine::CameraTrackingOptions o;
  o.lockstep = true;
  return o;
}

// In lockstep the frame loop sees the recording's found and lost at the recording's own
// times (give or take the tracker's settling), every run alike, and its end.
TEST(CameraTracking, LockstepRecordingFindsAndLosesOnTime) {
  const engine::Image target = ar_testing::MakeTestTarget();
  engine::CameraTracking tracking(std::make_unique<SyntheticRecording>(target, Script{}), Factory(target), Lockstep());
  engine::CameraTracking::Snapshot last;
  const auto changes = Play(tracking, 3.5, last);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_NEAR(changes[0].first, 0.5 + 2.0 / kFps, 0.05);
  EXPECT_NEAR(changes[1].first, 2.0 + 0.5, 0.1);
  EXPECT_EQ(last.state, engine::CameraTracking::State::Ended);
  EXPECT_EQ(last.frames, 90u);
  ASSERT_TRUE(last.picture);
  EXPECT_EQ(last.picture->Width(), kWidth);
}

// The game's focus request reaches the source between two frames.
TEST(CameraTracking, FocusRequestsReachTheSource) {
  const engine::Image target = ar_testing::MakeTestTarget();
  auto source = std::make_unique<SyntheticRecording>(target, Script{0.5, 0.1, 0.4});
  std::vector<bool> asked;
  source->focusAsked = &asked;
  {
    engine::CameraTracking tracking(std::move(source), Factory(target), Lockstep());
    tracking.AdvanceTo(0.1);
    tracking.RequestAutoFocus(true);
    tracking.AdvanceTo(0.3);
    tracking.RequestAutoFocus(false);
    tracking.AdvanceTo(1.0);
    EXPECT_EQ(tracking.Latest().state, engine::CameraTracking::State::Ended);
  }
  EXPECT_EQ(asked, (std::vector<bool>{true, false}));
}

TEST(CameraTracking, ASourceThatCannotOpenFailsWithItsReason) {
  const engine::Image target = ar_testing::MakeTestTarget();
  engine::CameraTracking tracking(std::make_unique<SyntheticRecording>(target, Script{}, false), Factory(target),
                                  Lockstep());
  tracking.AdvanceTo(0.1);
  const auto s = tracking.Latest();
  EXPECT_EQ(s.state, engine::CameraTracking::State::Failed);
  EXPECT_EQ(s.problem, "the camera 'test' cannot be opened");
}

// A real video file, written here with OpenCV's own MJPEG writer, read back through
// videoio: the target is found and lost in it, then the video ends.
TEST(CameraTracking, PlaysAVideoFile) {
  const engine::Image target = ar_testing::MakeTestTarget();
  testing_support::TempDir dir;
  const std::string file = (dir / "table.avi").string();
  {
    cv::VideoWriter writer(file, cv::CAP_OPENCV_MJPEG, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), kFps,
                           cv::Size(kWidth, kHeight));
    ASSERT_TRUE(writer.isOpened());
    SyntheticRecording recording(target, Script{});
    engine::OwnedFrame frame;
    std::string problem;
    while (recording.Read(frame, problem)) {
      writer.write(cv::Mat(frame.height, frame.width, CV_8UC3, frame.pixels.data()));
    }
  }
  engine::CameraTracking tracking(engine::MakeVideoCapture(file), Factory(target), Lockstep());
  engine::CameraTracking::Snapshot last;
  const auto changes = Play(tracking, 3.5, last);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_NEAR(changes[0].first, 0.5 + 2.0 / kFps, 0.05);
  EXPECT_NEAR(changes[1].first, 2.5, 0.1);
  EXPECT_EQ(last.state, engine::CameraTracking::State::Ended) << last.problem;
  EXPECT_EQ(last.frames, 90u);
}

// A recording whose decoder stalls after its first picture.
class StallingRecording final : public engine::FrameSource {
 public:
  explicit StallingRecording(const engine::Image& target) : inner_(target, Script{}) {}
  bool Open(std::string& problem) override { return inner_.Open(problem); }
  bool Read(engine::OwnedFrame& frame, std::string& problem) override {
    if (reads_++ == 0) return inner_.Read(frame, problem);
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    return false;
  }
  bool live() const override { return false; }
  std::string name() const override { return "stalling"; }

 private:
  SyntheticRecording inner_;
  int reads_ = 0;
};

// In lockstep the frame loop waits for a stalled decoder no longer than the timeout, and
// then goes on with the last picture.
TEST(CameraTracking, AStalledRecordingDoesNotHoldTheFrameLoop) {
  const engine::Image target = ar_testing::MakeTestTarget();
  engine::CameraTrackingOptions options = Lockstep();
  options.lockstepTimeoutSeconds = 0.2;
  engine::CameraTracking tracking(std::make_unique<StallingRecording>(target), Factory(target), options);
  for (int i = 0; i < 50 && tracking.Latest().frames == 0; ++i) tracking.AdvanceTo(0.0);
  ASSERT_EQ(tracking.Latest().frames, 1u);
  const auto start = std::chrono::steady_clock::now();
  tracking.AdvanceTo(0.5);
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(waited, 0.6);
  EXPECT_EQ(tracking.Latest().frames, 1u);
}

// Files that are not videos, and cameras that are not there, fail at once with a reason
// and never hang the frame loop.
TEST(CameraTracking, BadSourcesFailWithOneClearLine) {
  const engine::Image target = ar_testing::MakeTestTarget();
  testing_support::TempDir dir;
  const std::string notVideo = (dir / "notes.avi").string();
  std::ofstream(notVideo) << "not a video at all";
  struct Case {
    std::string source;
    std::string problem;
  };
  const std::vector<Case> cases = {
      {(dir / "missing.avi").string(), "there is no video file '" + (dir / "missing.avi").string() + "'"},
      {notVideo, "the video '" + notVideo + "' cannot be opened (not a video this build can decode)"},
      {"/dev/video-none", "the camera '/dev/video-none' cannot be opened (is it connected, and free?)"},
  };
  for (const Case& c : cases) {
    engine::CameraTracking tracking(engine::MakeVideoCapture(c.source), Factory(target), Lockstep());
    const auto s = Settled(tracking);
    EXPECT_EQ(s.state, engine::CameraTracking::State::Failed) << c.source;
    EXPECT_EQ(s.problem, c.problem);
  }
}

}  // namespace
