#pragma once
// Small builders the scene code shares: objects at a local position, models, 3D labels,
// the 3D push buttons, and the screen UI's pieces (rects in screen units, see
// kScreenUnits below; texts, panels, buttons and text fields bound to a named handler).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/text/text_alignment.h"
#include "shell/game_index.h"

namespace engine {
class AudioClip;
class GameObject;
class MeshRenderer;
class Scene;
class TextLabel3D;
class UiButton;
class UiInputField;
class UiRect;
class UiText;
}  // namespace engine

namespace woolisaurs {
class Button3D;
class Manager;
}  // namespace woolisaurs

namespace woolisaurs::kit {

// A content colour (RGBA floats 0..1) as an engine colour.
engine::Color ToColor(engine::Vec4 v);

// A new object under `parent` (null: a root) at a local position.
engine::GameObject* Make(engine::Scene& scene, std::string_view name, engine::GameObject* parent,
                         engine::Vec3 localPosition = engine::Vec3(0.0f));
// A mesh renderer of `mesh` (a primitive or a registered model) on `o`, scaled by `scale`.
engine::MeshRenderer* AddModel(engine::GameObject* o, std::string_view mesh,
                               engine::Color color = engine::Color::White(), engine::Vec3 scale = engine::Vec3(1.0f));
// A 3D text label on `o`; `fontSize` in metres of line height.
// The rim of 3D labels that stand over the scene (button names, scores): dark, so light
// text reads over props and the target's bright patches alike.
inline constexpr engine::Color kLabelOutline = engine::Color::FromBytes(40, 26, 20, 220);
engine::TextLabel3D* AddLabel(engine::GameObject* o, const std::string& text, float fontSize,
                              engine::Color color = engine::Color::White());

// A 3D push button, as the main menu's: a Button3D on the "Input" layer with a box to touch,
// its released and pressed models (children Normal and Pressed, the cap in `cap`), its click
// and its name on a label above it (child Label). The defaults are the main menu's look.
struct Button3DDef {
  std::string_view name{};
  engine::Vec3 position{0.0f};  // in the parent's frame
  // Scales the whole button, its box and label included.
  float scale = 1.0f;
  std::string label{};
  // The label in the button's own frame, in metres: its height above the button's base,
  // its letters' line height, and the box it wraps to and is cut to.
  float labelHeight = 0.065f;
  float fontSize = 0.014f;
  engine::Vec2 labelBox{0.068f, 0.014f};  // one line, no wider than the gap between menu buttons
  ButtonID id = ButtonID::MenuGame1;
  engine::Color cap = engine::Color::White();
  // The controller its touches report to.
  Manager* manager = nullptr;
  std::shared_ptr<const engine::AudioClip> click{};  // null: silent
};
Button3D* Add3DButton(engine::Scene& scene, engine::GameObject* parent, const Button3DDef& def);
// The look of an activity's own 3D buttons, which stand beside its pieces on the target:
// 0.7 of the main menu's, their labels 17 mm letters in two lines at most within the 9 cm
// between two buttons' centres.
Button3DDef ActivityButton3D(std::string_view name, engine::Vec3 position, std::string label, ButtonID id,
                             engine::Color cap, Manager* manager, std::shared_ptr<const engine::AudioClip> click);

// A 3D menu under `parent`, inactive until shown: an Animator whose "Hidden" (taken as the
// menu is activated) leads at once to "Show", popping it up out of the paper over
// kMenuShowSeconds, and whose trigger "Out" shrinks it back into the paper over
// kMenuOutSeconds; a StateTween draws the states. Build its buttons as its children, then
// call AnimateEachButton.
inline constexpr float kMenuShowSeconds = 0.35f;
inline constexpr float kMenuOutSeconds = 0.5f;
engine::GameObject* Add3DMenu(engine::Scene& scene, engine::GameObject* parent, std::string_view name,
                              engine::Vec3 localPosition);
// Makes each child of `menu` (its buttons) grow and shrink where it stands: shrinking the
// whole menu into its middle slides its buttons into each other as it leaves, so a finger
// on one lands on the other.
void AnimateEachButton(engine::GameObject* menu);

// Screen units: the UI is laid out for a 1280x720 screen and scaled so that a screen's
// short side is always 720 units, landscape or portrait (UiCanvasScaler). A phone is
// about 68 mm across its short side (1080 px at 400 dpi), so a unit is about 0.094 mm
// there, and a control a finger can hit, 9 mm, is at least kMinTouchUnits each way.
inline constexpr float kMinTouchUnits = 96.0f;
// Kept free of controls along the bottom edge: a phone's gesture bar, and the row where
// developer labels (the debug label, the desktop's tracker status) sit.
inline constexpr float kBottomStrip = 48.0f;

// A screen rect: anchored at `anchor` of its parent, `size` in screen units.
engine::UiRect* AddRect(engine::GameObject* o, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                        engine::Vec2 pivot = {0.5f, 0.5f});
// Makes `o`'s rect (added if missing) stretch between two anchors of its parent; `size`
// is added to their distance, `maxSize` (0: none) caps a stretched axis.
engine::UiRect* Stretch(engine::GameObject* o, engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Vec2 size,
                        engine::Vec2 maxSize = {0.0f, 0.0f});
// A child text centred in its parent at `position`.
engine::UiText* AddText(engine::Scene& scene, engine::GameObject* parent, std::string_view name,
                        const std::string& text, engine::Vec2 position, engine::Vec2 size, float fontSize,
                        engine::TextAlignment alignment = engine::TextAlignment::Center);
// A child panel; no background: it only groups and lays out.
engine::GameObject* AddPanel(engine::Scene& scene, engine::GameObject* parent, std::string_view name,
                             engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                             std::optional<engine::Color> background);
// A child button with a label, bound to one handler named "Class.Operation".
engine::UiButton* AddButton(engine::Scene& scene, engine::GameObject* parent, std::string_view name,
                            const std::string& label, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                            std::string handler, std::function<void()> call,
                            engine::Color background = engine::Color::FromBytes(88, 62, 140));

// A one-line text field on a light box: a tap focuses it, the player types, Enter confirms.
struct InputFieldDef {
  std::string_view name{};
  engine::Vec2 anchor{0.5f, 0.5f};  // of the parent's rect
  engine::Vec2 position{0.0f};      // screen units from the anchor
  // Screen units; at least kMinTouchUnits high so a finger can focus it.
  engine::Vec2 size{560.0f, kMinTouchUnits};
  // Greyed out while the field is empty ("Escribe tu nombre").
  std::string placeholder{};
  // Most characters (not bytes) the field holds; 0: no limit.
  int characterLimit = 0;
  // Runs with the text when the player confirms it (Enter), bound under the name
  // "Class.Operation" as buttons are; empty: not bound.
  std::string handler{};
  std::function<void(const std::string&)> onConfirm{};
  engine::Color background = engine::Color::FromBytes(246, 240, 228);
};
engine::UiInputField* AddInputField(engine::Scene& scene, engine::GameObject* parent, const InputFieldDef& def);

}  // namespace woolisaurs::kit
