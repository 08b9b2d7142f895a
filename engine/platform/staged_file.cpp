#include "engine/platform/staged_file.h"

#include <atomic>
#include <cassert>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/file_io.h"

namespace engine {
namespace {

std::error_code FromErrno(int err) { return {err, std::generic_category()}; }

// Built by appending: GCC 12 at -O3 reports a false -Wrestrict for `"." + std::string`,
// which inserts at the front of the temporary.
std::string TempPrefix(const std::filesystem::path& target) {
  std::string prefix = ".";
  prefix += target.filename().string();
  prefix += ".tmp-";
  return prefix;
}

// 64 unpredictable bits: a leftover of any earlier run, whatever its pid, names a given
// temp file with chance 2^-64, so a few retries on EEXIST always find a free name.
uint64_t RandomSuffix() {
  uint64_t value = 0;
#if defined(__EMSCRIPTEN__)
  // The browser's C library links no getrandom; getentropy draws on the page's crypto.
  if (::getentropy(&value, sizeof value) == 0) return value;
#else
  if (::getrandom(&value, sizeof value, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof value)) return value;
#endif
  // No entropy yet (very early boot): still distinct within this process, and the clock
  // keeps it apart from leftovers of earlier ones.
  static std::atomic<uint64_t> counter{0};
  const auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  return (now * 0x9E3779B97F4A7C15ull) ^ counter.fetch_add(1);
}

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

std::optional<StagedFile> StagedFile::Create(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                                             std::error_code& error) {
  const std::filesystem::path folder = target.parent_path();
  // The pid only helps a person tell whose leftover a file is; the random part makes it unique.
  const std::string prefix = TempPrefix(target) + std::to_string(::getpid()) + "-";

  // O_EXCL: a temp left behind by a crashed run is never reused or written through.
  // Mode 0666 lets the umask decide, as for any file the user creates.
  int fd = -1;
  std::filesystem::path temp;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    char suffix[17];
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(RandomSuffix()));
    temp = folder / (prefix + suffix);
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

StagedFile::StagedFile(StagedFile&& other) noexcept : tempPath(std::move(other.tempPath)) { other.tempPath.clear(); }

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

int StagedFile::RemoveLeftovers(const std::filesystem::path& target) {
  const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
  const std::string prefix = TempPrefix(target);
  std::error_code ec;
  std::filesystem::directory_iterator entries(folder, ec);
  if (ec) return 0;
  int removed = 0;
  for (const std::filesystem::directory_entry& entry : entries) {
    if (!entry.path().filename().string().starts_with(prefix)) continue;
    // Only what staging creates: a plain file (never a folder, nor what a link points at).
    struct stat info {};
    if (::lstat(entry.path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (::unlink(entry.path().c_str()) == 0) ++removed;
  }
  return removed;
}

}  // namespace engine
