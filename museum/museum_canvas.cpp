/*
 * Shows and hides the museum's screen controls in answer to presses. Whether camera mode is on is
 * not stored here but read from the shutter control's active state, so showing or hiding that
 * control also changes the mode as this class sees it. The freeze itself lives in the manager and
 * is asked for there. Two delayed calls, one hiding the freeze message and one ending the
 * shutter's second, are cancelled by name before they are armed again.
 */
#include "museum/museum_canvas.h"

#include "engine/core/color.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "museum/museum_manager.h"

namespace woolisaurs {
namespace {

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

// A null object counts as inactive, so with no shutter control configured each camera press is
// taken as entering camera mode.
bool IsActive(const engine::GameObject* object) { return object && object->activeSelf(); }

void Tint(engine::GameObject* object, engine::Color color) {
  if (!object) return;
  if (auto* image = object->GetComponent<engine::UiImage>()) image->SetColor(color);
}

}  // namespace

void MuseumCanvas::OnEnable() {
  // Hiding the shutter also makes the next camera press an entry into camera mode.
  SetActive(takeScreenShotButton, false);
  SetActive(screenShotLogo, false);
  SetActive(freezeDinoButton, false);
  SetActive(moveOutTargetMessage, false);
}

void MuseumCanvas::OnDisable() {
  // FreezeDinosaur toggles, so it may be called only while frozen; otherwise closing the museum
  // would freeze the exhibits.
  if (m_manager && m_manager->IsDinosaurFreezed()) m_manager->FreezeDinosaur();
  Tint(freezeDinoButton, engine::Color::White());
  // A shutter's pending return of the controls ends with the panel: bring the camera
  // control back now, or the next visit would have none.
  SetActive(cameraButton, true);
  // The camera icon shows menuSprite exactly while camera mode is on.
  if (cameraButton) {
    if (auto* image = cameraButton->GetComponent<engine::UiImage>(); image && image->sprite() == menuSprite) {
      image->SetSprite(cameraSprite);
    }
  }
}

void MuseumCanvas::OnCameraButtonClick() {
  if (m_manager && m_manager->IsDinosaurFreezed()) m_manager->FreezeDinosaur();
  // Must be read before the shutter control is switched below, as its old state decides the
  // direction. With the shutter hidden, leaving is false: the icon becomes menuSprite and both
  // controls appear.
  const bool leaving = IsActive(takeScreenShotButton);
  SetCameraIcon(leaving ? cameraSprite : menuSprite);
  SetActive(takeScreenShotButton, !leaving);
  SetActive(freezeDinoButton, !leaving);
}

void MuseumCanvas::OnFreezeDinoClick() {
  if (!m_manager) return;
  m_manager->FreezeDinosaur();
  // The call above has already flipped the state, so this tests the new one.
  if (m_manager->IsDinosaurFreezed()) {
    Tint(freezeDinoButton, engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    SetActive(moveOutTargetMessage, true);
    // A freeze soon after another gets its own full two seconds.
    CancelInvoke("HideMessage");
    Invoke("HideMessage", MESSAGE_SECONDS, [this] { HideMessage(); });
  } else {
    Tint(freezeDinoButton, engine::Color::White());
    CancelInvoke("HideMessage");
    SetActive(moveOutTargetMessage, false);
  }
}

void MuseumCanvas::OnTakeScreenShotClick() {
  SetActive(cameraButton, false);
  SetActive(takeScreenShotButton, false);
  SetActive(freezeDinoButton, false);
  SetActive(moveOutTargetMessage, false);

  const engine::Input* input = scene().GetSystem<engine::Input>();
  const engine::DeviceOrientation orientation = input ? input->deviceOrientation() : engine::DeviceOrientation::Unknown;
  if (screenShotLogo) {
    if (auto* rect = screenShotLogo->GetComponent<engine::UiRect>()) {
      // The logo ends at turn -90, x -320 for LandscapeLeft, at turn 90, x 320 for LandscapeRight,
      // and at turn 0, x 320 for any other orientation. Its y is kept from the layout.
      float turn = 0.0f;
      float x = LOGO_X;
      if (orientation == engine::DeviceOrientation::LandscapeLeft) {
        turn = -LOGO_TURN_DEGREES;
        x = -LOGO_X;
      } else if (orientation == engine::DeviceOrientation::LandscapeRight) {
        turn = LOGO_TURN_DEGREES;
      }
      rect->SetRotation(turn);
      rect->SetPosition({x, rect->position().y});
    }
  }
  SetActive(screenShotLogo, true);
  // If this ran again 0.6 s after a first press, the older call would bring the controls back 0.4
  // s later, cutting the new second short.
  CancelInvoke("OnScreenShotTakedListener");
  Invoke("OnScreenShotTakedListener", CONTROLS_HIDDEN_SECONDS, [this] { OnScreenShotTakedListener(); });
}

void MuseumCanvas::HideMessage() { SetActive(moveOutTargetMessage, false); }

// Restores the controls of camera mode, in which the shutter was pressed. The freeze message stays
// hidden even if its two seconds had not run out.
void MuseumCanvas::OnScreenShotTakedListener() {
  SetActive(cameraButton, true);
  SetActive(takeScreenShotButton, true);
  SetActive(screenShotLogo, false);
  SetActive(freezeDinoButton, true);
}

void MuseumCanvas::SetCameraIcon(const std::string& sprite) {
  if (!cameraButton) return;
  if (auto* image = cameraButton->GetComponent<engine::UiImage>()) image->SetSprite(sprite);
}

}  // namespace woolisaurs
