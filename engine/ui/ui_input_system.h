#pragma once
// UiInputSystem: the screen UI's side of every touch. Whatever feeds Input (a phone's
// fingers, the desktop mouse, a script) reaches the screen controls only through here, so
// there is one rule for what a touch presses.
//
// Install it right after Input (scene.AddSystem order is the frame order): at frame step 4
// it reads the touches Input has just sampled and
// - on a touch-down, hit-tests its pixel: the press belongs to the control under it;
//   a tap on a text field focuses it, a tap anywhere else ends the edit of a focused field;
// - on a touch-up over the button it went down on, clicks that button (UiButton::Click);
//   a touch that slides off the button, or is cancelled, clicks nothing.
// Every finger presses on its own. The touch still reaches the game (PlayerInput reads
// Input itself); game code that must not treat a press on the UI as a touch of the 3D
// view asks TouchBeganOnUi.
//
// Hit rule: the UI tree is tested top-down (later siblings and children cover what was
// drawn before them). Only what is meant to catch a touch does: an enabled UiButton or
// UiInputField and the visible images and panels inside it (an icon presses its button),
// and a UiPanel or UiImage whose blocksTouches flag is set while it shows (alpha > 0).
// Everything else - text, plain images, backgrounds, a faded flash - lets touches through.
// A greyed button still catches the touch; it just does not click.

#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene_system.h"
#include "engine/core/weak_ref.h"
#include "engine/input/touch.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class GameObject;
class Input;
class Scene;
class UiButton;
class UiInputField;

// What a touch at one pixel lands on.
struct UiHit {
  // The topmost element that caught the touch (a control or a blocking surface, maybe a
  // control's child), or null when the touch reaches the 3D view.
  GameObject* object = nullptr;
  // The control it belongs to, if any (at most one of the two is set).
  UiButton* button = nullptr;
  UiInputField* field = nullptr;

  explicit operator bool() const { return object != nullptr; }
  // The object a player would name: the control's own, or the blocking surface.
  GameObject* owner() const;
};

class UiInputSystem : public SceneSystem {
 public:
  explicit UiInputSystem(Scene& scene);

  // What a touch at `pixel` (x from the left, y from the bottom) would land on now, on
  // The scene's screen size.
  UiHit HitTest(Vec2 pixel) const;
  // True while the touch of `fingerId` is held (or ends this frame) and it went down on
  // something of the screen UI that caught it. False for touches on the 3D view and for
  // fingers that are not down.
  bool TouchBeganOnUi(int fingerId) const;
  // True while a finger that went down on `button` is still held.
  bool IsHeld(const UiButton* button) const;
  // The buttons clicked in this frame's input step, in the order they were clicked.
  const std::vector<WeakRef<UiButton>>& clickedThisFrame() const { return clicked_; }

  // Frame step 4, after Input: presses, clicks and focus for this frame's touches.
  void SampleInput() override;

 private:
  struct Press {
    WeakRef<UiButton> button;  // null: the press caught no interactable button
    bool onUi = false;
  };
  // The objects that catch touches, in drawing order; `insideControl`: below a control,
  // whose visible parts press it.
  void Collect(GameObject& object, Vec2 screen, bool insideControl,
               std::vector<std::pair<GameObject*, PixelRect>>& out) const;
  Vec2 ScreenSize() const;
  // Ends the edit of every focused field but `keep` (a tap landed elsewhere).
  void EndEditsBut(const UiInputField* keep);

  Press* PressOf(int fingerId);
  const Press* PressOf(int fingerId) const;

  Scene& scene_;
  mutable Input* input_ = nullptr;
  // One entry per finger held (few at a time, so a short list beats a map's nodes).
  std::vector<std::pair<int, Press>> presses_;
  std::vector<WeakRef<UiButton>> clicked_;
  // Scratch of HitTest and SampleInput, members so that a frame reuses their memory.
  mutable std::vector<std::pair<GameObject*, PixelRect>> targets_;
  std::vector<Touch> sampled_;
};

}  // namespace engine
