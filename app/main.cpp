// The game's executable: the desktop game, or with --headless the scenario runner.

#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/desktop/desktop_game.h"
#include "app/desktop/offscreen_rendering.h"
#include "app/runner/command_line.h"
#include "app/runner/script_runner.h"
#include "game/game_world.h"
#include "shell/content.h"

namespace {

using woolisaurs::runner::CommandLine;

int Fail(const std::string& message) {
  std::fprintf(stderr, "woolisaurs: %s\n", message.c_str());
  return 2;
}

int RunHeadless(const CommandLine& c) {
  // Read whole before the world starts: a script that cannot be read changes nothing.
  std::string error;
  std::optional<std::string> text = *c.script == "-" ? woolisaurs::runner::ReadScriptDescriptor(0, error)
                                                     : woolisaurs::runner::ReadScriptFile(*c.script, error);
  if (!text) return Fail(error);
  std::istringstream script(std::move(*text));
  try {
    // Nothing is drawn per frame; a picture (the Museum's shutter, `shot`) is drawn off-screen.
    woolisaurs::desktop::OffscreenRendering drawing;
    woolisaurs::GameWorldOptions options = woolisaurs::runner::WorldOptionsOf(c);
    drawing.Install(options);
    woolisaurs::GameWorld world(std::move(options));
    drawing.FollowClock(world);
    woolisaurs::runner::ScriptRunner runner(world, std::cout, drawing.Hooks());
    const int status = runner.Run(script);
    std::cout.flush();
    return status;
  } catch (const woolisaurs::content::ContentError& e) {
    return Fail(e.what());
  }
}

int Run(int argc, char** argv) {
  std::string error;
  const auto commandLine = woolisaurs::runner::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!commandLine) return Fail(error);
  if (commandLine->help) {
    std::fputs(woolisaurs::runner::Usage(), stdout);
    return 0;
  }
  if (commandLine->writeTarget) return woolisaurs::desktop::WriteTargetImage(*commandLine->writeTarget);
  if (commandLine->headless) return RunHeadless(*commandLine);
  return woolisaurs::desktop::RunDesktopGame(*commandLine);
}

}  // namespace

int main(int argc, char** argv) {
  // Last resort, for both the window and the headless runner: whatever escapes is reported
  // once, after the stack has unwound (so the window and the settings are closed in
  // order), instead of an abort with no message.
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    return Fail(std::string("unexpected error: ") + e.what());
  } catch (...) {
    return Fail("unexpected error");
  }
}
