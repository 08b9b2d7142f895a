// The OpenCV videoio frame source.

#include "engine/ar/frame_source.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include <opencv2/core.hpp>
#include <opencv2/core/utils/logger.hpp>
#include <opencv2/videoio.hpp>

namespace engine {

namespace {

class VideoCaptureSource final : public FrameSource {
 public:
  explicit VideoCaptureSource(std::string what) : what_(std::move(what)) {
    index_ = !what_.empty() && what_.size() <= 3 &&
             std::all_of(what_.begin(), what_.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
    device_ = index_ || what_.rfind("/dev/", 0) == 0;
  }

  bool Open(std::string& problem) override {
    bool opened = false;
    try {
      if (index_) {
        opened = capture_.open(std::stoi(what_), cv::CAP_V4L2);
      } else if (device_) {
        opened = capture_.open(what_, cv::CAP_V4L2);
      } else {
        std::error_code e;
        if (!std::filesystem::is_regular_file(what_, e)) {
          problem = "there is no video file '" + what_ + "'";
          return false;
        }
        // FFmpeg reads every usual recording; OpenCV's own MJPEG reader is there if a
        // build lacks it. Not every backend: the others try cameras and plugins first
        // (gPhoto2 scans USB for one, slowly, and keeps what it allocates).
        opened = capture_.open(what_, cv::CAP_FFMPEG) || capture_.open(what_, cv::CAP_OPENCV_MJPEG);
      }
    } catch (const cv::Exception& e) {
      problem = e.what();
      return false;
    }
    if (!opened || !capture_.isOpened()) {
      problem = device_ ? "the camera '" + what_ + "' cannot be opened (is it connected, and free?)"
                        : "the video '" + what_ + "' cannot be opened (not a video this build can decode)";
      return false;
    }
    if (!device_) {
      fps_ = capture_.get(cv::CAP_PROP_FPS);
      if (!(fps_ > 1.0 && fps_ < 1000.0)) fps_ = 30.0;
    }
    return true;
  }

  bool Read(OwnedFrame& frame, std::string& problem) override {
    cv::Mat picture;
    bool read = false;
    try {
      read = capture_.read(picture);
    } catch (const cv::Exception& e) {
      problem = e.what();
      return false;
    }
    if (!read || picture.empty()) {
      if (frames_ == 0) {
        problem =
            device_ ? "the camera '" + what_ + "' gives no pictures" : "the video '" + what_ + "' cannot be decoded";
      }
      return false;
    }
    if (picture.type() != CV_8UC3) {
      problem = "the camera '" + what_ + "' gives pictures of an unexpected kind";
      return false;
    }
    frame.width = picture.cols;
    frame.height = picture.rows;
    frame.format = PixelFormat::Bgr8;
    const std::size_t rowBytes = static_cast<std::size_t>(picture.cols) * 3;
    frame.pixels.resize(rowBytes * static_cast<std::size_t>(picture.rows));
    for (int y = 0; y < picture.rows; ++y) {
      std::copy_n(picture.ptr<std::uint8_t>(y), rowBytes, frame.pixels.data() + rowBytes * static_cast<std::size_t>(y));
    }
    frame.seconds = device_ ? 0.0 : static_cast<double>(frames_) / fps_;
    ++frames_;
    return true;
  }

  void SetAutoFocus(bool continuous) override {
    if (!device_ || !capture_.isOpened()) return;
    try {
      capture_.set(cv::CAP_PROP_AUTOFOCUS, continuous ? 1.0 : 0.0);
    } catch (const cv::Exception&) {
      // A camera without the control keeps its own focus.
    }
  }

  bool live() const override { return device_; }
  std::string name() const override { return what_; }

 private:
  std::string what_;
  bool index_ = false;
  bool device_ = false;
  cv::VideoCapture capture_;
  double fps_ = 30.0;
  long frames_ = 0;
};

}  // namespace

std::unique_ptr<FrameSource> MakeVideoCapture(const std::string& what) {
  // The player gets one line of ours for a source that fails; OpenCV's own warnings for
  // each backend it tried would bury it.
  cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_SILENT);
  return std::make_unique<VideoCaptureSource>(what);
}

}  // namespace engine
