#pragma once
// Screen: the pixel size of what the scene is shown on (a window's drawable area, a phone's
// screen, an image a test draws into). One per scene (Scene::screen()): the front end sets
// it; cameras project onto it, and touches and the screen UI are measured against it, so
// those agree without depending on each other.

namespace engine {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  // In pixels; 1280x720 until the front end says otherwise.
  int width() const { return width_; }
  int height() const { return height_; }
  // Both must be positive pixels; otherwise ignored with a warning.
  void SetSize(int width, int height);

 private:
  int width_ = kDefaultWidth;
  int height_ = kDefaultHeight;
};

}  // namespace engine
