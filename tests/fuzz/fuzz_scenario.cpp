// The scenario language on one long-lived world: each input is a script run line by line
// on the same GameWorld, so the state one input leaves is the next one's start (a menu
// half-dismissed, a touch held, the game paused). A line that cannot be carried out is an
// error line, never a crash. Long waits are cut so an input takes at most a few seconds.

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

// Game time one line may advance in the fuzzer: 10 s.
constexpr double kMaxSecondsPerLine = 10.0;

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

// True for a frames or wait line beyond kMaxSecondsPerLine.
bool TooLong(std::string_view line) {
  const auto space = line.find(' ');
  const std::string_view command = line.substr(0, space);
  if (space == std::string_view::npos || (command != "frames" && command != "wait")) return false;
  const std::string argument(line.substr(space + 1));
  char* end = nullptr;
  const double value = std::strtod(argument.c_str(), &end);
  const double seconds = command == "frames" ? value / woolisaurs::GameWorld::kFramesPerSecond : value;
  return !(seconds <= kMaxSecondsPerLine);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World w;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  int number = 0;
  while (!rest.empty() && number < 64) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    ++number;
    if (!TooLong(line)) w.runner->RunLine(line, number);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  // The trace is not kept: memory stays flat over millions of inputs.
  w.trace.str(std::string());
  return 0;
}
