#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "engine/platform/image.h"

namespace engine {

// Outcome of a request that may need the user's consent, as phone platforms report it.
enum class PermissionResult { Denied, Granted, ShouldAsk };

// "Denied", "Granted" or "ShouldAsk", for logs and traces.
std::string_view PermissionResultName(PermissionResult result);

// A save started with Gallery::StartSaveImageToGallery: the gallery's answer once it has
// one. Copies share the answer; a default-made one is answered Denied at once.
class PendingSave {
 public:
  PendingSave();
  explicit PendingSave(std::shared_future<PermissionResult> answer) : answer_(std::move(answer)) {}
  // The gallery has answered (never blocks).
  bool Ready() const;
  // The answer, waiting for it if the save is still under way.
  PermissionResult Wait() const;

 private:
  std::shared_future<PermissionResult> answer_;
};

// The platform's "save image to the photo gallery" service.
class Gallery {
 public:
  virtual ~Gallery();
  // Saves image as a PNG named fileName (e.g. "Woolisaurs2024-05-01_17-03-09.png") in album
  // (e.g. "Woolisaurs"); Granted once the picture is stored.
  virtual PermissionResult SaveImageToGallery(const Image& image, std::string_view album,
                                              std::string_view fileName) = 0;
  // The same, handing the picture over so that encoding and writing may run off the
  // caller's thread; the answer comes through the PendingSave. This default saves at once.
  virtual PendingSave StartSaveImageToGallery(Image image, std::string album, std::string fileName);
  // Returns once every save started before the call has ended. This default has none.
  virtual void WaitForPendingSaves() {}
};

// Desktop gallery: pictures go to <picturesRoot>/<album>/<fileName>. An existing picture
// is never replaced; a taken name becomes "<stem> (1).png", "<stem> (2).png", ... Album and
// file name are outside input and must each be a single plain name (no separators, not
// "." or ".."), the file name ending in ".png"; anything else is Denied with a logged line,
// as is any failure to write.
//
// With `inBackground`, StartSaveImageToGallery queues the picture for one worker thread,
// which encodes and writes the pictures in the order they came; the caller's frame only
// pays for the hand-over. Destroying the gallery waits for every queued picture, so none
// is lost to a quick exit. Without it (tests, scripted runs, whose traces must not depend
// on a thread's timing) every save ends inside the call.
class FolderGallery : public Gallery {
 public:
  // zlib's level for the pictures (see PngEncodeOptions): the fastest, about 20% faster
  // than zlib's default for 7% more bytes on the Museum's pictures (bench/museum_bench).
  static constexpr int kCompressionLevel = 1;

  // picturesRoot is created on the first save if missing (see DefaultPicturesDir()).
  explicit FolderGallery(std::filesystem::path picturesRoot, bool inBackground = false);
  ~FolderGallery() override;
  FolderGallery(const FolderGallery&) = delete;
  FolderGallery& operator=(const FolderGallery&) = delete;

  PermissionResult SaveImageToGallery(const Image& image, std::string_view album, std::string_view fileName) override;
  PendingSave StartSaveImageToGallery(Image image, std::string album, std::string fileName) override;
  void WaitForPendingSaves() override;
  bool inBackground() const { return inBackground_; }

  // The folder albums are created in.
  const std::filesystem::path& PicturesRoot() const { return picturesRoot; }

  // Called after each successful save with "<album>/<name actually used>" and the size in
  // pixels, on the thread that saved (the worker's, in the background). Set it while no
  // save is under way.
  std::function<void(const std::string& albumRelativePath, int width, int height)> onSaved;

 private:
  struct Job {
    Image image;
    std::string album;
    std::string fileName;
    std::promise<PermissionResult> answer;
  };
  void Work();

  std::filesystem::path picturesRoot;
  const bool inBackground_;
  // Guarded by mutex_: the queue, the count of jobs taken but not finished, stopping_.
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> queue_;
  int busy_ = 0;
  bool stopping_ = false;
  std::thread worker_;  // started with the first background save
};

}  // namespace engine
