#include "velocy_run/velocy_run_scene.h"

// Index of this file:
// [SECTION] Helpers
// [SECTION] The circuit: lanes, path points, starts, finish line
// [SECTION] Runners: the raptors and the T-Rex
// [SECTION] Menus, board and buttons
// [SECTION] Screen: run buttons, countdown, titles, survival clock
// [SECTION] BuildVelocyRun

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/state_tween.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_label_3d.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_rect_tween.h"
#include "engine/ui/ui_text.h"
#include "shell/button_3d.h"
#include "velocy_run/finish_line.h"
#include "velocy_run/path_point.h"
#include "velocy_run/race_count_down.h"
#include "velocy_run/race_manager.h"
#include "velocy_run/trex_ia.h"
#include "velocy_run/velocy_raptor_follow_endless.h"
#include "velocy_run/velocy_raptor_ia.h"
#include "velocy_run/velocy_run_endless_manager.h"
#include "velocy_run/velocy_run_guide.h"
#include "velocy_run/velocy_run_ia_manager.h"
#include "velocy_run/velocy_run_manager.h"
#include "velocy_run/velocy_run_models.h"
#include "velocy_run/velocy_run_runners.h"
#include "velocy_run/velocy_run_ui_manager.h"
#include "velocy_run/velocyraptor_follow.h"
#include "velocy_run/velocyraptor_positions.h"
#include "velocy_run/velocyrun_menus_manager.h"
#include "velocy_run/velocyrun_velocyraptor.h"
#include "world/scene_kit.h"

namespace woolisaurs {

namespace {

namespace models = velocy_run_models;
using engine::Color;
using engine::GameObject;
using engine::Vec3;
using kit::AddLabel;
using kit::AddModel;
using kit::Make;

constexpr int kLanes = 4;
// Metres from the track to the foot of the player's marker: just over a raptor's head.
constexpr float kMarkerHeight = 0.03f;
constexpr float kPi = 3.14159265f;

// [SECTION] Helpers

// An object whose children are in metres again under the scaled track. Models go on a
// child: AddModel sets its object's scale.
GameObject* Metric(engine::Scene& scene, std::string_view name, GameObject* parent, Vec3 at, float trackScale) {
  GameObject* o = Make(scene, name, parent, at);
  o->transform()->SetLocalScale(Vec3(1.0f / trackScale));
  return o;
}

// [SECTION] The circuit: lanes, path points, starts, finish line

// A stadium of two straights along X and two half-circle bends, centred on the track's
// origin, run anticlockwise seen from above (+X along the near straight, at -Z). `offset`
// is the lane's distance out from the inner lane; `s` the distance run from the middle of
// the near straight, any value (it wraps).
struct Stadium {
  float straight, radius;
  float Length(float offset) const { return 2.0f * straight + 2.0f * kPi * (radius + offset); }
  Vec3 At(float offset, float s) const {
    const float r = radius + offset;
    const float half = straight * 0.5f;
    const float bend = kPi * r;
    float d = std::fmod(s, Length(offset));
    if (d < 0.0f) d += Length(offset);
    if (d < half) return {d, 0.0f, -r};
    d -= half;
    if (d < bend) {
      const float a = -kPi * 0.5f + d / r;
      return {half + r * std::cos(a), 0.0f, r * std::sin(a)};
    }
    d -= bend;
    if (d < straight) return {half - d, 0.0f, r};
    d -= straight;
    if (d < bend) {
      const float a = kPi * 0.5f + d / r;
      return {-half + r * std::cos(a), 0.0f, r * std::sin(a)};
    }
    d -= bend;
    return {-half + d, 0.0f, -r};
  }
};

struct Lane {
  std::vector<GameObject*> points;
  GameObject* start = nullptr;
};

// Lane `lane`'s path points and start. Every lane runs the inner lane's length to the
// finish line at s = 0; an outer lane starts ahead by what its bends add. The points lie
// half a step after the start and half a step before the line, so a racer passes its last
// point before it reaches the line.
Lane BuildLane(engine::Scene& scene, GameObject* track, const VelocyRunContent& c, const Stadium& stadium, int lane) {
  const auto& t = c.track;
  const float offset = static_cast<float>(lane) * t.laneWidth;
  const float distance = stadium.Length(0.0f);
  const float startAt = stadium.Length(offset) - distance;
  const int n = t.pointsPerLane;
  Lane out;
  GameObject* group = Make(scene, "Lane" + std::to_string(lane), track);
  for (int j = 0; j < n; ++j) {
    const float s = startAt + (static_cast<float>(j) + 0.5f) * distance / static_cast<float>(n);
    GameObject* p = Make(scene, "Point" + std::to_string(j), group, stadium.At(offset, s));
    p->AddComponent<engine::SphereCollider>(t.pointRadius)->SetTrigger(true);
    auto* point = p->AddComponent<PathPoint>();
    point->route = lane;
    point->index = j;
    out.points.push_back(p);
  }
  out.start = Make(scene, "Start" + std::to_string(lane), track, stadium.At(offset, startAt - t.startBehind));
  return out;
}

// The track's cloth under the lanes, one piece per path step of the middle of the track.
void BuildTrackCloth(engine::Scene& scene, GameObject* track, const VelocyRunContent& c, const Stadium& stadium) {
  const auto& t = c.track;
  const float middle = t.laneWidth * (kLanes - 1) * 0.5f;
  const float length = stadium.Length(middle);
  const int pieces = 48;
  const float width = t.laneWidth * kLanes * t.scale;  // metres
  GameObject* cloth = Make(scene, "Cloth", track);
  for (int i = 0; i < pieces; ++i) {
    const float s = length * static_cast<float>(i) / pieces;
    const Vec3 a = stadium.At(middle, s);
    const Vec3 b = stadium.At(middle, s + length / pieces);
    GameObject* piece = Metric(scene, "Piece" + std::to_string(i), cloth, (a + b) * 0.5f, t.scale);
    piece->transform()->SetLocalRotation(engine::LookRotation(b - a));
    const float along = glm::length(b - a) * t.scale * 1.15f;
    AddModel(Make(scene, "Model", piece), models::kTrack, Color::White(),
             Vec3(width / models::kTrackWidth, 1.0f, along / models::kTrackPieceLength));
  }
}

GameObject* BuildFinishLine(engine::Scene& scene, GameObject* track, const VelocyRunContent& c, RaceManager* race) {
  const auto& t = c.track;
  const float inner = t.radius - t.laneWidth * 0.5f;
  const float outer = t.radius + t.laneWidth * (kLanes - 0.5f);
  GameObject* line = Make(scene, "FinishLine", track, {0.0f, 0.0f, -(inner + outer) * 0.5f});
  auto* box = line->AddComponent<engine::BoxCollider>(Vec3(0.15f, 1.0f, outer - inner));
  box->SetTrigger(true);
  box->SetCenter({0.0f, 0.5f, 0.0f});
  line->AddComponent<FinishLine>()->raceManager = race;
  GameObject* look = Metric(scene, "Look", line, Vec3(0.0f), t.scale);
  // The model's line runs along X; the track crosses it along Z here.
  look->transform()->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
  AddModel(Make(scene, "Model", look), models::kFinishLine, Color::White(),
           Vec3((outer - inner) * t.scale / models::kTrackWidth, 1.0f, 1.0f));
  line->SetActive(false);
  return line;
}

// [SECTION] Runners: the raptors and the T-Rex

// A kinematic runner at a lane's start: the model (in metres, `size` times its own size)
// with its run animation, and the collider resting on the track rather than centred in it.
RunnerParts BuildRig(engine::Scene& scene, GameObject* track, const std::string& name, std::string_view model,
                     Color color, float size, float colliderRadius, bool trigger, float trackScale, const Lane& lane) {
  return BuildRunner(scene, track,
                     RunnerDef{.name = name,
                               .mesh = std::string(model),
                               .color = color,
                               .localPosition = lane.start->transform()->localPosition(),
                               .colliderRadius = colliderRadius,
                               .colliderCenter = Vec3(0.0f, colliderRadius, 0.0f),
                               .modelScale = size / trackScale,
                               .trigger = trigger});
}

template <class F>
F* AddFollower(const RunnerParts& r, const Lane& lane, int route, float rotationSpeed) {
  F* f = r.root->AddComponent<F>();
  WireFollower(*f, r, lane.points, lane.start, route, 0);
  f->rotationSpeed = rotationSpeed;
  return f;
}

// [SECTION] Menus, board and buttons

Button3D* Build3DButton(engine::Scene& scene, GameObject* parent, std::string_view name, Vec3 at,
                        const std::string& label, ButtonID id, Color cap, Manager* manager,
                        const SceneServices& services) {
  return kit::Add3DButton(scene, parent,
                          kit::ActivityButton3D(name, at, label, id, cap, manager,
                                                services.clips ? services.clips("buttonClick") : nullptr));
}

// Seconds of a 3D menu's entrance and of its leave ("Out"): short, and over before the
// menus manager hides a leaving menu (1 s and more after "Out").

// [SECTION] Screen: run buttons, countdown, titles, survival clock

// The top row of the screen (the tutorial and pause buttons, the activity's title) ends
// this many units below the top edge.
constexpr float kBelowTopRow = -120.0f;

// The run buttons' panel comes up from below the screen's edge when shown.
void AddRunButtonsAnimation(GameObject* runButtons, engine::Animator* anim) {
  anim->AddState("Hidden", 0.4f);
  anim->AddState("Shown", 0.4f);
  anim->SetDefaultState("Hidden");
  anim->AddTriggerTransition("", "Show", "Shown");
  auto* tween = runButtons->AddComponent<engine::UiRectTween>();
  // Its whole height and a little more: out of sight until "Show".
  tween->SetState("Hidden", {.offset = {0.0f, -(kit::kBottomStrip + 200.0f), 0.0f}});
  tween->SetState("Shown", {}, engine::Easing::EaseOutBack);
}

engine::UiText* ScreenText(engine::Scene& scene, GameObject* panel, std::string_view name, const std::string& text,
                           engine::Vec2 at, engine::Vec2 size, float fontSize) {
  engine::UiText* label = kit::AddText(scene, panel, name, text, at, size, fontSize);
  label->gameObject()->SetActive(false);
  return label;
}

}  // namespace

// [SECTION] BuildVelocyRun

VelocyRunScene BuildVelocyRun(ActivityBuild& at, const VelocyRunContent& c) {
  engine::Scene& scene = at.scene;
  const SceneServices& services = at.services;
  models::RegisterVelocyRunModels();
  VelocyRunScene out;
  GameObject* root = at.root;
  out.root = root;

  // The controllers, in the order they subscribe: the series first on the countdown.
  auto* countDown = root->AddComponent<RaceCountDown>();
  auto* race = root->AddComponent<RaceManager>();
  auto* staging = root->AddComponent<VelocyraptorPositions>();
  auto* menus = root->AddComponent<VelocyrunMenusManager>();
  auto* ui = root->AddComponent<VelocyRunUIManager>();
  auto* endless = root->AddComponent<VelocyRunEndlessManager>();
  auto* ias = root->AddComponent<VelocyRunIAManager>();
  auto* manager = root->AddComponent<VelocyRunManager>();
  auto* guide = root->AddComponent<VelocyRunGuide>();
  out.manager = manager;
  out.race = race;
  out.endless = endless;
  out.ias = ias;
  manager->gameIndex = GameIndex::VelocyRun;
  manager->raceManager = race;
  manager->endlessManager = endless;

  // The circuit.
  const auto& t = c.track;
  GameObject* track = Make(scene, "Track", root, t.centre);
  track->transform()->SetLocalScale(Vec3(t.scale));
  out.track = track;
  const Stadium stadium{t.straight, t.radius};
  std::vector<Lane> lanes;
  for (int lane = 0; lane < kLanes; ++lane) lanes.push_back(BuildLane(scene, track, c, stadium, lane));
  BuildTrackCloth(scene, track, c, stadium);
  race->finisLine = BuildFinishLine(scene, track, c, race);

  // The racers: the player's raptor on lane 0, the computer raptors outside it.
  const float raptorSize = 0.35f;
  const float raptorRadius = models::kRaptorLength * raptorSize * 0.3f / t.scale;
  std::vector<RunnerParts> rigs;
  for (int i = 0; i < kLanes; ++i) {
    const bool isPlayer = i == 0;
    const Color color = isPlayer ? c.player.color : c.computerRaptors.sceneColors[static_cast<std::size_t>(i - 1)];
    rigs.push_back(BuildRig(scene, track, isPlayer ? "Player" : "Raptor" + std::to_string(i + 1), models::kRaptor,
                            color, raptorSize, raptorRadius, false, t.scale, lanes[static_cast<std::size_t>(i)]));
  }
  RunnerParts& p = rigs[0];
  p.root->SetTag("Player");
  // The player's raptor looks like the others but for its wool: a word over it, in its
  // colour, says which one the taps run. The runner's object never turns (only its model
  // does), and the label faces the camera, so it reads the same all round the circuit.
  GameObject* marker = Metric(scene, "Marker", p.root, Vec3(0.0f, kMarkerHeight / t.scale, 0.0f), t.scale);
  AddLabel(marker, c.player.marker, 0.014f, c.player.color)->SetOutline(kit::kLabelOutline);
  auto* playerFollow = AddFollower<VelocyraptorFollow>(p, lanes[0], 0, c.followers.rotationSpeed);
  auto* playerEndless = AddFollower<VelocyRaptorFollowEndless>(p, lanes[0], 0, c.followers.rotationSpeed);
  playerEndless->SetEnabled(false);
  auto* player = p.root->AddComponent<VelocyrunVelocyraptor>();
  out.player = player;
  player->followPathSystem = playerFollow;
  player->desacelerationMultiplier = c.player.desacelerationMultiplier;
  player->anim = p.anim;
  player->velocyraptorID = 1;
  player->velocyraptorName = c.player.velocyraptorName;
  player->clicksPerSecondDivisor = c.player.clicksPerSecondDivisor;
  player->clicksPerSecondDivisorEndless = c.player.clicksPerSecondDivisorEndless;
  player->forward = p.heading;
  for (int i = 1; i < kLanes; ++i) {
    RunnerParts& r = rigs[static_cast<std::size_t>(i)];
    auto* follow = AddFollower<VelocyraptorFollow>(r, lanes[static_cast<std::size_t>(i)], i, c.followers.rotationSpeed);
    auto* ia = r.root->AddComponent<VelocyRaptorIA>();
    ia->followPathSystem = follow;
    ia->desacelerationMultiplier = c.computerRaptors.desacelerationMultiplier;
    ia->anim = r.anim;
    ia->velocyraptorID = i + 1;
    ia->forward = r.heading;
    ia->acelerationTime = c.computerRaptors.acelerationTime[static_cast<std::size_t>(i - 1)];
    ia->variationRange = c.computerRaptors.variationRange;
    out.computers[static_cast<std::size_t>(i - 1)] = ia;
    ias->IAs.push_back(ia);
  }
  ias->DifficultyDatas = c.computerRaptors.DifficultyDatas;
  ias->velocyraptorsMaterialsData = c.computerRaptors.velocyraptorsMaterialsData;
  ias->names = c.computerRaptors.names;

  // The T-Rex, on the player's lane behind the player's endless start.
  const float lap = stadium.Length(0.0f);
  const float tRexAt = -t.startBehind - c.tRex.behind;
  Lane trexLane = lanes[0];
  trexLane.start = Make(scene, "TRexStart", track, stadium.At(0.0f, tRexAt));
  // The T-Rex's model is already kTRexScale times the raptor's.
  RunnerParts tr = BuildRig(scene, track, "TRex", models::kTRex, Color::White(), raptorSize,
                            raptorRadius * models::kTRexScale, true, t.scale, trexLane);
  auto* trexFollow = AddFollower<VelocyRaptorFollowEndless>(tr, trexLane, 0, c.followers.rotationSpeed);
  // Its first point is the first one ahead of where it starts that it does not already
  // touch there: a point its trigger overlaps as it rises is never entered, so it would
  // stand at that point for good.
  const float step = lap / static_cast<float>(t.pointsPerLane);
  const float from = std::fmod(tRexAt + lap, lap);
  // Its ball rests on the track (centre one radius up) and the points lie on it, so along
  // the track it touches a point within sqrt((R + r)^2 - R^2).
  const float tRexRadius = raptorRadius * models::kTRexScale;
  const float reach = std::sqrt((tRexRadius + t.pointRadius) * (tRexRadius + t.pointRadius) - tRexRadius * tRexRadius);
  int first = 0;
  float nearest = lap;
  for (int j = 0; j < t.pointsPerLane; ++j) {
    const float ahead = std::fmod((static_cast<float>(j) + 0.5f) * step - from + lap, lap);
    if (ahead > reach && ahead < nearest) {
      nearest = ahead;
      first = j;
    }
  }
  trexFollow->firstPathPointIndex = first;
  auto* trex = tr.root->AddComponent<TRexIA>();
  out.tRex = trex;
  trex->maxVelocity = c.tRex.maxVelocity;
  trex->minVelocity = c.tRex.minVelocity;
  trex->velocityVariation = c.tRex.velocityVariation;
  trex->acelerationTime = c.tRex.acelerationTime;
  trex->forward = tr.heading;
  trex->followPathSystem = trexFollow;
  trex->anim = tr.anim;
  trex->playerFollow = playerEndless;
  trex->player = player;

  // The staging's markers: the menu row at the back of the infield, the podium's steps.
  for (int i = 0; i < kLanes; ++i) {
    const RunnerParts& r = rigs[static_cast<std::size_t>(i)];
    staging->velocyraptors.push_back(r.root);
    staging->velocyraptorsMeshes.push_back(r.model);
    const float x = (static_cast<float>(i) - (kLanes - 1) * 0.5f) * t.menuSpacing;
    staging->menuPositions.push_back(
        Make(scene, "Menu" + std::to_string(i), track, t.menuOffset + Vec3(x, 0.0f, 0.0f)));
    staging->racePositions.push_back(lanes[static_cast<std::size_t>(i)].start);
  }
  GameObject* podium = Metric(scene, "Podium", track, t.podium, t.scale);
  AddModel(Make(scene, "Model", podium), models::kPodium);
  for (int place = 0; place < 3; ++place) {
    staging->podiumPositions.push_back(Make(scene, "Place" + std::to_string(place + 1), podium,
                                            {models::kPodiumStepX[place], models::kPodiumStepTop[place], 0.0f}));
  }
  podium->SetActive(false);
  race->podium = podium;
  staging->endLessStartPosition = lanes[0].start;
  staging->tRexEndLessStartPosition = trexLane.start;
  staging->tRex = tr.root;
  staging->moveTime = c.staging.moveTime;
  staging->hideDelta = c.staging.hideDelta;

  // The series and the endless run.
  race->countDown = countDown;
  race->timeToStartCountDown = c.series.timeToStartCountDown;
  race->playerFollow = playerFollow;
  race->playerFollowEndless = playerEndless;
  race->raceNumberTitle = c.series.raceNumberTitle;
  race->raceSemifinalTitle = c.series.raceSemifinalTitle;
  race->raceFinalTitle = c.series.raceFinalTitle;
  countDown->secondsToCount = c.countDown.secondsToCount;
  endless->playerFollow = playerFollow;
  endless->playerFollowEndless = playerEndless;
  endless->countDown = countDown;
  endless->clockBefore = c.endless.clockBefore;
  endless->clockAfter = c.endless.clockAfter;
  guide->dialoguesOnPlace = c.series.dialoguesOnPlace;
  guide->dialogueOnChampion = c.series.dialogueOnChampion;
  guide->dialogueOnCaught = c.endless.dialogueOnCaught;
  guide->endless = endless;

  // The 3D menus, the board and the back button (metric, on the target).
  // Around the circuit, in metres from the activity's root.
  auto around = [&](Vec3 trackUnits) { return t.centre + trackUnits * t.scale; };
  GameObject* startMenu = kit::Add3DMenu(scene, root, "StartMenu", around(t.startMenu));
  Build3DButton(scene, startMenu, "Start", {-0.045f, 0.0f, 0.0f}, c.menus.startLabel, ButtonID::StartGame,
                Color::FromBytes(90, 180, 90), manager, services);
  Build3DButton(scene, startMenu, "AlternativeMode", {0.045f, 0.0f, 0.0f}, c.menus.alternativeModeLabel,
                ButtonID::AlternativeMode, Color::FromBytes(200, 90, 60), manager, services);
  kit::AnimateEachButton(startMenu);
  GameObject* endMenu = kit::Add3DMenu(scene, root, "EndRaceMenu", around(t.endMenu));
  menus->resetGameButton = Build3DButton(scene, endMenu, "Reset", {-0.045f, 0.0f, 0.0f}, c.menus.resetLabel,
                                         ButtonID::ResetGame, Color::FromBytes(230, 170, 40), manager, services)
                               ->gameObject();
  menus->nextRaceButton = Build3DButton(scene, endMenu, "NextRace", {0.045f, 0.0f, 0.0f}, c.menus.nextRaceLabel,
                                        ButtonID::NextRace, Color::FromBytes(90, 180, 90), manager, services)
                              ->gameObject();
  kit::AnimateEachButton(endMenu);
  Build3DButton(scene, root, "BackButton", around(t.backButton), c.menus.backLabel, ButtonID::BackToMenu,
                Color::FromBytes(120, 120, 200), manager, services);
  menus->startGameMenu = startMenu;
  menus->endRaceMenu = endMenu;
  menus->delayToshow = c.menus.delayToshow;

  GameObject* board = Make(scene, "Board", root, around(t.board));
  GameObject* title = Make(scene, "Title", board, {0.0f, 0.03f, 0.0f});
  auto* titleText = AddLabel(title, c.menus.boardTitle, 0.016f);
  titleText->SetOutline(kit::kLabelOutline);
  title->SetActive(false);
  menus->posisionesTitle = title;
  for (int i = 0; i < kLanes; ++i) {
    const float y = -0.018f * static_cast<float>(i);
    auto* row = AddLabel(Make(scene, "Row" + std::to_string(i + 1), board, {-0.03f, y, 0.0f}), "", 0.013f);
    row->SetOutline(kit::kLabelOutline);
    auto* time = AddLabel(Make(scene, "Time" + std::to_string(i + 1), board, {0.045f, y, 0.0f}), "", 0.013f);
    time->SetOutline(kit::kLabelOutline);
    menus->positionsTexts.push_back(row);
    menus->timesTexts.push_back(time);
  }

  // The screen (the panel is all of it): the run buttons at the bottom corners, above the
  // strip kept free along the bottom edge, the countdown and the start signal in the
  // middle, the race title and the survival clock below the top row of buttons.
  GameObject* panel = at.panel;
  if (panel) {
    GameObject* runButtons = kit::AddPanel(scene, panel, "RunButtons", {0.5f, 0.0f}, {0.0f, kit::kBottomStrip},
                                           {0.0f, 160.0f}, std::nullopt);
    kit::Stretch(runButtons, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 160.0f})->SetPivot({0.5f, 0.0f});
    auto* runAnim = runButtons->AddComponent<engine::Animator>();
    AddRunButtonsAnimation(runButtons, runAnim);
    kit::AddButton(scene, runButtons, "Left", c.menus.leftButton, {0.0f, 0.5f}, {150.0f, 0.0f}, {220.0f, 140.0f},
                   "VelocyrunVelocyraptor.OnLeftButtonClick", [player] { player->OnLeftButtonClick(); });
    kit::AddButton(scene, runButtons, "Right", c.menus.rightButton, {1.0f, 0.5f}, {-150.0f, 0.0f}, {220.0f, 140.0f},
                   "VelocyrunVelocyraptor.OnRightButtonClick", [player] { player->OnRightButtonClick(); });
    runButtons->SetActive(false);
    ui->runButtonsAnim = runAnim;

    countDown->counterText = ScreenText(scene, panel, "CountDown", "", {0.0f, 20.0f}, {300.0f, 160.0f}, 120.0f);
    countDown->goDisplay =
        ScreenText(scene, panel, "Go", c.countDown.goText, {0.0f, 20.0f}, {500.0f, 160.0f}, 110.0f)->gameObject();
    race->raceNumberText = ScreenText(scene, panel, "RaceTitle", "", {0.0f, 0.0f}, {800.0f, 80.0f}, 60.0f);
    kit::Stretch(race->raceNumberText->gameObject(), {0.0f, 1.0f}, {1.0f, 1.0f}, {-80.0f, 80.0f}, {800.0f, 0.0f})
        ->SetPosition({0.0f, kBelowTopRow - 40.0f});
    endless->timerCountText = ScreenText(scene, panel, "SurvivalClock", "", {0.0f, 0.0f}, {300.0f, 60.0f}, 44.0f);
    auto* clock = endless->timerCountText->gameObject()->GetComponent<engine::UiRect>();
    clock->SetAnchor({0.5f, 1.0f});
    clock->SetPosition({0.0f, kBelowTopRow - 30.0f});
  }
  return out;
}

}  // namespace woolisaurs
