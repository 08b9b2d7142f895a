#pragma once
// GameWorld: one run of the game without its front end: the scene built from the content
// files, the engine systems it needs (input, physics, audio mixer) and the platform
// services (settings store, gallery, AR tracker, sounds). The desktop game, the headless
// runner and the tests all play through it.

#include <any>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/scene.h"
#include "engine/input/input_source.h"
#include "engine/platform/ar_tracker.h"
#include "engine/platform/clock.h"
#include "engine/platform/gallery.h"
#include "engine/platform/screen_capture.h"
#include "engine/platform/settings_store.h"
#include "world/activity.h"
#include "world/shell_scene.h"
#include "world/sound_bank.h"

namespace engine {
class AudioMixer;
class Input;
class PhysicsWorld;
class ScriptedInput;
}  // namespace engine

namespace woolisaurs {

struct GameWorldOptions {
  // The folder holding shell.json and the other content files; empty: DefaultAssetsDir().
  std::filesystem::path assetsDir;
  // Replaces assetsDir/shell.json when set.
  std::optional<std::filesystem::path> contentFile;
  // The activities built into the shell; unset: the game's own (GameActivities()).
  std::optional<std::vector<Activity>> activities;
  // Changes to the activities' content after it is read from the shipped files and before
  // anything is built: tests and benchmarks tune only what they need (see Tune).
  std::vector<std::pair<GameIndex, std::function<void(std::any& content)>>> tunings;
  // Holds settings.json and the Pictures folder of this run; empty: the user's folders.
  std::filesystem::path dataDir;
  // Pixels.
  int screenWidth = 1280;
  int screenHeight = 720;
  // Seeds every random draw of the run.
  std::uint64_t seed = 1;
  // Where the mixer's output goes; null: a silent device.
  std::unique_ptr<engine::AudioDevice> audioDevice;
  // Where touches come from; null: a ScriptedInput (scriptedInput() reaches it).
  std::unique_ptr<engine::InputSource> inputSource;
  // Runs after the world's own systems are installed and before the scene is built, for a
  // front end to add its systems (renderer, UI drawing).
  std::function<void(engine::Scene&)> installSystems;
  // Makes the read-back of the drawn screen, after installSystems; called with the scene
  // it is to read. Unset: a FixedScreenCapture of a black picture (nothing is drawn).
  std::function<std::unique_ptr<engine::ScreenCapture>(engine::Scene&)> screenCapture;
  // The local clock the screenshots are named by; null: the system's.
  std::unique_ptr<engine::WallClock> clock;
  // Pictures are encoded and written on a worker thread (the interactive game); false
  // saves them within the frame, so a scripted run's trace does not depend on timing.
  bool savePicturesInBackground = false;

  // Adds a change to the content of the activity at `index`, whose content type is Content.
  template <class Content, class Fn>
  void Tune(GameIndex index, Fn change) {
    tunings.emplace_back(index, [change](std::any& content) { change(std::any_cast<Content&>(content)); });
  }
};

// The game's activities, in the order they are built (game/activities.cpp).
std::vector<Activity> GameActivities();

// $WOOLISAURS_ASSETS_DIR if set, else the assets folder of the source tree this was built from.
std::filesystem::path DefaultAssetsDir();

// Puts the game's process-wide state (processState: the session, warning, tutorial,
// dialogue box and debug label statics) back to its program-start values. A new GameWorld
// does it, and so does its end.
void ResetProcessState();

class GameWorld {
 public:
  // One fixed frame of the headless runner and the tests: 1/60 s.
  static constexpr int kFramesPerSecond = 60;
  static constexpr float kFrameSeconds = 1.0f / kFramesPerSecond;

  // Reads every content file first (assets/shell.json, or contentFile, and each
  // activity's), then builds and loads the scene. Throws content::ContentError, naming the
  // file, the field and the problem, on bad content; std::invalid_argument on a list of
  // activities with a GameIndex out of range or twice.
  explicit GameWorld(GameWorldOptions options = {});
  ~GameWorld();
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;

  // Runs one frame of `unscaledSeconds`.
  void Tick(float unscaledSeconds = kFrameSeconds);

  engine::Scene& scene() { return *scene_; }
  const ShellScene& shell() const { return shell_; }
  const ShellContent& content() const { return content_; }
  // The activities built in, in build order.
  const std::vector<Activity>& activities() const { return activities_; }
  // The content (after tuning) and the built parts of the activity at `index`, as the types
  // its entry gives them; std::logic_error if it has none of that type.
  template <class Content>
  const Content& activityContent(GameIndex index) const {
    return Typed<Content>(Find(index).content, index);
  }
  template <class Parts>
  const Parts& activityParts(GameIndex index) const {
    return Typed<Parts>(Find(index).built.parts, index);
  }
  engine::ArTracker& tracker() { return tracker_; }
  engine::SettingsStore& settings() { return *settings_; }
  engine::FolderGallery& gallery() { return *gallery_; }
  engine::ScreenCapture& screenCapture() { return *screenCapture_; }
  const engine::WallClock& clock() const { return *clock_; }
  SoundBank& sounds() { return sounds_; }
  engine::Input& input() { return *input_; }
  engine::PhysicsWorld& physics() { return *physics_; }
  engine::AudioMixer& mixer() { return *mixer_; }
  // The scripted touch source, or null when another source feeds Input (the options gave
  // one, or a front end replaced it).
  engine::ScriptedInput* scriptedInput();

 private:
  struct Running {
    GameIndex index = GameIndex::None;
    std::any content;
    BuiltActivity built;
  };
  const Running& Find(GameIndex index) const;
  template <class T>
  static const T& Typed(const std::any& value, GameIndex index) {
    if (const T* typed = std::any_cast<T>(&value)) return *typed;
    throw std::logic_error("GameWorld: the activity " + std::string(GameIndexName(index)) +
                           " has no part of the asked type");
  }

  // The services outlive the scene: its components hold plain pointers to them.
  ShellContent content_;
  std::vector<Activity> activities_;
  std::vector<Running> running_;
  std::unique_ptr<engine::SettingsStore> settings_;
  std::unique_ptr<engine::FolderGallery> gallery_;
  std::unique_ptr<engine::WallClock> clock_;
  std::unique_ptr<engine::ScreenCapture> screenCapture_;
  engine::ArTracker tracker_;
  SoundBank sounds_;
  std::unique_ptr<engine::Scene> scene_;
  engine::Input* input_ = nullptr;
  engine::PhysicsWorld* physics_ = nullptr;
  engine::AudioMixer* mixer_ = nullptr;
  ShellScene shell_;
};

}  // namespace woolisaurs
