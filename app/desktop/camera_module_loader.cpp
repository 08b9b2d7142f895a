/*
 * Finds and opens the files that belong to the program itself: the camera module and the card's
 * picture. With WOOL_AR_MODULE defined, both are searched for in the places ProgramFilePlaces
 * lists; the module is then opened with dlopen and the picture read as a PNG. Without it, both
 * come from functions linked into the program. A failed search or load gives null and a one-line
 * reason in the caller's problem string.
 */
#include "app/desktop/camera_module_loader.h"

#include <system_error>

#include "app/camera/target_image.h"
#include "engine/platform/png.h"

#ifdef WOOL_AR_MODULE
#include <dlfcn.h>
#endif

namespace woolisaurs::desktop {

namespace fs = std::filesystem;

std::vector<fs::path> ProgramFilePlaces(std::string_view file, std::string& problem) {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  // Both places are built from this path, so a relative one would make them depend on the current
  // folder.
  if (error || !program.is_absolute()) {
    problem =
        std::string{"cannot find the program's own folder ("}.append(error ? error.message() : program.string()) + ")";
    return {};
  }
  const fs::path folder = program.parent_path();
  // A program at /opt/game/bin/app gives /opt/game/bin/FILE, then /opt/game/lib/woolisaurs/FILE;
  // the ".." is folded as text, without asking the file system.
  return {folder / file, (folder / ".." / "lib" / "woolisaurs" / file).lexically_normal()};
}

namespace {

#ifdef WOOL_AR_MODULE

// "A or B": where a file was looked for, for a message.
std::string Places(const std::vector<fs::path>& places) {
  std::string out;
  for (const fs::path& place : places) {
    if (!out.empty()) out += " or ";
    out += place.string();
  }
  return out;
}

// The first of the places that holds a file, or empty.
fs::path Found(const std::vector<fs::path>& places) {
  for (const fs::path& file : places) {
    std::error_code error;
    // The error is dropped on purpose: a place that cannot be examined counts as not holding the
    // file.
    if (fs::is_regular_file(file, error)) return file;
  }
  return {};
}

// Open fills one of the two: the module, or the reason there is none.
struct Loaded {
  const CameraModule* module = nullptr;
  std::string problem;
};

Loaded Open() {
  std::string problem;
  const std::vector<fs::path> places = ProgramFilePlaces(kCameraModuleFile, problem);
  if (places.empty()) return {nullptr, std::string{"cannot load the camera module: "} + problem};
  const fs::path file = Found(places);
  if (file.empty()) {
    return {nullptr, std::string{"the camera module is missing (no "}.append(Places(places)) +
                         "): build it with the program, or install the game whole"};
  }
  // An absolute path: the loader searches nowhere else for the module itself.
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    return {nullptr, std::string{"cannot load the camera module "}.append(file.string()) + " (" +
                         (why ? why : "unknown error") + ")"};
  }
  // Never closed: feeds and their workers run the module's code until the process ends.
  using Entry = const CameraModule* (*)(int);
  // dlsym returns an untyped pointer, so Entry must match the signature the module exports under
  // this name.
  auto entry = reinterpret_cast<Entry>(dlsym(handle, kCameraModuleEntry));
  if (!entry) {
    return {nullptr, std::string{"cannot use "}.append(file.string()) + ": it has no " + kCameraModuleEntry +
                         " (not the game's camera module)"};
  }
  // The module is told which version this program expects, and a null answer is taken as a
  // mismatch.
  const CameraModule* module = entry(kCameraModuleVersion);
  if (!module) {
    return {nullptr, std::string{"cannot use the camera module "}.append(file.string()) +
                         ": it is from another build of the game (rebuild or reinstall both)"};
  }
  return {module, {}};
}

#endif

}  // namespace

const CameraModule* LoadCameraModule(std::string& problem) {
#ifdef WOOL_AR_MODULE
  // Open runs once, on the first call, and a failure is kept too: a module put in place later is
  // not noticed until the program restarts.
  static const Loaded loaded = Open();
  problem = loaded.problem;
  return loaded.module;
#else
  problem.clear();
  return WoolisaursCameraModule(kCameraModuleVersion);
#endif
}

// Nothing is cached here: each successful call reads or draws the picture anew.
std::shared_ptr<const engine::Image> LoadCardPicture(std::string& problem) {
#ifdef WOOL_AR_MODULE
  const std::vector<fs::path> places = ProgramFilePlaces(kCardPictureFile, problem);
  if (places.empty()) return nullptr;
  const fs::path file = Found(places);
  if (file.empty()) {
    problem = std::string{"the printed card's picture is missing (no "}.append(Places(places)) + ")";
    return nullptr;
  }
  std::string error;
  std::optional<engine::Image> picture = engine::ReadPng(file, &error);
  if (!picture) {
    problem = std::string{"cannot read the printed card's picture "}.append(file.string()) + ": " + error;
    return nullptr;
  }
  return std::make_shared<const engine::Image>(std::move(*picture));
#else
  problem.clear();
  return std::make_shared<const engine::Image>(PrintedTargetImage(kCardPixelsPerMetre));
#endif
}

}  // namespace woolisaurs::desktop
