#pragma once
// The game's command line:
//   woolisaurs [--script FILE] [--seed N] [--data DIR] [--screen WxH] [--content FILE]
//              [--camera DEVICE|INDEX|FILE [--camera-fov DEGREES] [--exit-at-end]]
//   woolisaurs --headless --script FILE [same options]
// Parse errors are reported once, with what to do instead; the program exits with 2.
// Each option is given at most once, and a path is never empty.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace woolisaurs {
struct GameWorldOptions;
}  // namespace woolisaurs

namespace woolisaurs::runner {

struct CommandLine {
  bool help = false;
  bool headless = false;
  // "-" is standard input.
  std::optional<std::string> script;
  std::uint64_t seed = 1;
  std::filesystem::path dataDir;  // empty: the user's folders
  int screenWidth = 1280;
  int screenHeight = 720;
  std::optional<std::filesystem::path> contentFile;
  // Desktop only: write the printable target image and exit.
  std::optional<std::filesystem::path> writeTarget;
  // Desktop only: run this many frames, print frame-time statistics and exit.
  std::optional<int> benchmarkFrames;
  // Desktop only: real AR from a camera ("0", "/dev/video0") or a video file, instead of
  // the simulated table.
  std::optional<std::string> camera;
  // The camera's horizontal field of view, degrees.
  float cameraFov = 60.0f;
  // With --camera: end the game when the camera or video stops, instead of going on
  // with the simulated table.
  bool exitAtEnd = false;
};

// Parses argv[1..]; on a mistake returns nullopt and sets `error` to one clear line.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

// The world's options the command line sets (its data folder, content file, screen and
// seed); each front end adds its own devices.
GameWorldOptions WorldOptionsOf(const CommandLine& c);

// The --help text.
const char* Usage();

// Largest script file read (scenario scripts are a few kilobytes).
inline constexpr std::size_t kMaxScriptBytes = 16 * 1024 * 1024;

// The text of the script file `file` (not "-"); nullopt with `error` set to one line
// ("cannot read the script 'x': it is a folder, not a file") if it cannot be read.
std::optional<std::string> ReadScriptFile(const std::string& file, std::string& error);

// The whole script from an open descriptor (standard input for "-"), held to the same
// kMaxScriptBytes; nullopt with `error` set to one line when it cannot be read (a folder
// given as standard input, a read error) or is larger.
std::optional<std::string> ReadScriptDescriptor(int fd, std::string& error);

}  // namespace woolisaurs::runner
