#pragma once
// What the libraries under SDL expect of a desktop session, set up before SDL starts, so
// that the first line a player sees is the game's own and not a library's complaint.
//
// - XDG_RUNTIME_DIR: Wayland's client library prints an error while SDL probes for a
//   Wayland display when the variable is unset, and sound servers' clients look there.
//   Where it is unset (or not an absolute path, which those libraries reject), it is
//   pointed at a private folder of this user, as Qt does.
// - ALSA: with no sound card, its configuration prints a screenful of "ALSA lib ..." lines
//   while SDL looks for an audio device; SDL's own error already says why, and our log
//   line says the game plays silently, so ALSA's lines are dropped.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The runtime folder to use when `current` (the variable's value, or null) is not usable:
// `temp`/woolisaurs-runtime-`uid`, made if missing, readable by its owner only. Null when
// `current` is an absolute path (left alone), or when that folder cannot be had safely (a
// link, a file, another user's folder): `error` then says why.
std::optional<std::filesystem::path> PrivateRuntimeDir(const char* current, const std::filesystem::path& temp,
                                                       unsigned uid, std::string* error);

// Sets XDG_RUNTIME_DIR as above (logs once when it cannot) and quiets ALSA's error lines.
// Call before SDL starts a subsystem; later calls do nothing.
void PrepareDesktopEnvironment();

}  // namespace engine
