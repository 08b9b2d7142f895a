#pragma once
// Builds the Museum into the shell's scene (before it is loaded). Not yet whole: the
// exhibits have no models and the 3D buttons no models, colliders or click, so the slot
// keeps its placeholder until they do.
//
//   ImageTarget/Museum              the activity's root (the session switches it)
//     Exhibits                      MuseumManager (inactive until opened); freezing moves
//                                   this object, with the six exhibits on it
//       TRex .. Velociraptor        MuseumDinosaur with its Animator, one state per
//                                   animation button (inactive)
//     Buttons                       MuseumCameraMode's museumButtons
//       Dinosaurs/<name>            MuseumButtonDinosaurs, children Pushed and Unpushed
//       Animations/<clip>           MuseumButtonAnimations, likewise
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
};

MuseumScene BuildMuseum(ActivityBuild& at, const MuseumContent& content);

}  // namespace woolisaurs
