#pragma once
// SpriteLibrary: named pictures the game draws in code (icons, a logo), so a UiImage can
// name them ("ui/camera") without the game knowing how a front end uploads textures.
// Data only: a front end turns each into a texture the first time an image names it.
//
// The library is process-wide: register once at start-up, before the first frame that
// draws the sprite. Registering again under the same name replaces the picture; front
// ends notice through revision().

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A picture with straight (not premultiplied) alpha, bottom row first like engine::Image,
// 4 bytes a pixel.
struct SpritePixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
};

class SpriteLibrary {
 public:
  // Adds or replaces the sprite `name`. Refused, with a warning, when the name is empty or
  // the bytes do not match the size. Returns whether it was kept.
  static bool Register(std::string name, SpritePixels pixels);
  // Adds or replaces the sprite `name`, drawn by `draw` the first time it is looked up (a
  // game's icons cost nothing at start-up until a screen shows them). A drawing that does
  // not match its size is refused then, with a warning, and the sprite stays missing.
  // Lookups, and so the drawing, happen on the frame thread.
  static void RegisterDrawn(std::string name, std::function<SpritePixels()> draw);
  // The sprite registered as `name` (drawn now if it was registered to be drawn), or null.
  // Valid until the library changes.
  static const SpritePixels* Find(std::string_view name);
  // Removes every sprite (tests start from an empty library).
  static void Clear();
  // Grows by one with every change.
  static std::uint64_t revision();
};

}  // namespace engine
