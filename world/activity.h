#pragma once
// An activity as one unit: everything the world needs to read, build and play it, so that
// the game adds one by adding one entry to its list (game/activities.cpp) and nothing in
// the shell, the world or the runner changes. An activity takes one of the shell's four
// slots (its GameIndex), which brings from the shell's content its menu button's label,
// its panel's title, its tutorial and its music; the session drives its controller as
// shell/manager.h says. GameWorld reads every activity's content file before it builds
// anything, builds each one into the shell's scene and puts its controller in its slot;
// the sound bank makes its sounds and the runner takes its commands. A slot without an
// entry keeps the shell's placeholder.

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "shell/content.h"
#include "shell/game_index.h"
#include "world/script_command.h"
#include "world/shell_scene.h"
#include "world/sound_bank.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace woolisaurs {

class Manager;

// Where an activity is built: the shell's scene before it is loaded.
struct ActivityBuild {
  engine::Scene& scene;
  ShellScene& shell;
  const SceneServices& services;
  // ImageTarget/<Activity>, inactive until the session opens the activity and switched
  // off again when it closes (the activity never switches it), and its screen panel
  // Canvas/GamesUI/<Activity>, which holds only the slot's title. Never null.
  engine::GameObject* root = nullptr;
  engine::GameObject* panel = nullptr;
};

// What a build leaves: the controller the session drives (required), and the parts front
// ends and tests reach (GameWorld::activityParts).
struct BuiltActivity {
  Manager* controller = nullptr;
  std::any parts;
};

struct Activity {
  GameIndex index = GameIndex::None;
  // Its content file in the assets folder; empty: it reads none, and `read` is not called.
  std::string contentFile;
  // Reads and checks the whole parsed file; throws content::ContentError naming the file
  // and the key. What it returns is handed, after any tuning, to `build`.
  std::function<std::any(const content::Node& root)> read;
  std::function<BuiltActivity(ActivityBuild& at, const std::any& content)> build;
  // Its sounds made in code, by the names its content uses.
  std::vector<SoundBank::Effect> sounds;
  // Its own scenario commands.
  std::vector<script::Command> commands;
};

}  // namespace woolisaurs
