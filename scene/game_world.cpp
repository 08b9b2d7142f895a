/*
 * Builds a complete running game from its options and tears it down again. The constructor reads
 * the content, opens the settings and gallery, clears the process-wide state, adds the systems to
 * the scene, builds the shell and then Falling Rocks on top of it, and loads the scene last. After
 * that Tick drives everything through the scene. The scene's components use services owned by the
 * world, which therefore have to outlive the scene.
 */
#include "scene/game_world.h"

#include <cstdlib>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/ui_input_system.h"
#include "shell/debug_manager.h"
#include "shell/dialogue_manager.h"
#include "shell/game_manager.h"
#include "shell/tutorial_manager.h"
#include "shell/warning_message.h"

namespace woolisaurs {

std::filesystem::path DefaultAssetsDir() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("WOOLISAURS_ASSETS_DIR"); env && *env) return env;
  return WOOLISAURS_SOURCE_ASSETS_DIR;
}

// These statics outlive a world, and the pointers among them would dangle once its scene is gone.
// Building a second world while one is running would clear the state of the first.
void ResetProcessState() {
  GameManager::isPaused = false;
  GameManager::activeGameIndex = GameIndex::None;
  WarningMessage::isMessageAccepted = false;
  TutorialManager::isTutorialActive = false;
  DialogueManager::instance = nullptr;
  DialogueManager::dialogueText = nullptr;
  DialogueManager::isShowing = false;
  DebugManager::text = nullptr;
}

namespace {

std::filesystem::path AssetsDir(const GameWorldOptions& options) {
  return options.assetsDir.empty() ? DefaultAssetsDir() : options.assetsDir;
}

ShellContent LoadShellContent(const GameWorldOptions& options) {
  // contentFile replaces the shell's file alone; falling_rocks.json still comes from the assets
  // directory.
  const std::filesystem::path file = options.contentFile.value_or(AssetsDir(options) / "shell.json");
  const content::Document doc = content::Document::Load(file, file.filename().string());
  return ReadShellContent(doc.Root());
}

FallingRocksContent LoadFallingRocksContent(const GameWorldOptions& options) {
  // Content handed over in the options wins, and no file is read for it.
  if (options.fallingRocksContent) return *options.fallingRocksContent;
  const std::filesystem::path file = AssetsDir(options) / "falling_rocks.json";
  const content::Document doc = content::Document::Load(file, file.filename().string());
  return ReadFallingRocksContent(doc.Root());
}

}  // namespace

// With dataDir "run", settings go to run/settings.json and pictures to run/Pictures; left empty,
// each falls back to its own default directory.
GameWorld::GameWorld(GameWorldOptions options)
    : content_(LoadShellContent(options)),
      fallingRocksContent_(LoadFallingRocksContent(options)),
      settings_(std::make_unique<engine::SettingsStore>(
          (options.dataDir.empty() ? engine::DefaultDataDir() : options.dataDir) / "settings.json")),
      gallery_(std::make_unique<engine::FolderGallery>(options.dataDir.empty() ? engine::DefaultPicturesDir()
                                                                               : options.dataDir / "Pictures")),
      sounds_(options.audioDevice ? options.audioDevice->SampleRate() : 48000) {
  ResetProcessState();
  // Seeded before anything is built, so draws made while building or loading follow the seed too.
  engine::Random::InitState(options.seed);

  scene_ = std::make_unique<engine::Scene>();
  std::unique_ptr<engine::InputSource> source = std::move(options.inputSource);
  if (!source) source = std::make_unique<engine::ScriptedInput>();
  physics_ = scene_->AddSystem(std::make_unique<engine::PhysicsWorld>());
  input_ = scene_->AddSystem(std::make_unique<engine::Input>(std::move(source)));
  scene_->screen().SetSize(options.screenWidth, options.screenHeight);
  // Right after Input: every touch meets the screen UI before any component reads it.
  scene_->AddSystem(std::make_unique<engine::UiInputSystem>(*scene_));
  // The sample rate was read in the initializer list, before this move empties the option.
  std::unique_ptr<engine::AudioDevice> device = std::move(options.audioDevice);
  if (!device) device = std::make_unique<engine::SilentAudioDevice>();
  mixer_ = scene_->AddSystem(std::make_unique<engine::AudioMixer>(scene_->time(), std::move(device)));

  // Extra systems come after the built-in ones and before any scene content is built.
  if (options.installSystems) options.installSystems(*scene_);

  SceneServices services;
  services.settings = settings_.get();
  services.tracker = &tracker_;
  // The function captures `this`, so the world must stay at its address while anything may still
  // call it.
  services.clips = [this](std::string_view name) { return sounds_.Get(name); };
  shell_ = BuildShellScene(*scene_, content_, services);
  fallingRocks_ = BuildFallingRocks(*scene_, shell_, fallingRocksContent_, services);
  scene_->Load();
}

GameWorld::~GameWorld() {
  // The scene goes first, while the services its components point at still exist; then the
  // process-wide state it leaves behind is cleared for the next run.
  scene_.reset();
  ResetProcessState();
}

void GameWorld::Tick(float unscaledSeconds) { scene_->Tick(unscaledSeconds); }

// Null when the options supplied another kind of input source.
engine::ScriptedInput* GameWorld::scriptedInput() { return dynamic_cast<engine::ScriptedInput*>(input_->source()); }

}  // namespace woolisaurs
