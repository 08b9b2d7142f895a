#pragma once
// ScriptRunner: plays a scenario script against a GameWorld and writes what happens as a
// JSON-lines trace (see trace.h). The headless runner and the desktop's --script mode both
// use it; the language is a contract, documented in docs/scenarios.md.
//
// Commands run at frame boundaries, one per line; '#' starts a comment. A command that
// cannot be carried out writes an error line naming the script line and stops the run.
// The commands are a table (world/script_command.h): the runner's own, then each built-in
// activity's.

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
#include "world/script_command.h"

namespace engine {
class GameObject;
class ScriptedInput;
class UiInputField;
}  // namespace engine

namespace woolisaurs {
class GameWorld;
}

namespace woolisaurs::runner {

struct RunnerHooks {
  // Writes the current frame to a PNG file; returns an empty string or what went wrong.
  // Unset: this build cannot render (headless), and `shot` is an error.
  std::function<std::string(const std::filesystem::path& file)> shot;
  // Runs one fixed frame (GameWorld::kFrameSeconds) in place of the world's own tick (the desktop ticks,
  // draws and presents). Unset: GameWorld::Tick.
  std::function<void()> frame;
  // Asked after every frame: true ends the run there, successfully (the video of a
  // --camera --exit-at-end run has ended). Unset: the script alone decides.
  std::function<bool()> finished;
  // Asked by `tracking`: the camera or video that drives the tracker now (the command
  // is then refused), or an empty string. Unset: the script drives it.
  std::function<std::string()> trackingSource;
};

class ScriptRunner final : public script::Driver {
 public:
  // Installs the trace's observers (event channels, log, dialogue, settings, gallery,
  // animators) for the runner's lifetime. `world` must use a scripted input source.
  // Throws std::logic_error when two commands share a name (the runner's and an
  // activity's, or two activities'), naming the command and both owners: the first would
  // shadow the second.
  ScriptRunner(GameWorld& world, std::ostream& traceOut, RunnerHooks hooks = {});
  ~ScriptRunner() override;
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // Runs every line; 0 when all ran, 1 after the first that could not be carried out.
  // Lines end with LF, CR LF or a lone CR; a leading UTF-8 byte-order mark is skipped. A
  // script that adds up to more than one day of game time is refused before it starts.
  int Run(std::istream& script);
  // Runs one line; false (with an error line traced) if it could not be carried out.
  bool RunLine(std::string_view line, int lineNumber);

  Trace& trace() { return trace_; }
  // Every command this runner knows: its own (OwnCommands), then each built-in activity's.
  const std::vector<script::Command>& commands() const { return commands_; }
  // The runner's own commands, which every run knows.
  static std::vector<script::Command> OwnCommands();

  // script::Driver
  engine::Scene& scene() override;
  void Advance(int frames) override;
  void Tap(engine::Vec2 pixel) override;
  void Drag(std::span<const engine::Vec2> pixels) override;
  void AimAt(engine::Vec3 world) override;
  void FireAt(engine::Vec3 world) override;

 private:
  using Args = script::Args;

  void Execute(std::string_view name, Args args, std::string_view rest);
  // The frames a line would advance if it ran (0 for a line that would fail or advances none).
  long long FramesOf(std::string_view line) const;
  engine::ScriptedInput& Touches();
  // touch-begin, touch-move or touch-end: one frame.
  void Touch(std::string_view phase, Args args);
  void Click(Args args);
  // The active field that has the focus (a touch gave it); an error naming `command`
  // when there is none.
  engine::UiInputField* FocusedField(std::string_view command);
  // `type TEXT`: keystrokes into the focused field (UiInputField::Type); the edit goes on.
  void TypeText(std::string_view text);
  // `key enter|backspace|escape`: that key on the focused field.
  void PressKey(std::string_view key);
  void TapButton(std::string_view id);
  void Dump(std::string_view prefix);

  GameWorld& world_;
  Trace trace_;
  RunnerHooks hooks_;
  std::vector<script::Command> commands_;
  // A touch-begin is held until its touch-end.
  bool held_ = false;
  // Frames run since the current command began.
  int advanced_ = 0;
  // The hooks said the run is over; no more frames or lines run.
  bool finished_ = false;
  // Frames run since the runner began; a run plays at most one day of game time.
  int totalFrames_ = 0;
};

}  // namespace woolisaurs::runner
