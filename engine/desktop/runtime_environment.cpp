// The desktop session's environment for the libraries under SDL (details in the header).
// Implemented features: a private XDG_RUNTIME_DIR when unset; ALSA's error lines dropped.

#include "engine/desktop/runtime_environment.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/core/log.h"

namespace engine {

std::optional<std::filesystem::path> PrivateRuntimeDir(const char* current, const std::filesystem::path& temp,
                                                       unsigned uid, std::string* error) {
  if (current && current[0] == '/') return std::nullopt;
  const std::filesystem::path dir = temp / ("woolisaurs-runtime-" + std::to_string(uid));
  auto fail = [&](const std::string& why) -> std::optional<std::filesystem::path> {
    if (error) *error = dir.string() + ": " + why;
    return std::nullopt;
  };
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return fail(std::strerror(errno));
  // lstat: a link planted in a shared temp folder must not lend us someone else's folder.
  struct stat info {};
  if (::lstat(dir.c_str(), &info) != 0) return fail(std::strerror(errno));
  if (!S_ISDIR(info.st_mode)) return fail("not a folder");
  if (info.st_uid != uid) return fail("belongs to another user");
  if ((info.st_mode & 0777) != 0700 && ::chmod(dir.c_str(), 0700) != 0) return fail(std::strerror(errno));
  return dir;
}

namespace {

// ALSA's error handler type; its header is not needed for one call made through dlsym.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using AlsaSetHandler = int (*)(AlsaErrorHandler handler);

void DropAlsaError(const char*, int, const char*, int, const char*, ...) {}

// SDL reaches ALSA through the same shared library, so a handler set here is the one its
// calls report to. Without ALSA there is nothing to quiet; the library is never unloaded.
void QuietAlsaErrors() {
  void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return;
  if (auto set = reinterpret_cast<AlsaSetHandler>(::dlsym(alsa, "snd_lib_error_set_handler"))) set(&DropAlsaError);
}

}  // namespace

void PrepareDesktopEnvironment() {
  static bool prepared = false;
  if (prepared) return;
  prepared = true;
  std::error_code ec;
  std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (ec) temp = "/tmp";
  std::string error;
  if (auto dir = PrivateRuntimeDir(std::getenv("XDG_RUNTIME_DIR"), temp, ::getuid(), &error)) {
    ::setenv("XDG_RUNTIME_DIR", dir->c_str(), 1);
  } else if (!error.empty()) {
    Log::Warn("XDG_RUNTIME_DIR is not set and no private one could be made (" + error + ")");
  }
  QuietAlsaErrors();
}

}  // namespace engine
