// CameraTracking: the capture-and-track worker (details in the header).

#include "engine/ar/camera_tracking.h"

#include <chrono>
#include <optional>
#include <utility>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// The frame as an engine picture: RGB, bottom row first.
std::shared_ptr<const Image> PictureOf(const OwnedFrame& frame) {
  auto picture = std::make_shared<Image>(frame.width, frame.height);
  const int type = frame.format == PixelFormat::Gray8   ? CV_8UC1
                   : frame.format == PixelFormat::Rgba8 ? CV_8UC4
                                                        : CV_8UC3;
  const cv::Mat source(frame.height, frame.width, type, const_cast<std::uint8_t*>(frame.pixels.data()));
  // This header wraps the new picture's own buffer. The flips below find the size and type they
  // need already there, so they write straight into it instead of allocating.
  cv::Mat rgb(frame.height, frame.width, CV_8UC3, picture->Data().data());
  const int code = frame.format == PixelFormat::Gray8   ? cv::COLOR_GRAY2RGB
                   : frame.format == PixelFormat::Rgba8 ? cv::COLOR_RGBA2RGB
                   : frame.format == PixelFormat::Bgr8  ? cv::COLOR_BGR2RGB
                                                        : -1;
  // -1 marks a frame that is already RGB, which needs only the flip from top-down to bottom-up
  // rows.
  if (code >= 0) {
    cv::Mat converted;
    cv::cvtColor(source, converted, code);
    cv::flip(converted, rgb, 0);
  } else {
    cv::flip(source, rgb, 0);
  }
  return picture;
}

}  // namespace

CameraTracking::CameraTracking(std::unique_ptr<FrameSource> source, TrackerFactory makeTracker,
                               CameraTrackingOptions options)
    : source_(std::move(source)),
      makeTracker_(std::move(makeTracker)),
      options_(options),
      name_(source_->name()),
      live_(source_->live()) {
  // Started in the body, once every member is built, because Run uses the mutex, the condition
  // variable and the published state at once.
  worker_ = std::thread([this] { Run(); });
}

CameraTracking::~CameraTracking() {
  {
    // Set under the lock so that a worker in WaitForClock cannot check stop_, miss the
    // notification and then sleep for good.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  worker_.join();
}

CameraTracking::Snapshot CameraTracking::Latest() const {
  std::lock_guard lock(mutex_);
  return latest_;
}

void CameraTracking::AdvanceTo(double seconds) {
  if (!options_.lockstep || live_) return;
  std::unique_lock lock(mutex_);
  allowed_ = seconds;
  changed_.notify_all();
  const auto until = Clock::now() + std::chrono::duration<double>(options_.lockstepTimeoutSeconds);
  // A held frame later than the allowed time proves that all earlier ones are published. With
  // frames at 0, 0.033 and 0.067 s and 0.05 allowed, this returns once the worker holds the third.
  changed_.wait_until(lock, until, [&] {
    return latest_.state == State::Ended || latest_.state == State::Failed || (heldAt_ > allowed_);
  });
}

void CameraTracking::RequestAutoFocus(bool continuous) {
  std::lock_guard lock(mutex_);
  autoFocus_ = continuous;
}

bool CameraTracking::WaitForClock(double seconds) {
  std::unique_lock lock(mutex_);
  // Announces the held frame, which may be what AdvanceTo is waiting for. The first frame, at 0 s,
  // passes without any AdvanceTo because allowed_ starts at 0.
  heldAt_ = seconds;
  changed_.notify_all();
  changed_.wait(lock, [&] { return stop_ || allowed_ >= seconds; });
  // No frame is held while one is being tracked, so AdvanceTo keeps waiting until the worker comes
  // back with a later one.
  heldAt_ = -1.0;
  return !stop_;
}

void CameraTracking::Run() {
  // Detection runs on this thread alone: OpenCV's own thread pool would take the cores
  // the frame loop and the renderer need.
  cv::setNumThreads(1);
  std::string problem;
  auto finish = [this](State state, std::string why) {
    {
      std::lock_guard lock(mutex_);
      latest_.state = state;
      latest_.problem = std::move(why);
    }
    changed_.notify_all();
  };
  if (!source_->Open(problem)) return finish(State::Failed, problem);

  OwnedFrame frame;
  // The tracker needs the frame size, so one frame is read ahead; the loop's first pass tracks it.
  if (!source_->Read(frame, problem)) {
    return finish(State::Failed, problem.empty() ? "'" + name_ + "' gives no pictures" : problem);
  }
  std::optional<ImageTargetTracker> tracker;
  try {
    tracker.emplace(makeTracker_(frame.width, frame.height));
  } catch (const std::exception& e) {
    return finish(State::Failed, std::string("the tracker cannot start: ") + e.what());
  }
  {
    std::lock_guard lock(mutex_);
    latest_.state = State::Running;
    latest_.intrinsics = tracker->intrinsics();
  }
  const bool live = source_->live();
  // Taken after the tracker is built, so that setup time does not use up the recording's first
  // seconds.
  const Clock::time_point start = Clock::now();
  for (;;) {
    std::optional<bool> focus;
    {
      std::lock_guard lock(mutex_);
      if (stop_) return;
      // Takes the request so it is passed on once; if several came since the last frame, the
      // latest wins. The source is called after the lock is released, so Latest does not wait for
      // the device.
      focus = std::exchange(autoFocus_, std::nullopt);
    }
    if (focus) source_->SetAutoFocus(*focus);
    if (!live) {
      if (options_.lockstep) {
        if (!WaitForClock(frame.seconds)) return;
      } else {
        // An absolute deadline: a slow frame delays the next ones only until they catch up, and
        // none is skipped.
        std::this_thread::sleep_until(
            start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frame.seconds)));
      }
    }
    // Live frames carry no timestamp, so the tracker gets the time since the start.
    const double now = live ? std::chrono::duration<double>(Clock::now() - start).count() : frame.seconds;
    TrackResult result;
    try {
      result = tracker->Process(frame.View(), now);
    } catch (const cv::Exception& e) {
      return finish(State::Failed, std::string("tracking failed: ") + e.what());
    }
    std::shared_ptr<const Image> picture = PictureOf(frame);
    {
      // Result, picture and count change under one lock, so a snapshot never pairs a picture with
      // another frame's pose.
      std::lock_guard lock(mutex_);
      latest_.result = result;
      latest_.picture = std::move(picture);
      latest_.videoSeconds = frame.seconds;
      ++latest_.frames;
    }
    changed_.notify_all();
    // An empty problem means a normal end; the last picture and result stay published.
    if (!source_->Read(frame, problem)) {
      return finish(problem.empty() ? State::Ended : State::Failed, problem);
    }
  }
}

}  // namespace engine
