#pragma once
// Builds VelocyRun into the shell's scene (before it is loaded) and puts its controller
// where the placeholder stood.
//
// Every piece stands under the activity's root, so opening and closing the activity switch
// all of it on and off:
//   ImageTarget/VelocyRun           VelocyRunManager, RaceManager, RaceCountDown,
//                                   VelocyraptorPositions, VelocyrunMenusManager,
//                                   VelocyRunUIManager, VelocyRunEndlessManager,
//                                   VelocyRunIAManager, VelocyRunGuide (inactive until
//                                   opened)
//     Track                         the circuit's frame, scaled so that one track unit is
//                                   `track.scale` metres; racers move in its units
//       Lane0..Lane3/Point0..       the path points of each lane (route = lane)
//       Start0..Start3              each lane's start (race marker and follower start)
//       FinishLine                  its trigger (FinishLine); Podium; markers
//       Player, Raptor2..Raptor4    the racers (the player's tagged "Player", with its
//                                   Marker label), TRex
//     StartMenu, EndRaceMenu, BackButton   the 3D buttons; Board with its rows
//   Canvas/GamesUI/VelocyRun        RunButtons (Left, Right), CountDown, Go, RaceTitle,
//                                   SurvivalClock
//
// Lane 0, the inner one, is the player's and also the endless route of the player and the
// T-Rex. The lanes are concentric, so the outer ones start staggered ahead by what their
// bends add: every racer runs the same distance to the one finish line.

#include <array>

#include "velocy_run/velocy_run_content.h"
#include "world/activity.h"

namespace engine {
class GameObject;
}

namespace woolisaurs {

class RaceManager;
class TRexIA;
class VelocyRaptorIA;
class VelocyRunEndlessManager;
class VelocyRunIAManager;
class VelocyRunManager;
class VelocyrunVelocyraptor;

// The activity's components, for the front ends and tests.
struct VelocyRunScene {
  engine::GameObject* root = nullptr;
  engine::GameObject* track = nullptr;
  VelocyRunManager* manager = nullptr;
  RaceManager* race = nullptr;
  VelocyRunEndlessManager* endless = nullptr;
  VelocyRunIAManager* ias = nullptr;
  VelocyrunVelocyraptor* player = nullptr;
  std::array<VelocyRaptorIA*, 3> computers{};
  TRexIA* tRex = nullptr;
};

// Builds the activity under its root and its screen pieces on its panel, and registers
// its models. Call after BuildShellScene and before Scene::Load; GameWorld does, from the
// activity list.
VelocyRunScene BuildVelocyRun(ActivityBuild& at, const VelocyRunContent& content);

}  // namespace woolisaurs
