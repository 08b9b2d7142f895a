#include "engine/platform/gallery.h"

#include <chrono>
#include <exception>
#include <optional>
#include <vector>

#include "engine/platform/platform_log.h"
#include "engine/platform/png.h"
#include "engine/platform/staged_file.h"

namespace engine {
namespace {

constexpr std::string_view kExtension = ".png";
// Beyond "<stem> (9999).png" the album is clearly being flooded; give up instead of probing.
constexpr int kMaxNumberedCopies = 9999;

// Why name cannot be used as one path component inside the album, or nothing if it can.
std::optional<std::string> UnsafeComponent(std::string_view name) {
  if (name.empty()) return "is empty";
  if (name == "." || name == "..") return "refers to a folder";
  for (const char c : name) {
    if (c == '/' || c == '\\') return "contains a path separator";
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return "contains a control character";
  }
  return std::nullopt;
}

bool HasPngExtension(std::string_view name) {
  if (name.size() <= kExtension.size()) return false;  // ".png" alone has no stem
  const std::string_view tail = name.substr(name.size() - kExtension.size());
  for (size_t i = 0; i < tail.size(); ++i) {
    const char lower = (tail[i] >= 'A' && tail[i] <= 'Z') ? static_cast<char>(tail[i] - 'A' + 'a') : tail[i];
    if (lower != kExtension[i]) return false;
  }
  return true;
}

// Outside input goes into the log quoted, with control bytes masked.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    out += (byte < 0x20 || byte == 0x7F) ? '?' : c;
  }
  out += '"';
  return out;
}

PermissionResult Deny(const std::string& reason) {
  detail::LogLine("gallery: picture not saved: " + reason);
  return PermissionResult::Denied;
}

}  // namespace

std::string_view PermissionResultName(PermissionResult result) {
  switch (result) {
    case PermissionResult::Denied:
      return "Denied";
    case PermissionResult::Granted:
      return "Granted";
    case PermissionResult::ShouldAsk:
      return "ShouldAsk";
  }
  return "Unknown";
}

PendingSave::PendingSave() {
  std::promise<PermissionResult> denied;
  denied.set_value(PermissionResult::Denied);
  answer_ = denied.get_future().share();
}

bool PendingSave::Ready() const { return answer_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

PermissionResult PendingSave::Wait() const { return answer_.get(); }

Gallery::~Gallery() = default;

PendingSave Gallery::StartSaveImageToGallery(Image image, std::string album, std::string fileName) {
  std::promise<PermissionResult> answer;
  answer.set_value(SaveImageToGallery(image, album, fileName));
  return PendingSave(answer.get_future().share());
}

FolderGallery::FolderGallery(std::filesystem::path picturesRoot, bool inBackground)
    : picturesRoot(std::move(picturesRoot)), inBackground_(inBackground) {}

FolderGallery::~FolderGallery() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  // The worker empties the queue before it ends: no picture is dropped at exit.
  if (worker_.joinable()) worker_.join();
}

PendingSave FolderGallery::StartSaveImageToGallery(Image image, std::string album, std::string fileName) {
  if (!inBackground_) return Gallery::StartSaveImageToGallery(std::move(image), std::move(album), std::move(fileName));
  Job job{std::move(image), std::move(album), std::move(fileName), {}};
  PendingSave pending(job.answer.get_future().share());
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(job));
    if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
  }
  changed_.notify_all();
  return pending;
}

void FolderGallery::WaitForPendingSaves() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
}

void FolderGallery::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, and nothing left to save
    Job job = std::move(queue_.front());
    queue_.pop_front();
    ++busy_;
    lock.unlock();
    // Nothing may escape the worker (it would end the program): a picture that cannot be
    // saved for any reason, memory included, is refused like any other.
    PermissionResult result = PermissionResult::Denied;
    try {
      result = SaveImageToGallery(job.image, job.album, job.fileName);
    } catch (const std::exception& e) {
      result = Deny(std::string("cannot save the picture: ") + e.what());
    }
    job.answer.set_value(result);
    lock.lock();
    --busy_;
    changed_.notify_all();
  }
}

PermissionResult FolderGallery::SaveImageToGallery(const Image& image, std::string_view album,
                                                   std::string_view fileName) {
  if (auto why = UnsafeComponent(album)) return Deny("album name " + Quoted(album) + " " + *why);
  if (auto why = UnsafeComponent(fileName)) {
    return Deny("file name " + Quoted(fileName) + " " + *why);
  }
  if (!HasPngExtension(fileName)) return Deny("file name " + Quoted(fileName) + " does not end in .png");

  // Encoded before any folder is made, so a refused picture leaves no trace.
  std::string reason;
  const std::vector<uint8_t> bytes = EncodePng(image, PngEncodeOptions{.compressionLevel = kCompressionLevel}, &reason);
  if (bytes.empty()) return Deny(reason);

  const std::filesystem::path folder = picturesRoot / album;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return Deny("cannot create album folder " + folder.string() + ": " + ec.message());

  std::optional<StagedFile> staged = StagedFile::Create(folder / fileName, bytes, ec);
  if (!staged) return Deny("cannot write in " + folder.string() + ": " + ec.message());

  // The staged file is written once; only its final name is probed, and each probe is an
  // atomic "rename unless taken", so a picture appearing meanwhile is not replaced either.
  const std::string_view stem = fileName.substr(0, fileName.size() - kExtension.size());
  const std::string_view extension = fileName.substr(stem.size());
  for (int copy = 0; copy <= kMaxNumberedCopies; ++copy) {
    std::string name(fileName);
    if (copy > 0) {
      name = std::string(stem) + " (" + std::to_string(copy) + ")" + std::string(extension);
    }
    ec = staged->CommitIfAbsent(folder / name);
    if (!ec) {
      if (onSaved) onSaved(std::string(album) + "/" + name, image.Width(), image.Height());
      return PermissionResult::Granted;
    }
    if (ec != std::errc::file_exists) {
      return Deny("cannot save " + (folder / name).string() + ": " + ec.message());
    }
  }
  return Deny("too many pictures named like " + Quoted(fileName) + " in " + folder.string());
}

}  // namespace engine
