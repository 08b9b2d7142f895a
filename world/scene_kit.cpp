/*
 * Assembles game objects with their components already configured, for the 3D scene and for the
 * screen UI. The larger builders stand on the smaller ones: objects start at Make, a 3D button
 * hangs models and a label under one root, and screen buttons and text fields start as a panel
 * with a rect. Nothing is remembered between calls; what a caller needs later is in the returned
 * pointer. Order matters for a 3D menu: AnimateEachButton takes the children present when it is
 * called, so the buttons must be built before it.
 */
#include "world/scene_kit.h"

#include "engine/anim/animator.h"
#include "engine/anim/state_tween.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_label_3d.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_input_field.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "shell/button_3d.h"

namespace woolisaurs::kit {

// Maps x, y, z, w to red, green, blue, alpha as they are, without clamping: {1, 0.5, 0, 1} is an
// opaque orange.
engine::Color ToColor(engine::Vec4 v) { return engine::Color{v.x, v.y, v.z, v.w}; }

// The name is copied into a string, so the view has to last only for the call. Rotation and scale
// keep their defaults.
engine::GameObject* Make(engine::Scene& scene, std::string_view name, engine::GameObject* parent,
                         engine::Vec3 localPosition) {
  engine::GameObject* o = scene.CreateObject(std::string(name), parent);
  o->transform()->SetLocalPosition(localPosition);
  return o;
}

// The scale goes on the object, not on the mesh alone: it replaces one set earlier and applies to
// the object's children too.
engine::MeshRenderer* AddModel(engine::GameObject* o, std::string_view mesh, engine::Color color, engine::Vec3 scale) {
  o->transform()->SetLocalScale(scale);
  return o->AddComponent<engine::MeshRenderer>(std::string(mesh), color);
}

engine::TextLabel3D* AddLabel(engine::GameObject* o, const std::string& text, float fontSize, engine::Color color) {
  auto* label = o->AddComponent<engine::TextLabel3D>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetColor(color);
  return label;
}

// The root carries the touch box, the sound and the Button3D; the two models and the label are its
// children, so one scale on the root sizes them all together.
Button3D* Add3DButton(engine::Scene& scene, engine::GameObject* parent, const Button3DDef& def) {
  engine::GameObject* root = Make(scene, def.name, parent, def.position);
  root->transform()->SetLocalScale(engine::Vec3(def.scale));
  // Defined here too (a no-op once the shell has): a button built into a scene without the
  // shell still lands on the layer touches reach, never on the invalid layer -1.
  root->SetLayer(engine::Layers::Define("Input"));
  auto* collider = root->AddComponent<engine::BoxCollider>();
  // Spans 0 to 4 cm above the button's base, since its centre is raised by half its height. At a
  // scale of 0.7 the 6 cm sides become 4.2 cm.
  collider->SetSize({0.06f, 0.04f, 0.06f});
  collider->SetCenter({0.0f, 0.02f, 0.0f});
  engine::GameObject* normal = Make(scene, "Normal", root);
  AddModel(normal, "menuButton", def.cap);
  // Hangs 8 mm lower; its model lifts the housing back, so only the cap moves.
  engine::GameObject* pressed = Make(scene, "Pressed", root, {0.0f, -0.008f, 0.0f});
  AddModel(pressed, "menuButtonPressed", def.cap);
  // Both models exist from the start; hiding this one makes the button begin released.
  pressed->SetActive(false);
  auto* text = AddLabel(Make(scene, "Label", root, {0.0f, def.labelHeight, 0.0f}), def.label, def.fontSize);
  text->SetOutline(kLabelOutline);
  text->SetBox(def.labelBox);

  // Added even when the definition has no click, so the button's audioSource is set either way.
  auto* click = root->AddComponent<engine::AudioSource>();
  click->SetClip(def.click);
  // Comes last, as it points to the models and the sound source built above.
  auto* button = root->AddComponent<Button3D>();
  button->buttonID = def.id;
  button->manager = def.manager;
  button->isPressionable = true;
  button->pressedButton = pressed;
  button->normalButton = normal;
  button->audioSource = click;
  return button;
}

// Only fills in a definition; Add3DButton builds it. The name stays a view, so its text must last
// until then, while the label and the click are moved in.
Button3DDef ActivityButton3D(std::string_view name, engine::Vec3 position, std::string label, ButtonID id,
                             engine::Color cap, Manager* manager, std::shared_ptr<const engine::AudioClip> click) {
  // Sizes on the target are these times 0.7: letters 0.024 x 0.7 = 16.8 mm, and a label box of 84
  // x 35 mm, which holds two such lines (33.6 mm) but not three.
  return {.name = name,
          .position = position,
          .scale = 0.7f,
          .label = std::move(label),
          // In the button's scaled frame.
          .labelHeight = 0.07f,
          .fontSize = 0.024f,
          .labelBox = {0.12f, 0.05f},
          .id = id,
          .cap = cap,
          .manager = manager,
          .click = std::move(click)};
}

engine::GameObject* Add3DMenu(engine::Scene& scene, engine::GameObject* parent, std::string_view name,
                              engine::Vec3 localPosition) {
  engine::GameObject* menu = Make(scene, name, parent, localPosition);
  auto* anim = menu->AddComponent<engine::Animator>();
  // A frame's length: the entrance starts on the menu's first frame.
  anim->AddState("Hidden", 1.0f / 60.0f);
  // These lengths are the header's constants, so code that waits for the menu to appear or leave
  // can use the same times.
  anim->AddState("Show", kMenuShowSeconds);
  anim->AddState("Out", kMenuOutSeconds);
  anim->SetDefaultState("Hidden");
  // Taken when Hidden has run its length. Show has no exit transition, so the menu stays up until
  // the trigger sends it out.
  anim->AddExitTransition("Hidden", "Show");
  anim->AddTriggerTransition("", "Out", "Out");
  // After the Animator, so that it reads this frame's time.
  auto* tween = menu->AddComponent<engine::StateTween>();
  // Zero scale keeps the menu out of sight during its first frame, 1 cm below its place, from
  // where Show lifts it.
  tween->SetState("Hidden", {.offset = {0.0f, -0.01f, 0.0f}, .scale = engine::Vec3(0.0f)});
  // The empty pose is the menu's normal place and size. EaseOutBack overshoots its end a little
  // before settling, which gives the pop.
  tween->SetState("Show", {}, engine::Easing::EaseOutBack);
  tween->SetState("Out", {.offset = {0.0f, -0.015f, 0.0f}, .scale = engine::Vec3(0.0f)}, engine::Easing::EaseIn);
  // Switched off only once the states are set, so that activating the menu later begins at Hidden.
  menu->SetActive(false);
  return menu;
}

// The menu must come from Add3DMenu, as its StateTween is used without a test. The list is a
// snapshot: a child added afterwards is not among the targets, so call this again after adding
// one.
void AnimateEachButton(engine::GameObject* menu) {
  std::vector<engine::GameObject*> buttons;
  for (const auto& child : menu->children()) buttons.push_back(child.get());
  menu->GetComponent<engine::StateTween>()->SetTargets(buttons);
}

// One anchor point gives a rect of fixed size, whatever its parent's size. It adds a new UiRect
// each time; for an object that already has one, use Stretch.
engine::UiRect* AddRect(engine::GameObject* o, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                        engine::Vec2 pivot) {
  auto* r = o->AddComponent<engine::UiRect>();
  r->SetAnchor(anchor);
  r->SetPivot(pivot);
  r->SetPosition(position);
  r->SetSize(size);
  return r;
}

// The anchor is fixed at the parent's centre, so a position of {0, 0} is the middle; a caller that
// wants another layout changes the rect afterwards, as AddButton does.
engine::UiText* AddText(engine::Scene& scene, engine::GameObject* parent, std::string_view name,
                        const std::string& text, engine::Vec2 position, engine::Vec2 size, float fontSize,
                        engine::TextAlignment alignment) {
  engine::GameObject* o = Make(scene, name, parent);
  AddRect(o, {0.5f, 0.5f}, position, size);
  auto* t = o->AddComponent<engine::UiText>();
  t->SetText(text);
  t->SetFontSize(fontSize);
  t->SetAlignment(alignment);
  return t;
}

// The UiPanel is added with or without a background. AddButton and AddInputField build on the
// object returned here.
engine::GameObject* AddPanel(engine::Scene& scene, engine::GameObject* parent, std::string_view name,
                             engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                             std::optional<engine::Color> background) {
  engine::GameObject* o = Make(scene, name, parent);
  AddRect(o, anchor, position, size);
  o->AddComponent<engine::UiPanel>()->SetBackground(background);
  return o;
}

// The button is a panel with a click handler and a child text. The size given to the label is
// provisional, since Stretch replaces it.
engine::UiButton* AddButton(engine::Scene& scene, engine::GameObject* parent, std::string_view name,
                            const std::string& label, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                            std::string handler, std::function<void()> call, engine::Color background) {
  engine::GameObject* o = AddPanel(scene, parent, name, anchor, position, size, background);
  auto* b = o->AddComponent<engine::UiButton>();
  b->onClick().Add(std::move(handler), std::move(call));
  // The label fills its button however the button is sized.
  Stretch(AddText(scene, o, "Label", label, {0, 0}, size, 30.0f)->gameObject(), {0, 0}, {1, 1}, {0, 0});
  return b;
}

// The definition is only read, and its handler is copied, so the caller may reuse it for another
// field.
engine::UiInputField* AddInputField(engine::Scene& scene, engine::GameObject* parent, const InputFieldDef& def) {
  engine::GameObject* o = AddPanel(scene, parent, def.name, def.anchor, def.position, def.size, def.background);
  auto* field = o->AddComponent<engine::UiInputField>();
  field->SetPlaceholder(def.placeholder);
  field->SetCharacterLimit(def.characterLimit);
  // Binding needs both the name and the function: an empty std::function would throw when called.
  if (!def.handler.empty() && def.onConfirm) field->onSubmit().Add(def.handler, def.onConfirm);
  return field;
}

// Keeps an existing rect, such as the one AddText made, with its pivot and position; only the
// anchors and sizes change.
engine::UiRect* Stretch(engine::GameObject* o, engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Vec2 size,
                        engine::Vec2 maxSize) {
  auto* r = o->GetComponent<engine::UiRect>();
  if (!r) r = o->AddComponent<engine::UiRect>();
  // Anchors {0, 0} and {1, 1} with size {0, 0} fill the parent. A size of {-40, 0} makes the rect
  // 40 units narrower: 260 in a parent of 300.
  r->SetAnchors(anchorMin, anchorMax);
  r->SetSize(size);
  r->SetMaxSize(maxSize);
  return r;
}

}  // namespace woolisaurs::kit
