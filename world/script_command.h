#pragma once
// The scenario language's commands as a table. The runner (app/runner) holds the built-in
// entries and adds every activity's own (Activity::commands); a line's first word picks the
// entry, which checks its argument count and carries out the command through a Driver.
// The language itself is documented in docs/scenarios.md.

#include <cstddef>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {
class Scene;
}  // namespace engine

namespace woolisaurs::script {

// What a command that cannot be carried out throws; the runner traces it as an error line
// naming the script line, and stops.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using Args = std::span<const std::string_view>;

// The runner's own moves, for commands to build on.
class Driver {
 public:
  virtual ~Driver() = default;
  virtual engine::Scene& scene() = 0;
  // Runs `frames` fixed frames.
  virtual void Advance(int frames) = 0;
  // A touch at a pixel (x from the left, y from the bottom) that begins on the next frame
  // and ends on the one after: two frames.
  virtual void Tap(engine::Vec2 pixel) = 0;
  // A held touch along `pixels`: it begins at the first on the next frame, moves to each
  // of the others on one frame each, and ends on the frame after the last:
  // pixels.size() + 1 frames. At least one pixel.
  virtual void Drag(std::span<const engine::Vec2> pixels) = 0;
  // Turns the main camera towards a world point; no frame.
  virtual void AimAt(engine::Vec3 world) = 0;
  // AimAt, then a Tap at the screen centre (where a shot goes): two frames.
  virtual void FireAt(engine::Vec3 world) = 0;
};

// `frames` of a command whose length its arguments give (frames N, wait S).
inline constexpr int kFramesFromArguments = -1;

struct Command {
  std::string_view name;
  // The whole form, shown when the arguments do not fit: "shoot-tag TAG".
  std::string_view usage;
  // The number of whitespace-separated arguments it takes.
  std::size_t minArgs = 0;
  std::size_t maxArgs = 0;
  // Frames a successful run advances, or kFramesFromArguments; the runner holds every
  // command to its figure, so the table cannot drift from what the commands do.
  int frames = 0;
  // `rest` is the line after the name, as written (for `type`).
  std::function<void(Driver& driver, Args args, std::string_view rest)> run;
};

// A script's word as an error shows it: in single quotes, printable, at most a few dozen
// characters ('fly', 'a very long wo...').
std::string Shown(std::string_view argument);

// A number argument (any a float holds; 1e-50 is 0); a ScriptError quoting `usage` otherwise.
float NumberArgument(std::string_view text, std::string_view usage);

}  // namespace woolisaurs::script
