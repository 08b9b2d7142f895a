// Frames a second of the camera tracker at 640x480 on one core, on the game's printed
// target seen by a synthetic webcam moving over a cluttered table (slight blur and noise).
//
// - BM_FollowFrame: the usual frame, the target followed from the last one by optical
//   flow (a detection now and then when too few points survive is counted in).
// - BM_DetectFrame: a frame that finds the target from nothing (features, matching,
//   RANSAC, pose, refinement).
// - BM_OrbOnly (baseline): OpenCV's ORB detector and descriptors alone on the same frames,
//   the floor any detection frame pays.
// Each reports "fps"; the follow frames report the share of frames that
// had to detect ("detect %") and the mean pose error against the truth.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>

#include "app/camera/target_image.h"
#include "engine/ar/image_target_tracker.h"
#include "engine/ar/synthetic_view.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kFrames = 120;

struct Sequence {
  engine::Image target = woolisaurs::desktop::PrintedTargetImage(2000.0f);
  engine::CameraIntrinsics intrinsics = engine::CameraIntrinsics::FromHorizontalFov(kWidth, kHeight, 60.0f);
  std::vector<cv::Mat> frames;
  std::vector<engine::TargetPose> truth;

  Sequence() {
    cv::setNumThreads(0);
    engine::SyntheticCamera camera(target, woolisaurs::desktop::kPrintedTargetSize, intrinsics, kWidth, kHeight, 2);
    engine::SyntheticShot shot;
    shot.blurSigma = 0.7f;
    shot.noiseSigma = 3.0f;
    // Forth and back around the target, so the sequence loops without a jump.
    for (int i = 0; i < kFrames; ++i) {
      const float phase = static_cast<float>(i < kFrames / 2 ? i : kFrames - i) / 30.0f;
      const float yaw = glm::radians(20.0f * phase), up = glm::radians(55.0f + 5.0f * phase);
      const float distance = 0.45f + 0.03f * phase;
      const engine::Vec3 eye{-std::sin(yaw) * std::cos(up) * distance, std::sin(up) * distance,
                             -std::cos(yaw) * std::cos(up) * distance};
      truth.push_back(engine::LookAtPose(eye));
      const engine::CameraFrame f = camera.Render(&truth.back(), shot);
      frames.push_back(cv::Mat(f.height, f.width, CV_8UC3, const_cast<std::uint8_t*>(f.pixels), f.stride).clone());
    }
  }
  engine::CameraFrame Frame(int i) const {
    const cv::Mat& m = frames[static_cast<std::size_t>(i % kFrames)];
    return {m.cols, m.rows, engine::PixelFormat::Bgr8, m.data, m.step};
  }
  engine::ImageTargetTracker MakeTracker() const {
    return engine::ImageTargetTracker(target, woolisaurs::desktop::kPrintedTargetSize, intrinsics);
  }
};

const Sequence& Frames() {
  static const Sequence sequence;
  return sequence;
}

void Report(benchmark::State& state) {
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_FollowFrame(benchmark::State& state) {
  const Sequence& s = Frames();
  engine::ImageTargetTracker tracker = s.MakeTracker();
  int i = 0;
  tracker.Process(s.Frame(i++), 0.0);
  double detections = 0, frames = 0, errorShare = 0;
  for (auto _ : state) {
    const engine::TrackResult r = tracker.Process(s.Frame(i), i / 30.0);
    benchmark::DoNotOptimize(r);
    frames += 1;
    detections += r.work == engine::TrackResult::Work::Detection ? 1 : 0;
    const engine::TargetPose& truth = s.truth[static_cast<std::size_t>(i % kFrames)];
    errorShare += glm::length(r.pose.position - truth.position) / glm::length(truth.position);
    ++i;
  }
  Report(state);
  state.counters["detect %"] = 100.0 * detections / frames;
  state.counters["error % of distance"] = 100.0 * errorShare / frames;
}
BENCHMARK(BM_FollowFrame)->Unit(benchmark::kMillisecond);

void BM_DetectFrame(benchmark::State& state) {
  const Sequence& s = Frames();
  engine::ImageTargetTracker tracker = s.MakeTracker();
  int i = 0;
  double seen = 0, frames = 0;
  for (auto _ : state) {
    tracker.Reset();
    const engine::TrackResult r = tracker.Process(s.Frame(i++), 0.0);
    benchmark::DoNotOptimize(r);
    seen += r.seen ? 1 : 0;
    frames += 1;
  }
  Report(state);
  state.counters["found %"] = 100.0 * seen / frames;
}
BENCHMARK(BM_DetectFrame)->Unit(benchmark::kMillisecond);

void BM_OrbOnly(benchmark::State& state) {
  const Sequence& s = Frames();
  cv::Ptr<cv::ORB> orb = cv::ORB::create(1000, 1.2f, 8);
  int i = 0;
  std::vector<cv::KeyPoint> points;
  cv::Mat descriptors, gray;
  for (auto _ : state) {
    cv::cvtColor(s.frames[static_cast<std::size_t>(i++ % kFrames)], gray, cv::COLOR_BGR2GRAY);
    orb->detectAndCompute(gray, cv::noArray(), points, descriptors);
    benchmark::DoNotOptimize(descriptors.data);
  }
  Report(state);
}
BENCHMARK(BM_OrbOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
