/*
 * Assembles a run in stages. The constructor's initialiser list reads and checks the content, so
 * bad content throws before a scene exists; its body then installs the engine systems, builds the
 * shell, lets each activity build into its slot and loads the scene. From then on Tick only
 * advances that scene. processState is shared by the whole process, so constructing or destroying
 * one GameWorld also resets it for another that is still alive.
 */
#include "game/game_world.h"

#include <algorithm>
#include <cstdlib>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/ui_input_system.h"
#include "shell/process_state.h"

namespace woolisaurs {

std::filesystem::path DefaultAssetsDir() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("WOOLISAURS_ASSETS_DIR"); env && *env) return env;
  return WOOLISAURS_SOURCE_ASSETS_DIR;
}

void ResetProcessState() { processState = ProcessState{}; }

namespace {

std::filesystem::path AssetsDir(const GameWorldOptions& options) {
  return options.assetsDir.empty() ? DefaultAssetsDir() : options.assetsDir;
}

ShellContent LoadShellContent(const GameWorldOptions& options) {
  // contentFile replaces shell.json alone; the activities' files still come from AssetsDir.
  const std::filesystem::path file = options.contentFile.value_or(AssetsDir(options) / "shell.json");
  const content::Document doc = content::Document::Load(file, file.filename().string());
  ShellContent content = ReadShellContent(doc.Root());
  doc.RejectUnread();
  return content;
}

// Settles the list the rest of the constructor relies on: valid slots, no duplicates, a build
// function in each entry. A list that is set but empty passes and builds no activity, unlike an
// unset one, which means GameActivities().
std::vector<Activity> CheckedActivities(std::optional<std::vector<Activity>> list) {
  std::vector<Activity> activities = list ? std::move(*list) : GameActivities();
  std::vector<GameIndex> seen;
  for (const Activity& a : activities) {
    const std::string name(GameIndexName(a.index));
    // The slot later indexes the shell's roots and panels without another check. The limit comes
    // from the size of the array in ShellScene, so it follows a change in the number of slots.
    if (ActivitySlot(a.index) < 0 || ActivitySlot(a.index) >= static_cast<int>(ShellScene{}.activities.size())) {
      throw std::invalid_argument("GameWorld: an activity needs a GameIndex of an activity, not " +
                                  std::to_string(static_cast<int>(a.index)));
    }
    // Two entries with one index would build under the same root and panel.
    if (std::find(seen.begin(), seen.end(), a.index) != seen.end()) {
      throw std::invalid_argument("GameWorld: two activities for " + name);
    }
    if (!a.build) throw std::invalid_argument("GameWorld: the activity " + name + " has no build function");
    seen.push_back(a.index);
  }
  return activities;
}

// Every activity's content, read whole and tuned, before anything is built.
template <class Running>
std::vector<Running> ReadActivityContent(const std::vector<Activity>& activities, const GameWorldOptions& options) {
  // Running is a private type of GameWorld that this free function cannot name, so the constructor
  // passes it in as the template argument. The result holds one entry for each activity, in the
  // same order.
  std::vector<Running> out;
  for (const Activity& a : activities) {
    Running r;
    r.index = a.index;
    // Without a file or a reader the content stays an empty std::any, and a change added with Tune
    // would then throw std::bad_any_cast.
    if (!a.contentFile.empty() && a.read) {
      const std::filesystem::path file = AssetsDir(options) / a.contentFile;
      const content::Document doc = content::Document::Load(file, file.filename().string());
      r.content = a.read(doc.Root());
      doc.RejectUnread();
    }
    out.push_back(std::move(r));
  }
  // Changes run in the order they were added, so a second one for the same activity sees the
  // result of the first.
  for (const auto& tuning : options.tunings) {
    // Not a structured binding: clang 14 cannot capture one in a lambda.
    const GameIndex index = tuning.first;
    const auto& change = tuning.second;
    auto it = std::find_if(out.begin(), out.end(), [index](const Running& r) { return r.index == index; });
    if (it == out.end()) {
      throw std::invalid_argument("GameWorld: a tuning for " + std::string(GameIndexName(index)) +
                                  ", which is not built in");
    }
    change(it->content);
  }
  return out;
}

std::vector<SoundBank::Effect> ActivitySounds(const std::vector<Activity>& activities) {
  std::vector<SoundBank::Effect> out;
  for (const Activity& a : activities) out.insert(out.end(), a.sounds.begin(), a.sounds.end());
  return out;
}

}  // namespace

// Members are initialised in the order the class declares them, whatever the order here:
// activities_ must stay declared before running_ and sounds_, which read it. The audio device is
// only asked for its properties at this point, because the body still has to move it into the
// mixer; without one the sounds are prepared for 48000 Hz.
GameWorld::GameWorld(GameWorldOptions options)
    : content_(LoadShellContent(options)),
      activities_(CheckedActivities(std::move(options.activities))),
      running_(ReadActivityContent<Running>(activities_, options)),
      settings_(std::make_unique<engine::SettingsStore>(
          (options.dataDir.empty() ? engine::DefaultDataDir() : options.dataDir) / "settings.json")),
      gallery_(std::make_unique<engine::FolderGallery>(
          options.dataDir.empty() ? engine::DefaultPicturesDir() : options.dataDir / "Pictures",
          options.savePicturesInBackground)),
      clock_(options.clock ? std::move(options.clock) : std::make_unique<engine::WallClock>()),
      sounds_(options.audioDevice ? options.audioDevice->SampleRate() : 48000, ActivitySounds(activities_),
              options.audioDevice && options.audioDevice->Listens()) {
  ResetProcessState();
  // Seeded before anything is built, so draws made while building or loading already follow the
  // seed.
  engine::Random::InitState(options.seed);

  scene_ = std::make_unique<engine::Scene>();
  std::unique_ptr<engine::InputSource> source = std::move(options.inputSource);
  if (!source) source = std::make_unique<engine::ScriptedInput>();
  physics_ = scene_->AddSystem(std::make_unique<engine::PhysicsWorld>());
  input_ = scene_->AddSystem(std::make_unique<engine::Input>(std::move(source)));
  scene_->screen().SetSize(options.screenWidth, options.screenHeight);
  // Right after Input: every touch meets the screen UI before any component reads it.
  scene_->AddSystem(std::make_unique<engine::UiInputSystem>(*scene_));
  std::unique_ptr<engine::AudioDevice> device = std::move(options.audioDevice);
  if (!device) device = std::make_unique<engine::SilentAudioDevice>();
  mixer_ = scene_->AddSystem(std::make_unique<engine::AudioMixer>(scene_->time(), std::move(device)));

  if (options.installSystems) options.installSystems(*scene_);
  if (options.screenCapture) screenCapture_ = options.screenCapture(*scene_);
  // Covers a factory that returned null as well as an unset one, so the services below always get
  // a capture.
  if (!screenCapture_) screenCapture_ = std::make_unique<engine::FixedScreenCapture>();

  SceneServices services;
  services.settings = settings_.get();
  services.tracker = &tracker_;
  services.gallery = gallery_.get();
  services.screenCapture = screenCapture_.get();
  services.clock = clock_.get();
  // The captured this and the pointers above stay valid because a GameWorld can be neither copied
  // nor moved.
  services.clips = [this](std::string_view name) { return sounds_.Get(name); };
  shell_ = BuildShellScene(*scene_, content_, services);
  for (std::size_t i = 0; i < activities_.size(); ++i) {
    const GameIndex index = activities_[i].index;
    const int slot = ActivitySlot(index);
    ActivityBuild at{*scene_, shell_, services, shell_.activityRoots[slot], shell_.activityPanels[slot]};
    // Entry i of running_ belongs to entry i of activities_; reordering just one of them would
    // hand an activity another's content.
    Running& running = running_[i];
    running.built = activities_[i].build(at, running.content);
    if (!running.built.controller) {
      throw std::logic_error("GameWorld: the activity " + std::string(GameIndexName(index)) + " built no controller");
    }
    SetActivityController(shell_, index, running.built.controller);
  }
  // The slots no activity takes keep a placeholder.
  for (std::size_t slot = 0; slot < shell_.activities.size(); ++slot) {
    // Slots count from 0 and activity indices from 1: slot 0 gets the placeholder for GameIndex
    // value 1, slot 1 for value 2.
    if (!shell_.activities[slot]) BuildPlaceholder(*scene_, shell_, content_, static_cast<GameIndex>(slot + 1));
  }
  scene_->Load();
}

GameWorld::~GameWorld() {
  // The scene goes first, while the services its components point at still exist; then the
  // process-wide state it leaves behind is cleared for the next run.
  scene_.reset();
  // Pictures still being written are finished before the run ends.
  gallery_->WaitForPendingSaves();
  // Needs the explicit scene_.reset() above: left to member destruction, the scene would go only
  // after this line and could change the state again.
  ResetProcessState();
}

// A slot that holds only a placeholder has no entry here, so asking for it throws.
const GameWorld::Running& GameWorld::Find(GameIndex index) const {
  for (const Running& r : running_) {
    if (r.index == index) return r;
  }
  throw std::logic_error("GameWorld: no activity " + std::string(GameIndexName(index)) + " is built in");
}

void GameWorld::Tick(float unscaledSeconds) { scene_->Tick(unscaledSeconds); }

engine::ScriptedInput* GameWorld::scriptedInput() { return dynamic_cast<engine::ScriptedInput*>(input_->source()); }

}  // namespace woolisaurs
