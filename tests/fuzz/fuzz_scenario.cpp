// The scenario language on one long-lived world: each input is a script run line by line
// on the same GameWorld, so the state one input leaves is the next one's start (a menu
// half-dismissed, a touch held, the game paused). A line that cannot be carried out is an
// error line, never a crash. An input plays at most kMaxSecondsPerInput of game time (its
// frames and wait lines count; a line that would pass it is skipped), so none takes more
// than a few seconds even under the sanitizers.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "app/runner/script_runner.h"
#include "game/game_world.h"

namespace {

// Game time one input may advance; every other command takes a few frames.
constexpr double kMaxSecondsPerInput = 20.0;

struct World {
  World() {
    woolisaurs::GameWorldOptions options;
    static const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("woolisaurs-fuzz-scenario-" + std::to_string(::getpid()));
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(data, ignored);
    });
    options.dataDir = data;
    world = std::make_unique<woolisaurs::GameWorld>(std::move(options));
    runner = std::make_unique<woolisaurs::runner::ScriptRunner>(*world, trace);
  }
  std::ostringstream trace;
  std::unique_ptr<woolisaurs::GameWorld> world;
  std::unique_ptr<woolisaurs::runner::ScriptRunner> runner;
};

// The game time a frames or wait line asks for (a bound for anything it could mean), else 0.
double SecondsOf(std::string_view line) {
  const auto space = line.find_first_of(" \t");
  const std::string_view command = line.substr(0, space);
  if (space == std::string_view::npos || (command != "frames" && command != "wait")) return 0.0;
  const std::string argument(line.substr(space + 1));
  const double value = std::strtod(argument.c_str(), nullptr);
  const double seconds = command == "frames" ? value / woolisaurs::GameWorld::kFramesPerSecond : value;
  return seconds == seconds ? std::abs(seconds) : kMaxSecondsPerInput + 1.0;  // NaN: too long
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World w;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  int number = 0;
  double budget = kMaxSecondsPerInput;
  while (!rest.empty() && number < 64) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    ++number;
    if (const double seconds = SecondsOf(line); seconds <= budget) {
      budget -= seconds;
      w.runner->RunLine(line, number);
    }
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  // The trace is not kept: memory stays flat over millions of inputs.
  w.trace.str(std::string());
  return 0;
}
