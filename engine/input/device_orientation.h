#pragma once
// How the player holds the device, as its motion sensor reports it.

namespace engine {

enum class DeviceOrientation {
  Unknown,
  Portrait,
  PortraitUpsideDown,
  LandscapeLeft,   // turned so the home side is on the right
  LandscapeRight,  // turned so the home side is on the left
  FaceUp,
  FaceDown,
};

}  // namespace engine
