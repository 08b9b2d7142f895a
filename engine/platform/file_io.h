#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>
#include <vector>

namespace engine {

// Reads a whole file into out; a missing file yields std::errc::no_such_file_or_directory.
std::error_code ReadFileBytes(const std::filesystem::path& file, std::vector<uint8_t>& out);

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
