#pragma once
// A hand-wired VelocyRun: the mode controller, the series and its countdown, the staging
// with four racer objects and their markers, the menus with the results board, the run
// buttons' panel and the endless mode, on plain objects (no models, no physics), with a
// log of every channel raised. The racers are bare objects here; tests that need the
// racer components add them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/text_label_3d.h"
#include "game/game_world.h"
#include "shell/game_events.h"
#include "tests/support/event_log.h"
#include "tests/support/scene_fixture.h"
#include "velocy_run/race_count_down.h"
#include "velocy_run/race_manager.h"
#include "velocy_run/seconds_text.h"
#include "velocy_run/velocy_run_endless_manager.h"
#include "velocy_run/velocy_run_manager.h"
#include "velocy_run/velocy_run_ui_manager.h"
#include "velocy_run/velocyraptor.h"
#include "velocy_run/velocyraptor_follow.h"
#include "velocy_run/velocyraptor_positions.h"
#include "velocy_run/velocyrun_menus_manager.h"

namespace velocy_run_test {

using engine::GameObject;
using engine::Vec3;

class VelocyRunFixture : public testing_support::SceneFixture {
 protected:
  VelocyRunFixture() {
    woolisaurs::ResetProcessState();
    engine::Random::InitState(1);
    scene.AddSystem(std::make_unique<engine::PhysicsWorld>());
    root = scene.CreateObject("VelocyRun");

    // The series and its countdown.
    countDown = root->AddComponent<woolisaurs::RaceCountDown>();
    countDown->counterText = Label("Counter");
    countDown->goDisplay = scene.CreateObject("Go", root);
    race = root->AddComponent<woolisaurs::RaceManager>();
    race->countDown = countDown;
    race->raceNumberText = Label("RaceTitle");
    race->raceNumberText->gameObject()->SetActive(false);
    race->raceNumberTitle = "Carrera";
    race->raceSemifinalTitle = "Semifinal";
    race->raceFinalTitle = "Final";
    race->podium = scene.CreateObject("Podium", root);
    race->finisLine = scene.CreateObject("FinishLine", root);
    race->finisLine->SetActive(false);
    race->podium->SetActive(false);

    // The staging: four racers 1 m apart, their menu, race and podium markers.
    staging = root->AddComponent<woolisaurs::VelocyraptorPositions>();
    for (int i = 0; i < 4; ++i) {
      const float x = static_cast<float>(i);
      GameObject* racer = scene.CreateObject("Racer" + std::to_string(i + 1), root);
      racerAnims.push_back(racer->AddComponent<engine::Animator>());
      staging->velocyraptors.push_back(racer);
      staging->velocyraptorsMeshes.push_back(scene.CreateObject("Mesh", racer));
      staging->menuPositions.push_back(Marker("Menu", Vec3(x, 0.0f, -5.0f)));
      staging->racePositions.push_back(Marker("Start", Vec3(x, 0.0f, 0.0f)));
      if (i < 3) staging->podiumPositions.push_back(Marker("Podium", Vec3(x, 1.0f, 10.0f)));
    }
    staging->endLessStartPosition = Marker("EndlessStart", Vec3(0.0f, 0.0f, 3.0f));
    staging->tRexEndLessStartPosition = Marker("TRexStart", Vec3(0.0f, 0.0f, 1.0f));
    staging->tRex = scene.CreateObject("TRex", root);

    // The menus and the board.
    menus = root->AddComponent<woolisaurs::VelocyrunMenusManager>();
    menus->startGameMenu = Menu("StartMenu");
    menus->endRaceMenu = Menu("EndRaceMenu");
    menus->resetGameButton = scene.CreateObject("ResetGame", menus->endRaceMenu);
    menus->nextRaceButton = scene.CreateObject("NextRace", menus->endRaceMenu);
    menus->posisionesTitle = scene.CreateObject("BoardTitle", root);
    for (int i = 0; i < 4; ++i) {
      menus->positionsTexts.push_back(Label("Row" + std::to_string(i + 1)));
      menus->timesTexts.push_back(Label("Time" + std::to_string(i + 1)));
    }

    // The run buttons' panel.
    GameObject* panel = scene.CreateObject("RunButtons", root);
    runButtonsAnim = panel->AddComponent<engine::Animator>();
    ui = root->AddComponent<woolisaurs::VelocyRunUIManager>();
    ui->runButtonsAnim = runButtonsAnim;

    endless = root->AddComponent<woolisaurs::VelocyRunEndlessManager>();
    endless->countDown = countDown;
    endless->timerCountText = Label("SurvivalClock");

    manager = root->AddComponent<woolisaurs::VelocyRunManager>();
    manager->raceManager = race;
    manager->endlessManager = endless;
  }
  ~VelocyRunFixture() override { woolisaurs::ResetProcessState(); }

  // Loads the scene and runs the first frame (Start of every component).
  void Open() {
    scene.Load();
    Step();
  }

  engine::TextLabel3D* Label(const std::string& name) {
    return scene.CreateObject(name, root)->AddComponent<engine::TextLabel3D>();
  }
  GameObject* Marker(const std::string& name, Vec3 position) {
    GameObject* o = scene.CreateObject(name, root);
    o->transform()->SetPosition(position);
    return o;
  }
  GameObject* Menu(const std::string& name) {
    GameObject* o = scene.CreateObject(name, root);
    o->AddComponent<engine::Animator>();
    o->SetActive(false);
    return o;
  }
  GameObject* Racer(int index) const { return staging->velocyraptors[static_cast<std::size_t>(index)]; }
  std::string Text(const engine::RichTextLabel* label) const { return label->text(); }
  static bool Shown(const GameObject* o) { return o->activeInHierarchy(); }
  static bool Shown(const engine::Component* c) { return c->gameObject()->activeInHierarchy(); }

  // Makes the bare racer objects racers: a Velocyraptor with its race-path follower (no
  // route: tests mark the path run) and, on a child, the collider that crosses the line.
  void MakeRacers() {
    for (int i = 0; i < 4; ++i) {
      GameObject* o = Racer(i);
      auto* follow = o->AddComponent<woolisaurs::VelocyraptorFollow>();
      auto* racer = o->AddComponent<woolisaurs::Velocyraptor>();
      racer->velocyraptorID = i + 1;
      racer->velocyraptorName = i == 0 ? "Tú" : "Rival" + std::to_string(i + 1);
      racer->followPathSystem = follow;
      racer->anim = racerAnims[static_cast<std::size_t>(i)];
      GameObject* body = scene.CreateObject("Body", o);
      bodies.push_back(body->AddComponent<engine::SphereCollider>(0.1f));
      racers.push_back(racer);
    }
  }
  // Racer `i` has run its whole path (as its follower would say after a lap).
  void RanWholePath(int i) { racers[static_cast<std::size_t>(i)]->followPathSystem->hasReachAllPathPoints = true; }
  // Racer `i`'s collider enters the finish line.
  void Cross(int i) { race->OnFinishLineEnter(*bodies[static_cast<std::size_t>(i)]); }

  // Presses as the 3D buttons do.
  void Press(woolisaurs::ButtonID id) { manager->OnButtonTouched(id); }

  GameObject* root = nullptr;
  woolisaurs::RaceCountDown* countDown = nullptr;
  woolisaurs::RaceManager* race = nullptr;
  woolisaurs::VelocyraptorPositions* staging = nullptr;
  woolisaurs::VelocyrunMenusManager* menus = nullptr;
  woolisaurs::VelocyRunUIManager* ui = nullptr;
  woolisaurs::VelocyRunEndlessManager* endless = nullptr;
  woolisaurs::VelocyRunManager* manager = nullptr;
  engine::Animator* runButtonsAnim = nullptr;
  std::vector<engine::Animator*> racerAnims;
  std::vector<woolisaurs::Velocyraptor*> racers;  // after MakeRacers
  std::vector<engine::SphereCollider*> bodies;    // after MakeRacers
  // Times as "~": they are checked through the board's labels.
  testing_support::EventLog log{{.doubleMark = "~", .spellTextAndArrays = true}};
};

}  // namespace velocy_run_test
