#pragma once
// Engine-internal: how the settings store, the gallery and WriteFileAtomic replace a file
// whole. Game code uses those.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <system_error>

namespace engine {

// A complete, fsynced file under a hidden temporary name (".<name>.tmp-<pid>-<random>") next
// to its destination, waiting to be moved into place. Readers never see partial contents:
// the destination name only ever points at a finished file. Deleted on destruction unless
// committed. Move-only.
class StagedFile {
 public:
  // Writes bytes beside target (same folder, which must exist); nullopt and error on failure.
  static std::optional<StagedFile> Create(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                                          std::error_code& error);

  StagedFile(StagedFile&& other) noexcept;
  StagedFile& operator=(StagedFile&& other) noexcept;
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;
  ~StagedFile();

  // Moves the file to target, replacing what is there; target must be on the same filesystem.
  std::error_code CommitReplacing(const std::filesystem::path& target);

  // Moves the file to target only if that name is free; std::errc::file_exists otherwise,
  // and the staged file stays available for another name.
  std::error_code CommitIfAbsent(const std::filesystem::path& target);

  // Deletes every temporary file staged for target (by any process) that a crash left in its
  // folder; returns how many. Only for a caller that knows nobody is staging for target right
  // now, such as the holder of a lock on it: a live writer's temp would vanish before its
  // commit.
  static int RemoveLeftovers(const std::filesystem::path& target);

  // The temporary file's path; empty once committed.
  const std::filesystem::path& TempPath() const { return tempPath; }

 private:
  explicit StagedFile(std::filesystem::path temp) : tempPath(std::move(temp)) {}
  void Discard() noexcept;

  std::filesystem::path tempPath;
};

}  // namespace engine
