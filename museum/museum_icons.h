#pragma once
// The Museum's screen pictures, drawn in code: the camera control's two icons, the
// shutter, the freeze control and the logo laid over every screenshot. White shapes on
// transparent ground (the logo on its own badge), so a UiImage's colour tints them.

namespace woolisaurs {

inline constexpr const char* kCameraSprite = "museum/camera";
inline constexpr const char* kMenuSprite = "museum/back";
inline constexpr const char* kShutterSprite = "museum/shutter";
inline constexpr const char* kFreezeSprite = "museum/freeze";
inline constexpr const char* kLogoSprite = "museum/logo";

// Registers the five pictures with engine::SpriteLibrary, each drawn when a screen first
// shows it (again: replaces them).
void RegisterMuseumSprites();

}  // namespace woolisaurs
