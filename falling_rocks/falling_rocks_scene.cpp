/*
 * Puts together the object tree of the activity under the root that the shell provides, sets each
 * component's tuned values from the content and links the components to one another by raw
 * pointers. The manager is made first, because the figure, the buttons, the score keepers and the
 * aim helper are all given a pointer to it; it then receives its own pointers as the pieces come
 * into being. Rocks and shots are not built here: they are described by prefabs, functions that
 * fill an empty root object whenever a copy is made. Pieces that appear during play are built
 * once, hidden, and wait to be activated. Without a screen panel the table is still complete, and
 * just the crosshair and the combo area are left out.
 */
#include "falling_rocks/falling_rocks_scene.h"

// Index of this file:
// [SECTION] Helpers
// [SECTION] Templates: rocks and the projectile
// [SECTION] Pieces on the table: volcano, figure, buttons, scoreboard, pteranodon
// [SECTION] Screen: the crosshair
// [SECTION] BuildFallingRocks

#include <array>
#include <string>
#include <type_traits>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/text_label_3d.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "falling_rocks/aim_assist.h"
#include "falling_rocks/big_rock.h"
#include "falling_rocks/combo_pop_up.h"
#include "falling_rocks/falling_rocks_manager.h"
#include "falling_rocks/falling_rocks_models.h"
#include "falling_rocks/falling_rocks_ui.h"
#include "falling_rocks/falling_rocks_volcano.h"
#include "falling_rocks/flight_trail.h"
#include "falling_rocks/life_manager.h"
#include "falling_rocks/points_manager.h"
#include "falling_rocks/power_up_pteranodon.h"
#include "falling_rocks/projectile.h"
#include "falling_rocks/rock.h"
#include "falling_rocks/throw_button_3d.h"
#include "falling_rocks/woolisaur.h"
#include "shell/game_manager.h"
#include "world/scene_kit.h"

namespace woolisaurs {

namespace {

namespace models = falling_rocks_models;
using engine::Color;
using engine::GameObject;
using engine::Vec3;
using Clip = std::shared_ptr<const engine::AudioClip>;

// [SECTION] Helpers

using kit::AddLabel;
using kit::AddModel;
using kit::Make;
using kit::ToColor;

// An inactive child that bursts each time it is shown.
GameObject* AddBurst(engine::Scene& scene, GameObject* parent, const BurstContent& burst, Vec3 at = Vec3(0.0f)) {
  GameObject* o = Make(scene, "Burst", parent, at);
  // Particles are drawn to the scale of their object.
  o->transform()->SetLocalScale(Vec3(burst.size));
  // The burst is tied to the object being enabled, so whoever holds it needs no pointer to the
  // effect: activating the object is enough. It has to be inactive beforehand for the next
  // activation to count as one.
  auto* effect = o->AddComponent<engine::ParticleEffect>();
  effect->SetBurstCount(burst.count);
  effect->SetDuration(burst.seconds);
  effect->SetColor(ToColor(burst.color));
  effect->SetPlayOnEnable(true);
  o->SetActive(false);
  return o;
}

// The clip loader is optional. Without one every sound here is a null clip, and the pieces are
// built all the same, with their audio sources in place.
Clip Sound(const SceneServices& services, const std::string& name) {
  return services.clips ? services.clips(name) : nullptr;
}

// [SECTION] Templates: rocks and the projectile

}  // namespace

// One recipe serves both kinds of rock, R being the component that gives the rock its behaviour.
// The returned function holds copies of the content and the clip, so neither has to outlive this
// call. The model name is copied as a view only: its characters must live as long as the prefab,
// which holds for the string constants passed by BuildVolcano.
template <class R>
engine::Prefab RockPrefab(const RockContent& c, std::string_view model, Clip sfx) {
  return [c, model, sfx](GameObject& root) {
    engine::Scene& scene = root.scene();
    root.SetName(std::is_same_v<R, BigRock> ? "BigRock" : "Rock");
    // Both kinds carry the same tag, so code that goes by the tag treats a big rock as a rock; the
    // object's name is what differs.
    root.SetTag("Rock");
    // The shape before the body: thrown, the body joins the physics world straight on the
    // shape's record rather than on one of its own first.
    auto* shape = root.AddComponent<engine::SphereCollider>(c.radius);
    auto* body =
        root.AddComponent<engine::RigidBody>(engine::RigidBodyDef{.mass = c.mass, .angularDrag = c.angularDrag});
    GameObject* modelObject = Make(scene, "Model", &root);
    AddModel(modelObject, model);
    GameObject* burst = AddBurst(scene, &root, c.burst);
    GameObject* trail = Make(scene, "Trail", &root);
    auto* line = trail->AddComponent<engine::LineRenderer>();
    line->SetStartColor(ToColor(c.trailColor));
    // The trail fades and tapers towards its end: same colour with alpha 0, and a fifth of the
    // starting width, so 0.01 m narrows to 0.002 m.
    line->SetEndColor(ToColor(c.trailColor).WithAlpha(0.0f));
    line->SetStartWidth(c.trailWidth);
    line->SetEndWidth(c.trailWidth * 0.2f);
    trail->AddComponent<FlightTrail>()->line = line;
    auto* audio = root.AddComponent<engine::AudioSource>();

    // Added after its parts so that each pointer below can be filled at once. They all lead to
    // this same object or its children, which makes every copy self-contained: rocks made from one
    // prefab share nothing but the clip.
    auto* rock = root.AddComponent<R>();
    rock->destructionParticles = burst;
    rock->TrailParticles = trail;
    rock->rockModel = modelObject;
    rock->rig = body;
    rock->damage = c.damage;
    rock->points = c.points;
    rock->destructionTime = c.destructionTime;
    rock->audioSource = audio;
    rock->sfx = sfx;
    rock->shape = shape;
    // The content type is the same for both kinds, but life and reactivationDelay are read for a
    // BigRock alone. For a plain Rock the compiler drops this branch, so Rock needs no such
    // members, and values given for it in the content have no effect.
    if constexpr (std::is_same_v<R, BigRock>) {
      rock->life = c.life;
      rock->reactivationDelay = c.reactivationDelay;
    }
  };
}

// The template's body is visible in this source file alone, so the two versions are instantiated
// here for other sources to link against. Another rock type used elsewhere needs a line of its
// own.
template engine::Prefab RockPrefab<Rock>(const RockContent&, std::string_view, Clip);
template engine::Prefab RockPrefab<BigRock>(const RockContent&, std::string_view, Clip);

namespace {

// A shot: a dynamic ball of yarn tagged "Projectile" that flies under the activity's
// gravity like the rocks; over the table it falls only a few millimetres below where the
// camera looks.
engine::Prefab ProjectilePrefab(const FallingRocksContent& content, const SceneServices& services) {
  const auto& c = content.projectile;
  // The clips are looked up once, when the prefab is made, and every shot shares them; making a
  // shot loads no sound.
  const std::array<Clip, 2> sounds = {Sound(services, c.sounds[0]), Sound(services, c.sounds[1])};
  // Although c is a reference, capturing it by value copies the projectile content itself, so the
  // prefab stays valid after the content is gone.
  return [c, sounds](GameObject& root) {
    engine::Scene& scene = root.scene();
    root.SetName("Projectile");
    root.SetTag("Projectile");
    auto* body = root.AddComponent<engine::RigidBody>(engine::RigidBodyDef{.mass = c.mass});
    auto* collider = root.AddComponent<engine::SphereCollider>(c.radius);
    GameObject* mesh = Make(scene, "Model", &root);
    AddModel(mesh, models::kProjectile);
    GameObject* burst = AddBurst(scene, &root, c.burst);
    auto* audio = root.AddComponent<engine::AudioSource>();
    auto* shot = root.AddComponent<Projectile>();
    shot->launchForce = c.launchForce;
    shot->timeToDestroy = c.timeToDestroy;
    shot->particles = burst;
    shot->mesh = mesh;
    shot->collider = collider;
    shot->rig = body;
    shot->audioSource = audio;
    shot->sfxs = sounds;
  };
}

// [SECTION] Pieces on the table: volcano, figure, buttons, scoreboard, pteranodon

FallingRocksVolcano* BuildVolcano(engine::Scene& scene, GameObject* root, const FallingRocksContent& c,
                                  const SceneServices& services) {
  GameObject* o = Make(scene, "Volcano", root, c.volcano.position);
  AddModel(Make(scene, "Model", o), models::kVolcano);
  GameObject* spawn = Make(scene, "SpawnPoint", o, {0.0f, models::kCraterHeight, 0.0f});
  GameObject* particles = Make(scene, "ThrowParticles", o, {0.0f, models::kCraterHeight, 0.0f});
  particles->transform()->SetLocalScale(Vec3(c.volcano.throwBurst.size));
  // Unlike the bursts made by AddBurst, this object stays active and is not set here to play when
  // enabled. The volcano therefore gets the effect itself and not the object holding it.
  auto* effect = particles->AddComponent<engine::ParticleEffect>();
  effect->SetBurstCount(c.volcano.throwBurst.count);
  effect->SetDuration(c.volcano.throwBurst.seconds);
  effect->SetColor(ToColor(c.volcano.throwBurst.color));
  auto* audio = o->AddComponent<engine::AudioSource>();
  audio->SetClip(Sound(services, c.volcano.throwSound));

  auto* v = o->AddComponent<FallingRocksVolcano>();
  const auto& vc = c.volcano;
  v->rock = RockPrefab<Rock>(c.rock, models::kRock, Sound(services, c.rock.sound));
  v->bigRock = RockPrefab<BigRock>(c.bigRock, models::kBigRock, Sound(services, c.bigRock.sound));
  v->initialSpawnRatio = vc.initialSpawnRatio;
  v->spawnRatioIncremet = vc.spawnRatioIncremet;
  v->spawnRatioIncremetPerSecond = vc.spawnRatioIncremetPerSecond;
  v->rangeSpawnRatio = vc.rangeSpawnRatio;
  v->initialBigRockProbability = vc.initialBigRockProbability;
  v->bigRockProbabilityIncremet = vc.bigRockProbabilityIncremet;
  v->minimunSpawnRatio = vc.minimunSpawnRatio;
  v->spawnPoint = spawn;
  v->throwForceX = vc.throwForceX;
  v->throwForceYmin = vc.throwForceYmin;
  v->throwForceYmax = vc.throwForceYmax;
  v->throwForcez = vc.throwForcez;
  v->throwRockParticles = effect;
  v->throwRockAudio = audio;
  v->poolSize = vc.poolSize;
  v->BigRockspoolSize = vc.BigRockspoolSize;
  // The container hangs from the activity's root and not from the volcano, so what is put in it
  // does not inherit the volcano's offset on the table.
  v->rockscontainer = Make(scene, "Rocks", root);
  return v;
}

Woolisaur* BuildAmigurumi(engine::Scene& scene, GameObject* root, const FallingRocksContent& c,
                          FallingRocksManager* manager) {
  GameObject* o = Make(scene, "Amigurumi", root, c.amigurumi.position);
  o->SetTag("Amigurumi");
  AddModel(Make(scene, "Model", o), models::kAmigurumi);
  // The box is centred at half its height, so it stands on the table and reaches from 0 to 0.08 m,
  // just over the top of the head at 0.078 m. A change to the model's proportions needs a matching
  // change here.
  o->AddComponent<engine::BoxCollider>(Vec3(0.05f, 0.08f, 0.07f), Vec3(0.0f, 0.04f, 0.0f));
  auto* figure = o->AddComponent<Woolisaur>();
  figure->fallingRocksManager = manager;
  figure->onAmigurumiHitDialogue = c.amigurumi.onAmigurumiHitDialogue;
  return figure;
}

ThrowButton3D* BuildButton(engine::Scene& scene, GameObject* parent, const char* name, const ThrowButtonContent& c,
                           std::string_view model, ButtonID function, float scale, FallingRocksManager* manager,
                           GameManager* session, const SceneServices& services) {
  GameObject* o = Make(scene, name, parent, c.position);
  // Side of the square that shots must hit, equal to the diameter of the target's disc: 0.026 * 2
  // = 0.052 m at scale 1, and 0.0416 m at 0.8. The scale passed in must be the one the model was
  // registered with in RegisterFallingRocksModels; otherwise the visible target and the area that
  // reacts differ in size.
  const float size = models::kTargetRadius * 2.0f * scale;
  // Deep enough that a shot cannot pass between two physics steps.
  o->AddComponent<engine::BoxCollider>(Vec3(size, size, 0.03f), Vec3(0.0f, models::kTargetHeight, 0.0f));
  GameObject* mesh = Make(scene, "Mesh", o);
  AddModel(mesh, model);
  // The label floats 14 mm above the upper edge of the target: 0.07 + 0.026 + 0.014 = 0.11 m at
  // scale 1. As a child of the mesh it disappears together with it.
  GameObject* label = Make(scene, "Label", mesh, {0.0f, models::kTargetHeight + size * 0.5f + 0.014f, 0.0f});
  auto* text = AddLabel(label, c.label, 0.016f, Color::White());
  text->SetOutline(kit::kLabelOutline);
  // One line as wide as two targets: a label from the content can never cover the table.
  text->SetBox({0.14f, 0.016f});
  // A child of the button and not of the mesh, so the burst can still show while the mesh and its
  // label are hidden.
  GameObject* burst = AddBurst(scene, o, c.burst, {0.0f, models::kTargetHeight, 0.0f});
  auto* audio = o->AddComponent<engine::AudioSource>();
  audio->SetClip(Sound(services, c.sound));
  auto* button = o->AddComponent<ThrowButton3D>();
  button->manager = manager;
  button->gameManager = session;
  button->function = function;
  button->particles = burst;
  button->mesh = mesh;
  button->audioSource = audio;
  o->SetActive(false);  // shown by the manager
  return button;
}

// Where on the screen the combo label may show: inside the panel (the whole screen), below
// the top row of buttons and the title, above the bottom strip, clear of the sides.
engine::UiRect* BuildComboArea(engine::Scene& scene, GameObject* panel) {
  if (!panel) return nullptr;
  constexpr float kTopRow = 120.0f, kSide = 20.0f;
  engine::UiRect* area = kit::Stretch(Make(scene, "ComboArea", panel), {0.0f, 0.0f}, {1.0f, 1.0f},
                                      {-2.0f * kSide, -(kTopRow + kit::kBottomStrip)});
  // The size above takes the top row and the bottom strip off the height, and this shift puts the
  // remainder between them. With a strip of 80, for example, the area is 200 shorter than the
  // panel and moves down by 20, which leaves 120 free above and 80 below.
  area->SetPosition({0.0f, (kit::kBottomStrip - kTopRow) * 0.5f});
  return area;
}

void BuildScoreboard(engine::Scene& scene, GameObject* root, GameObject* panel, const FallingRocksContent& c,
                     FallingRocksUI* ui) {
  engine::UiRect* comboArea = BuildComboArea(scene, panel);
  const auto& s = c.scoreboard;
  GameObject* board = Make(scene, "Scoreboard", root, s.position);
  AddModel(Make(scene, "Model", board), models::kScoreboard);
  const Color ink = Color::FromBytes(255, 250, 236);
  // Builds one line of the board and returns the label of its number. The number is right-aligned
  // at x = 0.038 and the caption left-aligned at 0.038 - 0.074 = -0.036, both inside the board's
  // half width of 0.045, so a growing number extends towards its caption and not off the board.
  // The text lies half a millimetre in front of the wooden face at z = -0.003.
  auto value = [&](const char* name, const std::string& caption, float y) {
    // Painted on the board rather than facing the camera, so that they never cut into it.
    GameObject* o = Make(scene, name, board, {0.038f, y, -0.0035f});
    auto* label = AddLabel(o, "0", 0.018f, ink);
    label->SetAlignment(engine::TextAlignment::Right);
    label->SetBillboard(false);
    GameObject* captionObject = Make(scene, "Caption", o, {-0.074f, 0.0f, 0.0f});
    auto* captionLabel = AddLabel(captionObject, caption, 0.014f, ink);
    captionLabel->SetAlignment(engine::TextAlignment::Left);
    captionLabel->SetBillboard(false);
    return label;
  };
  ui->lifeText = value("Life", s.lifeCaption, 0.1f);
  ui->pointsText = value("Points", s.pointsCaption, 0.072f);

  GameObject* record = Make(scene, "Record", root, s.recordPosition);
  ui->highscoreText = AddLabel(record, s.recordTitle, 0.016f, Color::FromBytes(255, 214, 80));
  ui->highscoreText->SetOutline(kit::kLabelOutline);
  ui->highscoreText->SetBox({0.16f, 0.016f});
  ui->highscoreValue = AddLabel(Make(scene, "Value", record, {0.0f, -0.02f, 0.0f}), "0", 0.02f, Color::White());
  ui->highscoreValue->SetOutline(kit::kLabelOutline);

  GameObject* combo = Make(scene, "Combo", root);
  ui->comboText = AddLabel(combo, s.comboPrefix + "2", 0.02f, Color::FromBytes(255, 222, 60));
  ui->comboText->SetOutline(kit::kLabelOutline);
  auto* pop = combo->AddComponent<ComboPopUp>();
  pop->label = ui->comboText;
  pop->area = comboArea;
  combo->SetActive(false);

  ui->recordTitle = s.recordTitle;
  ui->newRecordTitle = s.newRecordTitle;
  ui->comboPrefix = s.comboPrefix;
}

PowerUpPteranodon* BuildPteranodon(engine::Scene& scene, GameObject* root, const FallingRocksContent& c) {
  const auto& p = c.pteranodon;
  GameObject* circle = Make(scene, "PteranodonCircle", root, p.circleCentre);
  GameObject* flyer = Make(scene, "Pteranodon", circle);
  flyer->SetTag("Pteranodon");
  // Kinematic, so gravity and collisions do not move the flyer: its path comes from code, while
  // its collider still takes part in the physics world.
  flyer->AddComponent<engine::RigidBody>(engine::RigidBodyDef{.kinematic = true});
  flyer->AddComponent<engine::SphereCollider>(p.colliderRadius);
  GameObject* model = Make(scene, "Model", flyer);
  AddModel(model, models::kPteranodon);
  // Between flights the flyer waits out of reach, below the table top.
  GameObject* rest = Make(scene, "PteranodonRest", root);
  rest->transform()->SetPosition({0.0f, -1.0f, 0.0f});
  auto* power = flyer->AddComponent<PowerUpPteranodon>();
  power->pteranodon = model;
  power->flytime = p.flytime;
  power->percentFlytimeClimbing = p.percentFlytimeClimbing;
  power->speed = p.speed;
  power->radius = p.radius;
  power->maxAltitude = p.maxAltitude;
  power->powerAmount = p.powerAmount;
  power->initialPosition = rest;
  power->minShowTime = p.minShowTime;
  power->maxShowTime = p.maxShowTime;
  power->initialShowProbability = p.initialShowProbability;
  power->probabilityIncrement = p.probabilityIncrement;
  // Hides the model alone. The flyer stays active, because the component that runs the flights
  // sits on it and would stop with it.
  model->SetActive(false);
  flyer->transform()->SetLocalPosition(rest->transform()->position());
  return power;
}

// [SECTION] Screen: the crosshair

GameObject* BuildCrosshair(engine::Scene& scene, GameObject* panel) {
  if (!panel) return nullptr;
  GameObject* cross = Make(scene, "Crosshair", panel);
  auto* rect = cross->AddComponent<engine::UiRect>();
  // The panel is the whole screen; the cross sits at its centre, where shots go.
  rect->SetSize({44.0f, 44.0f});
  auto bar = [&](const char* name, engine::Vec2 size, Color color) {
    GameObject* o = Make(scene, name, cross);
    auto* r = o->AddComponent<engine::UiRect>();
    r->SetSize(size);
    o->AddComponent<engine::UiImage>()->SetColor(color);
  };
  const Color shadow = Color(0.0f, 0.0f, 0.0f, 0.45f), white = Color(1.0f, 1.0f, 1.0f, 0.9f);
  // The dark bars are longer and wider than the white ones, which leaves a rim of 3 units at each
  // end and 2 along each side, so the cross stays visible against a bright camera image.
  bar("ShadowH", {40.0f, 7.0f}, shadow);
  bar("ShadowV", {7.0f, 40.0f}, shadow);
  bar("LineH", {34.0f, 3.0f}, white);
  bar("LineV", {3.0f, 34.0f}, white);
  return cross;
}

}  // namespace

// [SECTION] BuildFallingRocks

FallingRocksScene BuildFallingRocks(ActivityBuild& at, const FallingRocksContent& c) {
  engine::Scene& scene = at.scene;
  ShellScene& shell = at.shell;
  const SceneServices& services = at.services;
  // Comes before the pieces, since they and the prefabs refer to their models by name.
  models::RegisterFallingRocksModels();
  FallingRocksScene out;
  GameObject* root = at.root;
  out.root = root;

  auto* manager = root->AddComponent<FallingRocksManager>();
  out.manager = manager;
  manager->gameIndex = GameIndex::FallingRocks;
  manager->reloadTime = c.manager.reloadTime;
  manager->delayToStartGame = c.manager.delayToStartGame;
  manager->gravityValue = c.manager.gravityValue;
  manager->dialogueOnOpen = c.manager.dialogueOnOpen;
  manager->dialogueOnStart = c.manager.dialogueOnStart;
  manager->dialogueOnGameOver = c.manager.dialogueOnGameOver;
  manager->projectile = ProjectilePrefab(c, services);

  out.aim = root->AddComponent<AimAssist>();
  // Launch speed of a shot, taking launchForce as an impulse on a body at rest: speed is impulse
  // over mass, so 0.5 on 0.1 kg gives 5 m/s. The mass must not be zero. Speed and radius are
  // copied from the content that also feeds the projectile prefab, so the aim agrees with the
  // shots as built; a later change to one does not reach the other.
  out.aim->projectileSpeed = c.projectile.launchForce / c.projectile.mass;
  out.aim->projectileRadius = c.projectile.radius;
  out.aim->manager = manager;

  // The box is 0.1 m thick and centred 0.05 m down, which puts its upper face exactly at the
  // height of the root, where the pieces stand.
  GameObject* ground = Make(scene, "Ground", root, {0.0f, -0.05f, 0.0f});
  ground->SetTag("Ground");
  // Far wider than the table: every rock comes down somewhere.
  ground->AddComponent<engine::BoxCollider>(Vec3(4.0f, 0.1f, 4.0f));

  // The volcano subscribes before the score keepers, so that it has taken a landed rock
  // back before a game over it causes sweeps the rest.
  out.volcano = BuildVolcano(scene, root, c, services);
  manager->volcano = out.volcano;
  out.amigurumi = BuildAmigurumi(scene, root, c, manager);

  GameObject* buttons = Make(scene, "Buttons", root);
  GameManager* session = shell.gameManager;
  out.startButton = BuildButton(scene, buttons, "Start", c.startButton, models::kStartButton, ButtonID::StartGame, 1.0f,
                                manager, session, services);
  out.resetButton = BuildButton(scene, buttons, "Reset", c.resetButton, models::kResetButton, ButtonID::ResetGame, 1.0f,
                                manager, session, services);
  out.backButton = BuildButton(scene, buttons, "Back", c.backButton, models::kBackButton, ButtonID::BackToMenu, 0.8f,
                               manager, session, services);
  manager->startGameButton = out.startButton;
  manager->resetButton = out.resetButton;
  manager->backToMenuButton = out.backButton;

  GameObject* gameOver = Make(scene, "GameOver", root, c.gameOver.position);
  // Leaning back on the table like a sign, its face up towards a player looking down.
  gameOver->transform()->SetLocalEulerAngles({40.0f, 0.0f, 0.0f});
  AddModel(gameOver, models::kGameOverTitle);
  // The text sits 1.5 mm in front of the red board, whose face is at z = -0.0025. It does not turn
  // to the camera, so it keeps the tilt of the plaque and cannot cut into it.
  auto* title =
      AddLabel(Make(scene, "Label", gameOver, {0.0f, 0.0f, -0.004f}), c.gameOver.text, 0.018f, Color::White());
  title->SetBillboard(false);
  title->SetBox({0.126f, 0.03f});  // the banner's red face
  gameOver->SetActive(false);
  manager->gameOverText = gameOver;

  GameObject* score = Make(scene, "Score", root);
  out.life = score->AddComponent<LifeManager>();
  out.life->manager = manager;
  out.life->initialLife = c.life.initialLife;
  out.points = score->AddComponent<PointsManager>();
  out.points->manager = manager;
  out.points->settings = services.settings;
  out.scoreboard = score->AddComponent<FallingRocksUI>();
  // Needs the component made just before, as it fills in the labels and captions that component
  // works with. The labels stand elsewhere under the root, not under the score object.
  BuildScoreboard(scene, root, at.panel, c, out.scoreboard);

  out.pteranodon = BuildPteranodon(scene, root, c);
  // The aim helper was added before these two existed, so its last pointers are set here.
  out.aim->volcano = out.volcano;
  out.aim->pteranodon = out.pteranodon;
  // Lies under the root, so shots placed in it are deactivated with the activity; the spare ones
  // wait outside this tree.
  manager->projectilesParent = Make(scene, "Projectiles", root);

  // A game starts by shooting the start target: the panel holds only the crosshair.
  out.crosshair = BuildCrosshair(scene, at.panel);
  return out;
}

}  // namespace woolisaurs
