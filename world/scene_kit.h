#pragma once
// Small builders the scene code shares: objects at a local position, models, 3D labels and
// the screen UI's pieces (rects in screen units of the 1280x720 reference screen, texts,
// panels, buttons bound to a named handler).

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/text/text_alignment.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Scene;
class TextLabel3D;
class UiButton;
class UiRect;
class UiText;
}  // namespace engine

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

// A screen rect: anchored at `anchor` of its parent, `size` in screen units.
engine::UiRect* AddRect(engine::GameObject* o, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                        engine::Vec2 pivot = {0.5f, 0.5f});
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

}  // namespace woolisaurs::kit
