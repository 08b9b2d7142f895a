#pragma once
// Builds the game's scene: the AR camera, the image target's content (menu, props, the
// guide's speech box), the session's components and the screen UI, wired together and
// configured from the shell content.
//
// Main objects (paths from the root):
//   ARCamera                         the device camera (main camera)
//   ImageTarget                      what stands on the printed target
//   ImageTarget/Menu                 the 3D menu; buttons Menu/ButtonFallingRocks, ...
//   ImageTarget/Props/<Activity>     the scenery props of the menu and of each activity
//   ImageTarget/DialogueBox          the speech box; its label DialogueBox/Label
//   ImageTarget/Guide                the guide the box speaks for
//   Session                          GameManager, PlayerInput, the shell's managers
//   Session/Activities/<Activity>    the placeholders of the slots no activity takes
//   Canvas                           the screen UI: WarningPopUp, GamesUI/<Activity>,
//                                    PauseButton, PauseMenu, TutorialButton, Flash,
//                                    Tutorials/<Activity>, DebugLabel

#include <array>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "shell/game_index.h"
#include "world/shell_content.h"

namespace engine {
class ArTracker;
class Camera;
class Gallery;
class GameObject;
class Scene;
class ScreenCapture;
class SettingsStore;
class WallClock;
}  // namespace engine

namespace woolisaurs {

class DialogueManager;
class EnviromentManager;
class GameManager;
class Manager;
class MenuManager;
class MusicManager;
class PlaceholderActivity;
class TutorialManager;
class UIManager;
class WarningMessage;

using ClipLookup = std::function<std::shared_ptr<const engine::AudioClip>(std::string_view name)>;

// What the scene needs from the platform; all outlive the scene.
struct SceneServices {
  engine::SettingsStore* settings = nullptr;
  engine::ArTracker* tracker = nullptr;
  ClipLookup clips;  // may return null: the sound is silent
  // The device's picture gallery, the read-back of the drawn screen (only at the end of a
  // frame) and the local clock, for the Museum's screenshots.
  engine::Gallery* gallery = nullptr;
  engine::ScreenCapture* screenCapture = nullptr;
  const engine::WallClock* clock = nullptr;
};

// The components the front ends and tests reach directly.
struct ShellScene {
  engine::Camera* camera = nullptr;
  engine::GameObject* imageTarget = nullptr;
  GameManager* gameManager = nullptr;
  MenuManager* menu = nullptr;
  EnviromentManager* enviroment = nullptr;
  DialogueManager* dialogue = nullptr;
  UIManager* ui = nullptr;
  TutorialManager* tutorials = nullptr;
  MusicManager* music = nullptr;
  WarningMessage* warning = nullptr;
  // The activity controllers at GameIndex value minus 1 (SetActivityController); null
  // until the slot is taken by an activity or a placeholder.
  std::array<Manager*, 4> activities{};
  // The activity roots under ImageTarget, where each activity puts its own content;
  // inactive until the session opens the activity.
  std::array<engine::GameObject*, 4> activityRoots{};
  // The activity panels under Canvas/GamesUI, each holding the activity's title.
  std::array<engine::GameObject*, 4> activityPanels{};
  // Session/Activities, where the placeholders stand.
  engine::GameObject* placeholders = nullptr;
};

// Defines the layers the scene uses ("Input"); safe to call more than once.
void DefineLayers();

// Builds the shell's scene into `scene` (not loaded yet). The systems the components use
// (Input, PhysicsWorld, AudioMixer) are installed by the caller. Its four activity slots
// are empty: each is then taken by an activity or by a placeholder.
ShellScene BuildShellScene(engine::Scene& scene, const ShellContent& content, const SceneServices& services);

// The session and the shell's slot of `index` lead to `controller`.
void SetActivityController(ShellScene& shell, GameIndex index, Manager* controller);

// Puts a PlaceholderActivity in the slot of `index`, which no activity takes: the
// controller on Session/Activities/<Activity>, and on the slot's panel the start button
// (when the slot's content gives a start text) and, for the Museum, a back-to-menu button.
PlaceholderActivity* BuildPlaceholder(engine::Scene& scene, ShellScene& shell, const ShellContent& content,
                                      GameIndex index);

}  // namespace woolisaurs
