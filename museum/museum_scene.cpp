#include "museum/museum_scene.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "museum/dinosaur_models.h"
#include "museum/museum_button_animations.h"
#include "museum/museum_button_dinosaurs.h"
#include "museum/museum_camera_mode.h"
#include "museum/museum_canvas.h"
#include "museum/museum_dinosaur.h"
#include "museum/museum_manager.h"
#include "world/scene_kit.h"

namespace woolisaurs {
namespace {

constexpr std::array<const char*, 6> kExhibitNames{"TRex",        "Branchiosaurus", "Pteranodon",
                                                   "Stegosaurus", "Triceratops",    "Velociraptor"};

template <class T>
T* AddMuseumButton(engine::Scene& scene, engine::GameObject* row, const std::string& name, bool startPushed,
                   MuseumManager* manager) {
  engine::GameObject* object = kit::Make(scene, name, row);
  T* button = object->AddComponent<T>();
  button->pushedButton = kit::Make(scene, "Pushed", object);
  button->unpushedButton = kit::Make(scene, "Unpushed", object);
  button->startPushed = startPushed;
  button->museumManager = manager;
  return button;
}

}  // namespace

MuseumScene BuildMuseum(ActivityBuild& at, const MuseumContent& content) {
  engine::Scene& scene = at.scene;
  MuseumScene out;

  engine::GameObject* exhibits = kit::Make(scene, "Exhibits", at.root);
  exhibits->SetActive(false);
  out.manager = exhibits->AddComponent<MuseumManager>();
  out.manager->gameIndex = GameIndex::Museum;
  out.manager->dinosaursParent = at.root;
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

  engine::GameObject* buttons = kit::Make(scene, "Buttons", at.root);
  engine::GameObject* dinosaurRow = kit::Make(scene, "Dinosaurs", buttons);
  for (std::size_t i = 0; i < kExhibitNames.size(); ++i) {
    auto* b = AddMuseumButton<MuseumButtonDinosaurs>(scene, dinosaurRow, kExhibitNames[i],
                                                     content.dinosaurs[i].startPushed, out.manager);
    b->dinosaur = static_cast<Dinosaur>(i);
    out.dinosaurButtons[i] = b;
  }
  engine::GameObject* animationRow = kit::Make(scene, "Animations", buttons);
  for (const auto& a : content.animations) {
    auto* b = AddMuseumButton<MuseumButtonAnimations>(scene, animationRow, a.animationClip, a.startPushed, out.manager);
    b->animationClip = a.animationClip;
    out.animationButtons.push_back(b);
  }

  out.cameraMode = at.panel->AddComponent<MuseumCameraMode>();
  out.cameraMode->museumButtons = buttons;
  out.canvas = at.panel->AddComponent<MuseumCanvas>();
  out.canvas->m_manager = out.manager;
  MuseumCameraMode* mode = out.cameraMode;
  MuseumCanvas* canvas = out.canvas;

  // Placeholder layout: the camera control in the bottom-right corner above the bottom
  // strip, the shutter and freeze controls stacked over it.
  const float side = kit::kMinTouchUnits + 24.0f;
  const float x = -(side / 2 + 24.0f);
  const float y = kit::kBottomStrip + side / 2 + 24.0f;
  engine::UiButton* camera =
      kit::AddButton(scene, at.panel, "Camera", "", {1.0f, 0.0f}, {x, y}, {side, side},
                     "MuseumCameraMode.OnCameraButtonClick", [mode] { mode->OnCameraButtonClick(); });
  camera->onClick().Add("MuseumCanvas.OnCameraButtonClick", [canvas] { canvas->OnCameraButtonClick(); });
  engine::UiButton* shutter =
      kit::AddButton(scene, at.panel, "Shutter", "", {1.0f, 0.0f}, {x, y + side + 24.0f}, {side, side},
                     "MuseumCameraMode.OnTakeScreenShotClick", [mode] { mode->OnTakeScreenShotClick(); });
  shutter->onClick().Add("MuseumCanvas.OnTakeScreenShotClick", [canvas] { canvas->OnTakeScreenShotClick(); });
  engine::UiButton* freeze =
      kit::AddButton(scene, at.panel, "Freeze", content.camera.freezeLabel, {1.0f, 0.0f}, {x, y + 2 * (side + 24.0f)},
                     {side, side}, "MuseumCanvas.OnFreezeDinoClick", [canvas] { canvas->OnFreezeDinoClick(); });
  canvas->cameraButton = camera->gameObject();
  canvas->takeScreenShotButton = shutter->gameObject();
  canvas->freezeDinoButton = freeze->gameObject();
  canvas->moveOutTargetMessage = kit::AddPanel(scene, at.panel, "Message", {0.5f, 0.5f}, {0.0f, 0.0f}, {560.0f, 120.0f},
                                               engine::Color::FromBytes(0, 0, 0, 160));
  kit::AddText(scene, canvas->moveOutTargetMessage, "Text", content.camera.moveOutTargetMessage, {0.0f, 0.0f},
               {520.0f, 100.0f}, 30.0f);
  engine::GameObject* logo = kit::Make(scene, "Logo", at.panel);
  kit::AddRect(logo, {0.5f, 0.5f}, {MuseumCanvas::LOGO_X, -250.0f}, {200.0f, 80.0f});
  logo->AddComponent<engine::UiImage>()->SetSprite("ui/logo");
  canvas->screenShotLogo = logo;
  canvas->cameraSprite = "ui/camera";
  canvas->menuSprite = "ui/menu";
  return out;
}

}  // namespace woolisaurs
