#pragma once
// Drawing for a run without a window (the headless runner, the scenario tests): the
// scene is drawn off-screen only when a picture is asked for, by the Museum's shutter
// (the world's screen capture) or by the script's `shot`. Set up before the world is made:
//
//   OffscreenRendering drawing;
//   GameWorldOptions options;
//   drawing.Install(options);
//   GameWorld world(std::move(options));
//   drawing.FollowClock(world);
//   ScriptRunner runner(world, out, drawing.Hooks());

#include "app/runner/run_clock.h"
#include "app/runner/script_runner.h"
#include "game/game_world.h"

namespace engine {
class OffscreenRenderCapture;
}

namespace woolisaurs::desktop {

class OffscreenRendering {
 public:
  // Gives the world its off-screen capture and a RunClock.
  void Install(GameWorldOptions& options);
  // Starts the run's clock on the world's game time.
  void FollowClock(GameWorld& world);
  // `shot FILE`: the scene drawn now, saved as a PNG.
  runner::RunnerHooks Hooks();

 private:
  engine::OffscreenRenderCapture* capture_ = nullptr;  // the world's
  runner::RunClock* clock_ = nullptr;                  // the world's
};

}  // namespace woolisaurs::desktop
