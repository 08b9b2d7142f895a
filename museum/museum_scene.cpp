#include "museum/museum_scene.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/render/text_label_3d.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "museum/dinosaur_models.h"
#include "museum/museum_button_animations.h"
#include "museum/museum_button_dinosaurs.h"
#include "museum/museum_camera_mode.h"
#include "museum/museum_canvas.h"
#include "museum/museum_dinosaur.h"
#include "museum/museum_icons.h"
#include "museum/museum_manager.h"
#include "shell/button_3d.h"
#include "shell/game_manager.h"
#include "world/scene_kit.h"

namespace woolisaurs {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr std::array<const char*, 6> kExhibitNames{"TRex",        "Branchiosaurus", "Pteranodon",
                                                   "Stegosaurus", "Triceratops",    "Velociraptor"};

// --- Places on the target, metres in the target's frame (x right, z away from the
// player, who looks from the -z side) ---
// Where an exhibit stands: on the diorama's grass, between the guide and the plinth,
// clear of both rows.
constexpr Vec3 kExhibitPlace{0.0f, 0.0f, 0.055f};
// The museum's buttons: half the main menu's size, so six fit in a row as wide as the
// paper (0.3 m), which a portrait phone still takes in whole.
constexpr float kButtonScale = 0.5f;
// The dinosaur row along the paper's near edge, the animation row behind it on the
// diorama's front, the way back beside the diorama's far left corner, past the guide (the
// plinth stands at the far right).
constexpr float kDinosaurRowZ = -0.085f;
constexpr float kDinosaurSpacing = 0.06f;
constexpr float kAnimationRowZ = 0.005f;
constexpr float kAnimationSpacing = 0.08f;
constexpr Vec3 kBackButtonPlace{-0.19f, 0.0f, 0.06f};
// Labels over the buttons, in metres above the paper: their height, their letters' line
// height and the width they wrap to (one line for every shipped name). The dinosaurs'
// names stand at two heights by turns, so each may be as wide as two buttons' spacing
// (a name of 14 letters); the animation row's words are short and their buttons farther
// apart: larger letters.
constexpr float kLabelHeight = 0.032f;
constexpr float kStaggeredLabelHeight = 0.047f;
constexpr float kDinosaurFontSize = 0.0075f;
constexpr float kDinosaurLabelWidth = 0.1f;
constexpr float kAnimationFontSize = 0.01f;
constexpr float kAnimationLabelWidth = 0.078f;

// Each dinosaur's cap, in Dinosaur order; the animation buttons share one.
constexpr std::array<Color, 6> kDinosaurCaps{Color::FromBytes(200, 70, 60),   Color::FromBytes(90, 170, 200),
                                             Color::FromBytes(230, 160, 60),  Color::FromBytes(120, 170, 80),
                                             Color::FromBytes(170, 110, 190), Color::FromBytes(220, 200, 80)};
constexpr Color kAnimationCap = Color::FromBytes(245, 245, 235);
constexpr Color kBackCap = Color::FromBytes(80, 140, 220);

// The pushed look: sunk into its housing, its cap lit, so the chosen button of a row reads
// at a glance.
Color Lit(Color c) { return {0.45f + 0.55f * c.r, 0.45f + 0.55f * c.g, 0.45f + 0.55f * c.b, c.a}; }

// A museum button: the main menu's button model, raised (Unpushed) or sunk (Pushed), a box
// to touch on the Input layer, its click, and its name above it.
template <class T>
T* AddMuseumButton(ActivityBuild& at, GameObject* row, const std::string& name, Vec3 position, const std::string& label,
                   float labelHeight, float fontSize, float labelWidth, Color cap, bool startPushed,
                   MuseumManager* manager) {
  engine::Scene& scene = at.scene;
  GameObject* object = kit::Make(scene, name, row, position);
  object->transform()->SetLocalScale(Vec3(kButtonScale));
  object->SetLayer(engine::Layers::NameToLayer("Input"));
  auto* box = object->AddComponent<engine::BoxCollider>();
  box->SetSize({0.06f, 0.04f, 0.06f});
  box->SetCenter({0.0f, 0.02f, 0.0f});
  T* button = object->AddComponent<T>();
  button->unpushedButton = kit::Make(scene, "Unpushed", object);
  kit::AddModel(button->unpushedButton, "menuButton", cap);
  // 8 mm lower in the button's frame; the model lifts its housing back, so only the cap sinks.
  button->pushedButton = kit::Make(scene, "Pushed", object, {0.0f, -0.008f, 0.0f});
  kit::AddModel(button->pushedButton, "menuButtonPressed", Lit(cap));
  button->pushedButton->SetActive(startPushed);
  button->unpushedButton->SetActive(!startPushed);
  auto* text = kit::AddLabel(kit::Make(scene, "Label", object, {0.0f, labelHeight / kButtonScale, 0.0f}), label,
                             fontSize / kButtonScale);
  text->SetOutline(kit::kLabelOutline);
  text->SetBox({labelWidth / kButtonScale, 0.0f});
  auto* click = object->AddComponent<engine::AudioSource>();
  click->SetClip(at.services.clips ? at.services.clips("buttonClick") : nullptr);
  button->audioSource = click;
  button->startPushed = startPushed;
  button->museumManager = manager;
  return button;
}

// A square screen control showing an icon (tinted by its UiImage's colour) on a round
// dark ground, bound to the handlers in order.
engine::UiButton* AddIconButton(engine::Scene& scene, GameObject* panel, std::string_view name, Vec2 position,
                                float side, const char* sprite,
                                std::initializer_list<std::pair<std::string, std::function<void()>>> handlers) {
  auto first = handlers.begin();
  engine::UiButton* button = kit::AddButton(scene, panel, name, "", {1.0f, 0.0f}, position, {side, side}, first->first,
                                            first->second, Color::FromBytes(40, 34, 60, 190));
  for (auto it = std::next(first); it != handlers.end(); ++it) button->onClick().Add(it->first, it->second);
  button->gameObject()->AddComponent<engine::UiImage>()->SetSprite(sprite);
  return button;
}

}  // namespace

MuseumScene BuildMuseum(ActivityBuild& at, const MuseumContent& content) {
  engine::Scene& scene = at.scene;
  MuseumScene out;
  RegisterMuseumSprites();

  // The exhibits' parent on the target stands where the exhibits' fixed place after a
  // freeze, (0, -0.5, -0.7) in its frame, is their place on the paper: they stand in the
  // same spot before a freeze and after it ends.
  GameObject* anchor =
      kit::Make(scene, "ExhibitsAnchor", at.root,
                kExhibitPlace - Vec3(MuseumManager::UNFREEZE_X, MuseumManager::UNFREEZE_Y, MuseumManager::UNFREEZE_Z));
  GameObject* exhibits = kit::Make(scene, "Exhibits", anchor,
                                   {MuseumManager::UNFREEZE_X, MuseumManager::UNFREEZE_Y, MuseumManager::UNFREEZE_Z});
  exhibits->SetActive(false);
  out.manager = exhibits->AddComponent<MuseumManager>();
  out.manager->gameIndex = GameIndex::Museum;
  out.manager->dinosaursParent = anchor;
  out.freezeParent = kit::Make(scene, "MuseumFrozen", nullptr);
  out.manager->freezeDinosaurParent = out.freezeParent;

  MuseumDinosaur** slots[] = {&out.manager->tRex,        &out.manager->branchiosaurus, &out.manager->pteranodon,
                              &out.manager->stegosaurus, &out.manager->triceratops,    &out.manager->velociraptor};
  for (std::size_t i = 0; i < kExhibitNames.size(); ++i) {
    engine::GameObject* object = kit::Make(scene, kExhibitNames[i], exhibits);
    object->SetActive(false);
    auto* exhibit = object->AddComponent<MuseumDinosaur>();
    exhibit->anim = object->AddComponent<engine::Animator>();
    BuildDinosaurModel(scene, static_cast<Dinosaur>(i), object, exhibit->anim);
    for (const auto& a : content.animations) {
      // A button naming a clip the models lack still switches: the exhibit holds its pose.
      if (!exhibit->anim->HasState(a.animationClip)) exhibit->anim->AddState(a.animationClip);
      if (a.startPushed) exhibit->anim->SetDefaultState(a.animationClip);
    }
    exhibit->onShowDialogue = content.dinosaurs[i].onShowDialogue;
    *slots[i] = out.exhibits[i] = exhibit;
  }

  GameObject* buttons = kit::Make(scene, "Buttons", at.root);
  GameObject* dinosaurRow = kit::Make(scene, "Dinosaurs", buttons);
  for (std::size_t i = 0; i < kExhibitNames.size(); ++i) {
    const float x = (static_cast<float>(i) - 2.5f) * kDinosaurSpacing;
    auto* b = AddMuseumButton<MuseumButtonDinosaurs>(
        at, dinosaurRow, kExhibitNames[i], {x, 0.0f, kDinosaurRowZ}, content.dinosaurs[i].label,
        i % 2 == 0 ? kLabelHeight : kStaggeredLabelHeight, kDinosaurFontSize, kDinosaurLabelWidth, kDinosaurCaps[i],
        content.dinosaurs[i].startPushed, out.manager);
    b->dinosaur = static_cast<Dinosaur>(i);
    out.dinosaurButtons[i] = b;
  }
  GameObject* animationRow = kit::Make(scene, "Animations", buttons);
  const float middle = (static_cast<float>(content.animations.size()) - 1.0f) * 0.5f;
  for (std::size_t i = 0; i < content.animations.size(); ++i) {
    const auto& a = content.animations[i];
    const float x = (static_cast<float>(i) - middle) * kAnimationSpacing;
    auto* b = AddMuseumButton<MuseumButtonAnimations>(at, animationRow, a.animationClip, {x, 0.0f, kAnimationRowZ},
                                                      a.label, kLabelHeight, kAnimationFontSize, kAnimationLabelWidth,
                                                      kAnimationCap, a.startPushed, out.manager);
    b->animationClip = a.animationClip;
    out.animationButtons.push_back(b);
  }

  // The way back to the menu: a 3D button as the other activities have.
  out.backButton = kit::Add3DButton(
      scene, at.root,
      kit::ActivityButton3D("BackButton", kBackButtonPlace, content.menu.backLabel, ButtonID::BackToMenu, kBackCap,
                            at.shell.gameManager, at.services.clips ? at.services.clips("buttonClick") : nullptr));

  out.cameraMode = at.panel->AddComponent<MuseumCameraMode>();
  out.cameraMode->museumButtons = buttons;
  out.cameraMode->menuButton = out.backButton->gameObject();
  out.cameraMode->gallery = at.services.gallery;
  out.cameraMode->screenCapture = at.services.screenCapture;
  out.cameraMode->clock = at.services.clock;
  out.canvas = at.panel->AddComponent<MuseumCanvas>();
  out.canvas->m_manager = out.manager;
  MuseumCameraMode* mode = out.cameraMode;
  MuseumCanvas* canvas = out.canvas;

  // The controls stand in a column at the bottom-right corner, above the bottom strip: the
  // camera control lowest (always there), the shutter and the freeze control over it in
  // camera mode. Each binds camera mode first, then the canvas: one press, both handlers.
  constexpr float kSide = 120.0f;
  constexpr float kGap = 24.0f;
  const float x = -(kSide / 2 + kGap);
  const float y = kit::kBottomStrip + kGap + kSide / 2;
  engine::UiButton* camera =
      AddIconButton(scene, at.panel, "Camera", {x, y}, kSide, kCameraSprite,
                    {{"MuseumCameraMode.OnCameraButtonClick", [mode] { mode->OnCameraButtonClick(); }},
                     {"MuseumCanvas.OnCameraButtonClick", [canvas] { canvas->OnCameraButtonClick(); }}});
  engine::UiButton* shutter =
      AddIconButton(scene, at.panel, "Shutter", {x, y + kSide + kGap}, kSide, kShutterSprite,
                    {{"MuseumCameraMode.OnTakeScreenShotClick", [mode] { mode->OnTakeScreenShotClick(); }},
                     {"MuseumCanvas.OnTakeScreenShotClick", [canvas] { canvas->OnTakeScreenShotClick(); }}});
  engine::UiButton* freeze =
      AddIconButton(scene, at.panel, "Freeze", {x, y + 2 * (kSide + kGap)}, kSide, kFreezeSprite,
                    {{"MuseumCanvas.OnFreezeDinoClick", [canvas] { canvas->OnFreezeDinoClick(); }}});
  canvas->cameraButton = camera->gameObject();
  canvas->takeScreenShotButton = shutter->gameObject();
  canvas->freezeDinoButton = freeze->gameObject();
  canvas->moveOutTargetMessage = kit::AddPanel(scene, at.panel, "Message", {0.5f, 0.5f}, {0.0f, 0.0f}, {560.0f, 120.0f},
                                               Color::FromBytes(0, 0, 0, 160));
  kit::AddText(scene, canvas->moveOutTargetMessage, "Text", content.camera.moveOutTargetMessage, {0.0f, 0.0f},
               {520.0f, 100.0f}, 30.0f);
  // The logo is placed from the screen's middle (x +-320 units, turned by how the device is
  // held), so it is small enough to stay whole 320 units off the middle of a portrait
  // screen only 720 units across.
  GameObject* logo = kit::Make(scene, "Logo", at.panel);
  kit::AddRect(logo, {0.5f, 0.5f}, {MuseumCanvas::LOGO_X, -250.0f}, {72.0f, 72.0f});
  logo->AddComponent<engine::UiImage>()->SetSprite(kLogoSprite);
  canvas->screenShotLogo = logo;
  canvas->cameraSprite = kCameraSprite;
  canvas->menuSprite = kMenuSprite;
  return out;
}

}  // namespace woolisaurs
