#pragma once
// MuseumCanvas: the Museum's screen controls. The camera control toggles camera mode (its
// icon then leads back), the shutter and the freeze control show only in camera mode. A
// press of the shutter hides every control and shows the logo for one second, placed by
// how the player holds the device, so the picture taken at the end of that frame holds the
// logo upright and no control.
//
// Each control is also bound to MuseumCameraMode by the screen layout; both handlers of
// one press run in the same frame.

#include <string>

#include "engine/core/component.h"

namespace engine {
class GameObject;
}

namespace woolisaurs {

class MuseumManager;

class MuseumCanvas : public engine::Component {
 public:
  // Logo placement on the canvas, in screen units and degrees counter-clockwise.
  static constexpr float LOGO_X = 320.0f;
  static constexpr float LOGO_TURN_DEGREES = 90.0f;
  static constexpr float MESSAGE_SECONDS = 2.0f;          // the move-out message after a freeze
  static constexpr float CONTROLS_HIDDEN_SECONDS = 1.0f;  // after the shutter

  // --- scene-configured ---
  MuseumManager* m_manager = nullptr;
  engine::GameObject* cameraButton = nullptr;          // its UiImage shows the icons below
  engine::GameObject* takeScreenShotButton = nullptr;  // shown only in camera mode
  engine::GameObject* freezeDinoButton = nullptr;      // shown only in camera mode; tinted
  engine::GameObject* moveOutTargetMessage = nullptr;
  engine::GameObject* screenShotLogo = nullptr;  // carries a UiRect
  std::string menuSprite;                        // cameraButton's icon in camera mode
  std::string cameraSprite;                      // cameraButton's icon out of it

  void OnEnable() override;
  // The museum closing in camera mode: the exhibits are unfrozen and the camera control is
  // back as camera mode is left (MuseumCameraMode leaves it on its side).
  void OnDisable() override;

  void OnCameraButtonClick();
  void OnFreezeDinoClick();
  void OnTakeScreenShotClick();

  void HideMessage();
  void OnScreenShotTakedListener();

 private:
  void SetCameraIcon(const std::string& sprite);
};

}  // namespace woolisaurs
