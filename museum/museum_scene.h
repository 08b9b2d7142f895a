#pragma once
// Builds the Museum into the shell's scene (before it is loaded).
//
//   ImageTarget/Museum              the activity's root (the session switches it)
//     ExhibitsAnchor                the exhibits' parent on the target (dinosaursParent)
//       Exhibits                    MuseumManager (inactive until opened); freezing moves
//                                   this object, with the six exhibits on it
//         TRex .. Velociraptor      MuseumDinosaur with its Animator, one state per
//                                   animation button (inactive)
//     Buttons                       MuseumCameraMode's museumButtons
//       Dinosaurs/<name>            MuseumButtonDinosaurs (TRex .. Velociraptor), children
//                                   Pushed, Unpushed and Label
//       Animations/<clip>           MuseumButtonAnimations, likewise
//     BackButton                    the 3D way back to the menu (MuseumCameraMode's menuButton)
//   MuseumFrozen                    a root outside the target: the frozen exhibits' parent
//   Canvas/GamesUI/Museum           MuseumCameraMode and MuseumCanvas; Camera, Shutter,
//                                   Freeze, Message, Logo
//
// Each screen control is bound to both components, camera mode first, so one press runs
// both handlers in the same frame.

#include <array>
#include <vector>

#include "museum/museum_content.h"
#include "world/activity.h"

namespace engine {
class GameObject;
}

namespace woolisaurs {

class Button3D;
class MuseumButtonAnimations;
class MuseumButtonDinosaurs;
class MuseumCameraMode;
class MuseumCanvas;
class MuseumDinosaur;
class MuseumManager;

struct MuseumScene {
  MuseumManager* manager = nullptr;
  std::array<MuseumDinosaur*, 6> exhibits{};
  std::array<MuseumButtonDinosaurs*, 6> dinosaurButtons{};
  std::vector<MuseumButtonAnimations*> animationButtons;
  MuseumCameraMode* cameraMode = nullptr;
  MuseumCanvas* canvas = nullptr;
  engine::GameObject* freezeParent = nullptr;
  Button3D* backButton = nullptr;
};

MuseumScene BuildMuseum(ActivityBuild& at, const MuseumContent& content);

}  // namespace woolisaurs
