#pragma once
// The real game scene with Falling Rocks built in, from the content in assets/, run by
// fixed frames with real physics, scripted touches and a silent mixer, in a fresh data
// folder: a GameWorld whose Falling Rocks content a test may tune.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/settings_store.h"
#include "engine/render/camera.h"
#include "falling_rocks/falling_rocks_content.h"
#include "falling_rocks/falling_rocks_scene.h"
#include "game/game_world.h"
#include "shell/warning_message.h"
#include "tests/support/temp_dir.h"
#include "world/shell_content.h"
#include "world/shell_scene.h"

namespace falling_rocks_test {

inline woolisaurs::content::Document LoadAsset(const char* name) {
  return woolisaurs::content::Document::Load(woolisaurs::DefaultAssetsDir() / name, name);
}

class FallingRocksWorld {
 public:
  // `adjust` may change the Falling Rocks content before the scene is built.
  explicit FallingRocksWorld(const std::filesystem::path& dataDir,
                             const std::function<void(woolisaurs::FallingRocksContent&)>& adjust = {})
      : game(Options(dataDir, adjust)),
        shellContent(game.content()),
        content(game.activityContent<woolisaurs::FallingRocksContent>(woolisaurs::GameIndex::FallingRocks)),
        settings(game.settings()),
        tracker(game.tracker()),
        scene(&game.scene()),
        physics(&game.physics()),
        input(&game.input()),
        touches(game.scriptedInput()),
        shell(game.shell()),
        fr(game.activityParts<woolisaurs::FallingRocksScene>(woolisaurs::GameIndex::FallingRocks)) {}

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) game.Tick();
  }
  void RunSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds * 60.0f))); }

  // A finger on the screen centre for one frame (where the camera looks, a shot goes).
  void Tap() {
    touches->TouchBegin(640.0f, 360.0f);
    Step();
    touches->TouchEnd();
    Step();
  }
  void AimAt(engine::Vec3 point) { shell.camera->transform()->LookAt(point); }

  // Accepts the warning, finds the target and touches the menu's Falling Rocks button; the
  // activity is open (and, on a fresh device, its tutorial showing) when this returns.
  void OpenFromMenu() {
    shell.warning->AceptMessage();
    tracker.ReportTargetFound();
    RunSeconds(1.0f + shellContent.timeToActiveButtons + 0.1f);
    engine::GameObject* button = scene->Find("ImageTarget/Menu/ButtonFallingRocks");
    const engine::Vec3 screen =
        shell.camera->WorldToScreenPoint(button->transform()->position() + engine::Vec3(0.0f, 0.02f, 0.0f));
    touches->TouchBegin(screen.x, screen.y);
    Step();
    touches->TouchEnd();
    RunSeconds(shellContent.timeToStartGame + 0.05f);
  }

  woolisaurs::GameWorld game;
  const woolisaurs::ShellContent& shellContent;
  const woolisaurs::FallingRocksContent& content;
  engine::SettingsStore& settings;
  engine::ArTracker& tracker;
  engine::Scene* scene;
  engine::PhysicsWorld* physics;
  engine::Input* input;
  engine::ScriptedInput* touches;
  const woolisaurs::ShellScene& shell;
  const woolisaurs::FallingRocksScene& fr;

 private:
  static woolisaurs::GameWorldOptions Options(const std::filesystem::path& dataDir,
                                              const std::function<void(woolisaurs::FallingRocksContent&)>& adjust) {
    woolisaurs::GameWorldOptions options;
    options.dataDir = dataDir;
    if (adjust) options.Tune<woolisaurs::FallingRocksContent>(woolisaurs::GameIndex::FallingRocks, adjust);
    return options;
  }
};

}  // namespace falling_rocks_test
