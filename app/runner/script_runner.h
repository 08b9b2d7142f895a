#pragma once
// ScriptRunner: plays a scenario script against a GameWorld and writes what happens as a
// JSON-lines trace (see trace.h). The headless runner and the desktop's --script mode both
// use it; the language is a contract, documented in docs/scenarios.md.
//
// Commands run at frame boundaries, one per line; '#' starts a comment. A command that
// cannot be carried out writes an error line naming the script line and stops the run.

#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/runner/trace.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
class ScriptedInput;
}  // namespace engine

namespace woolisaurs {
class GameWorld;
}

namespace woolisaurs::runner {

struct RunnerHooks {
  // Writes the current frame to a PNG file; returns an empty string or what went wrong.
  // Unset: this build cannot render (headless), and `shot` is an error.
  std::function<std::string(const std::filesystem::path& file)> shot;
  // Runs one fixed frame of 1/60 s in place of the world's own tick (the desktop ticks,
  // draws and presents). Unset: GameWorld::Tick.
  std::function<void()> frame;
};

class ScriptRunner {
 public:
  // Installs the trace's observers (event channels, log, dialogue, settings, gallery,
  // animators) for the runner's lifetime. `world` must use a scripted input source.
  ScriptRunner(GameWorld& world, std::ostream& traceOut, RunnerHooks hooks = {});
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // Runs every line; 0 when all ran, 1 after the first that could not be carried out.
  int Run(std::istream& script);
  // Runs one line; false (with an error line traced) if it could not be carried out.
  bool RunLine(std::string_view line, int lineNumber);

  Trace& trace() { return trace_; }

 private:
  struct Failure {
    std::string message;
  };
  using Args = std::vector<std::string_view>;

  void Execute(std::string_view command, const Args& args, std::string_view rest);
  void Advance(int frames);
  engine::ScriptedInput& Touches();
  // A touch at a pixel that begins on the next frame and ends on the one after (two frames).
  void Tap(engine::Vec2 pixel);
  engine::Vec2 ScreenPointOf(engine::Vec3 world) const;
  void AimAt(engine::Vec3 world);
  void Click(const Args& args);
  void TypeText(std::string_view text);
  void TapButton(std::string_view id);
  // Turns the camera towards a Falling Rocks target button and fires at the screen centre.
  void ShootButton(std::string_view id);
  // The same at the nearest object with the tag that can still be hit, leading it by its
  // velocity (and its fall) and the shot's speed while Falling Rocks is open.
  void ShootTag(std::string_view tag);
  void FireAt(engine::Vec3 world);
  void Dump(std::string_view prefix);

  GameWorld& world_;
  Trace trace_;
  RunnerHooks hooks_;
  // A touch-begin is held until its touch-end.
  bool held_ = false;
};

}  // namespace woolisaurs::runner
