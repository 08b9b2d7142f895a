/*
 * Reads whole files into memory, replaces files through a staged copy, and renames without
 * overwriting, all on POSIX calls. Failures come back as std::error_code values rather than
 * exceptions made here, and DescribeReadError turns the ones ReadFileBytes produces into text. The
 * functions share no state; WriteFileAtomic leaves the staging and the commit to StagedFile.
 */
#include "engine/platform/file_io.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/staged_file.h"

namespace engine {
namespace {

// The generic category lets callers compare an errno value with std::errc, as DescribeReadError
// does.
std::error_code FromErrno(int err) { return {err, std::generic_category()}; }

}  // namespace

std::error_code ReadFileBytes(const std::filesystem::path& file, std::vector<uint8_t>& out, std::size_t maxBytes) {
  out.clear();
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return FromErrno(errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    // Saved first, because close() may overwrite errno.
    const int err = errno;
    ::close(fd);
    return FromErrno(err);
  }
  // The type is checked on the open descriptor, so it describes the very file that is read even if
  // the path changes meanwhile.
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::make_error_code(S_ISDIR(info.st_mode) ? std::errc::is_a_directory : std::errc::invalid_argument);
  }
  if (info.st_size > 0 && static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    ::close(fd);
    return std::make_error_code(std::errc::file_too_large);
  }
  // The size only saves reallocations: the loop reads until end of file, so a file that reports 0
  // bytes but has contents is still read whole.
  if (info.st_size > 0) out.reserve(static_cast<size_t>(info.st_size));
  uint8_t chunk[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      out.clear();
      return FromErrno(err);
    }
    if (got == 0) break;
    // A file that grows while it is read is held to the same limit.
    if (out.size() + static_cast<size_t>(got) > maxBytes) {
      ::close(fd);
      out.clear();
      return std::make_error_code(std::errc::file_too_large);
    }
    out.insert(out.end(), chunk, chunk + got);
  }
  ::close(fd);
  return {};
}

std::string DescribeReadError(std::error_code error, std::size_t maxBytes) {
  if (error == std::errc::is_a_directory) return "it is a folder, not a file";
  if (error == std::errc::invalid_argument) return "it is not a regular file";
  if (error == std::errc::file_too_large) {
    return maxBytes == kNoSizeLimit ? "it is too large" : "it is larger than " + std::to_string(maxBytes) + " bytes";
  }
  return error.message();
}

std::error_code WriteFileAtomic(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
  std::error_code error;
  std::optional<StagedFile> staged = StagedFile::Create(file, bytes, error);
  if (!staged) return error;
  return staged->CommitReplacing(file);
}

std::error_code RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  int err = 0;
  // The browser's C library has no renameat2: the fallbacks below serve it.
#if defined(RENAME_NOREPLACE)
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
  err = errno;
  // These three mean the flag or call is unsupported; anything else, such as EEXIST for a taken
  // name, is the final answer.
  if (err != EINVAL && err != ENOSYS && err != ENOTSUP) return FromErrno(err);
#endif

  // No RENAME_NOREPLACE on this filesystem: link() refuses to replace as well.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return {};
  }
  err = errno;
  if (err != EPERM && err != ENOTSUP && err != ENOSYS && err != EMLINK) return FromErrno(err);

  // No hard links either (FAT and friends): a small race window is unavoidable here.
  struct stat info {};
  // lstat() does not follow links, so a dangling symlink at the destination also counts as taken.
  // Only ENOENT shows that the name is free.
  if (::lstat(to.c_str(), &info) == 0) return std::make_error_code(std::errc::file_exists);
  if (errno != ENOENT) return FromErrno(errno);
  if (std::rename(from.c_str(), to.c_str()) != 0) return FromErrno(errno);
  return {};
}

void SyncDirectory(const std::filesystem::path& folder) {
  // A bare file name has an empty parent path, which open() would reject; it means the current
  // folder.
  const std::filesystem::path target = folder.empty() ? std::filesystem::path(".") : folder;
  const int fd = ::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace engine
