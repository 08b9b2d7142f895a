#include "engine/platform/staged_file.h"

#include <atomic>
#include <cassert>
#include <cerrno>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "engine/platform/file_io.h"

namespace engine {
namespace {

std::error_code FromErrno(int err) { return {err, std::generic_category()}; }

// Process-wide, so concurrent stagings never pick the same name.
std::atomic<unsigned> nextTempNumber{0};

std::error_code WriteAll(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0) {
      if (errno == EINTR) continue;
      return FromErrno(errno);
    }
    done += static_cast<size_t>(wrote);
  }
  return {};
}

}  // namespace

std::optional<StagedFile> StagedFile::Create(const std::filesystem::path& target,
                                             std::span<const uint8_t> bytes,
                                             std::error_code& error) {
  const std::filesystem::path folder = target.parent_path();
  const std::string prefix =
      "." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-";

  // O_EXCL: a temp left behind by a crashed run (same pid after reboot) is never reused.
  // Mode 0666 lets the umask decide, as for any file the user creates.
  int fd = -1;
  std::filesystem::path temp;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = folder / (prefix + std::to_string(nextTempNumber.fetch_add(1)));
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) {
      error = FromErrno(errno);
      return std::nullopt;
    }
  }
  if (fd < 0) {
    error = std::make_error_code(std::errc::file_exists);
    return std::nullopt;
  }

  StagedFile staged(temp);
  error = WriteAll(fd, bytes);
  if (!error && ::fsync(fd) != 0) error = FromErrno(errno);
  // close() can report a deferred write error (e.g. NFS quota), so it counts too.
  if (::close(fd) != 0 && !error) error = FromErrno(errno);
  if (error) return std::nullopt;  // staged's destructor removes the partial file
  return staged;
}

StagedFile::StagedFile(StagedFile&& other) noexcept : tempPath(std::move(other.tempPath)) {
  other.tempPath.clear();
}

StagedFile& StagedFile::operator=(StagedFile&& other) noexcept {
  if (this != &other) {
    Discard();
    tempPath = std::move(other.tempPath);
    other.tempPath.clear();
  }
  return *this;
}

StagedFile::~StagedFile() { Discard(); }

void StagedFile::Discard() noexcept {
  if (!tempPath.empty()) ::unlink(tempPath.c_str());
  tempPath.clear();
}

std::error_code StagedFile::CommitReplacing(const std::filesystem::path& target) {
  assert(!tempPath.empty() && "StagedFile committed twice or after a move");
  if (std::rename(tempPath.c_str(), target.c_str()) != 0) return FromErrno(errno);
  tempPath.clear();
  SyncDirectory(target.parent_path());
  return {};
}

std::error_code StagedFile::CommitIfAbsent(const std::filesystem::path& target) {
  assert(!tempPath.empty() && "StagedFile committed twice or after a move");
  if (std::error_code error = RenameNoReplace(tempPath, target)) return error;
  tempPath.clear();
  SyncDirectory(target.parent_path());
  return {};
}

}  // namespace engine
