#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/platform/image.h"

namespace engine {

// Outcome of a request that may need the user's consent, as phone platforms report it.
enum class PermissionResult { Denied, Granted, ShouldAsk };

// "Denied", "Granted" or "ShouldAsk", for logs and traces.
std::string_view PermissionResultName(PermissionResult result);

// The platform's "save image to the photo gallery" service.
class Gallery {
 public:
  virtual ~Gallery();
  // Saves image as a PNG named fileName (e.g. "Woolisaurs2024-05-01_17-03-09.png") in album
  // (e.g. "Woolisaurs"); Granted once the picture is stored.
  virtual PermissionResult SaveImageToGallery(const Image& image, std::string_view album,
                                              std::string_view fileName) = 0;
};

// Desktop gallery: pictures go to <picturesRoot>/<album>/<fileName>. An existing picture
// is never replaced; a taken name becomes "<stem> (1).png", "<stem> (2).png", ... Album and
// file name are outside input and must each be a single plain name (no separators, not
// "." or ".."), the file name ending in ".png"; anything else is Denied with a logged line,
// as is any failure to write.
class FolderGallery : public Gallery {
 public:
  // picturesRoot is created on the first save if missing (see DefaultPicturesDir()).
  explicit FolderGallery(std::filesystem::path picturesRoot);

  PermissionResult SaveImageToGallery(const Image& image, std::string_view album, std::string_view fileName) override;

  // The folder albums are created in.
  const std::filesystem::path& PicturesRoot() const { return picturesRoot; }

  // Called after each successful save with "<album>/<name actually used>" and the size in
  // pixels.
  std::function<void(const std::string& albumRelativePath, int width, int height)> onSaved;

 private:
  std::filesystem::path picturesRoot;
};

}  // namespace engine
