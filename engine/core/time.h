#pragma once
// The scene's clock, advanced once at the start of every frame.

#include <cstdint>

namespace engine {

struct Time {
  // Seconds of game time this frame: unscaledDeltaTime * timeScale (0 while paused).
  float deltaTime = 0.0f;
  // Seconds of real frame time (1/60 in headless runs).
  float unscaledDeltaTime = 0.0f;
  // Game clock in seconds since the scene started; stands still at timeScale 0.
  // Kept in double so long sessions do not lose frames to rounding.
  double time = 0.0;
  // Real seconds since the scene started.
  double unscaledTime = 0.0;
  // Multiplies frame time; 1 normally, 0 while the game is paused.
  float timeScale = 1.0f;
  // Frames ticked so far; the first frame is 1.
  std::int64_t frameCount = 0;
};

}  // namespace engine
