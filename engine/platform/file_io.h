#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <span>
#include <string>
#include <system_error>
#include <vector>

namespace engine {

inline constexpr std::size_t kNoSizeLimit = std::numeric_limits<std::size_t>::max();

// Reads a whole file into out. Errors: a missing file gives no_such_file_or_directory; a
// folder is_a_directory; a FIFO, socket or device invalid_argument, at once (it is never
// waited on); a file of more than maxBytes bytes file_too_large, before anything is read.
// On error out is empty.
std::error_code ReadFileBytes(const std::filesystem::path& file, std::vector<uint8_t>& out,
                              std::size_t maxBytes = kNoSizeLimit);

// One line for a ReadFileBytes error, for messages such as "cannot read 'x': <this>".
std::string DescribeReadError(std::error_code error, std::size_t maxBytes = kNoSizeLimit);

// Replaces file with bytes so that a crash at any moment leaves either the complete old or
// the complete new contents: hidden temp file in the same folder, fsync, rename, fsync folder.
// The folder must exist.
std::error_code WriteFileAtomic(const std::filesystem::path& file, std::span<const uint8_t> bytes);

// Renames from to to unless to already exists (then std::errc::file_exists and nothing
// changes). Both must be on the same filesystem. Atomic where the filesystem supports
// RENAME_NOREPLACE or hard links; otherwise falls back to check-then-rename.
std::error_code RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

// Flushes a folder's entry list so a rename into it survives power loss; best effort, since
// some filesystems cannot fsync folders.
void SyncDirectory(const std::filesystem::path& folder);

}  // namespace engine
