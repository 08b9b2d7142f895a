#include "world/shell_scene.h"

// Index of this file:
// [SECTION] Helpers: objects, screen UI pieces
// [SECTION] Image target: menu, props, speech box
// [SECTION] Session components
// [SECTION] Screen UI: warning, panels, pause, tutorials, flash, debug label
// [SECTION] BuildShellScene

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/state_tween.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_label_3d.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_canvas_scaler.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "shell/button_3d.h"
#include "shell/debug_manager.h"
#include "shell/dialogue_manager.h"
#include "shell/enviroment_manager.h"
#include "shell/flash_feedback.h"
#include "shell/game_manager.h"
#include "shell/menu_manager.h"
#include "shell/music_manager.h"
#include "shell/player_input.h"
#include "shell/presentation_aids.h"
#include "shell/tutorial_manager.h"
#include "shell/tutorial_multiple.h"
#include "shell/ui_manager.h"
#include "shell/warning_message.h"
#include "world/image_target_handler.h"
#include "world/placeholder_activity.h"
#include "world/scene_kit.h"
#include "world/shell_models.h"

namespace woolisaurs {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// [SECTION] Helpers: objects, screen UI pieces

// Ink for text on the cream paper panels (the warning, the tutorials).
constexpr Color kInk = Color::FromBytes(70, 45, 35);
constexpr Color kPaper = Color::FromBytes(252, 246, 232);

// The top row: the tutorial button at the left corner, the pause button (or the
// Museum's way back) at the right, the activity's title between; centres kTopRowY units
// below the top edge.
constexpr float kTopButtonInset = 15.0f;
constexpr float kTopButtonWidth = 150.0f;
constexpr float kTopRowY = -60.0f;

constexpr std::array<const char*, 4> kActivityNames = {"FallingRocks", "AncientPainter", "VelocyRun", "Museum"};

using kit::AddButton;
using kit::AddModel;
using kit::AddPanel;
using kit::AddRect;
using kit::AddText;
using kit::Make;
using kit::ToColor;

// An animator with a resting state and trigger-driven states, each of `seconds`.
engine::Animator* AddStates(GameObject* o, const char* rest, std::initializer_list<const char*> triggered,
                            float seconds = 0.5f) {
  auto* a = o->AddComponent<engine::Animator>();
  a->AddState(rest, seconds);
  for (const char* state : triggered) {
    a->AddState(state, seconds);
    a->AddTriggerTransition("", state, state);
  }
  return a;
}

// [SECTION] Image target: menu, props, speech box

struct MenuButtonLook {
  const char* name;
  ButtonID id;
  Color cap;
  float x;
};

MenuManager* BuildMenu(engine::Scene& scene, GameObject* target, const ShellContent& content, GameManager* session,
                       const SceneServices& services) {
  GameObject* menu = Make(scene, "Menu", target);
  menu->SetActive(false);  // shown by the session after the first detection
  auto* manager = menu->AddComponent<MenuManager>();
  manager->anim = AddStates(menu, "Idle", {"Dismiss"}, content.timeToStartGame);
  // Idle is the menu whole, so the buttons' colliders are full size whenever it shows; on
  // Dismiss the buttons gather, shrink and sink into the ground before it hides.
  auto* tween = menu->AddComponent<engine::StateTween>();
  tween->SetState("Idle", {});
  tween->SetState("Dismiss", {.offset = {0.0f, -0.02f, 0.0f}, .scale = Vec3(0.0f)}, engine::Easing::EaseIn);
  manager->timeToActiveButtons = content.timeToActiveButtons;
  manager->dialogueOpen = content.dialogueOpen;

  const std::array<MenuButtonLook, 4> looks = {{
      {"ButtonFallingRocks", ButtonID::MenuGame1, Color::FromBytes(230, 90, 60), -0.105f},
      {"ButtonAncientPainter", ButtonID::MenuGame2, Color::FromBytes(240, 190, 60), -0.035f},
      {"ButtonVelocyRun", ButtonID::MenuGame3, Color::FromBytes(90, 180, 90), 0.035f},
      {"ButtonMuseum", ButtonID::MenuMuseum, Color::FromBytes(80, 140, 220), 0.105f},
  }};
  std::array<Button3D*, 4> buttons{};
  for (std::size_t i = 0; i < looks.size(); ++i) {
    buttons[i] = kit::Add3DButton(scene, menu,
                                  {.name = looks[i].name,
                                   .position = {looks[i].x, 0.0f, 0.02f},
                                   .label = content.menuButtons[i],
                                   .id = looks[i].id,
                                   .cap = looks[i].cap,
                                   .manager = session,
                                   .click = services.clips ? services.clips("buttonClick") : nullptr});
  }
  manager->gameButton1 = buttons[0];
  manager->gameButton2 = buttons[1];
  manager->gameButton3 = buttons[2];
  return manager;
}

engine::Animator* BuildProps(engine::Scene& scene, GameObject* props, const char* name,
                             std::initializer_list<std::pair<const char*, Vec3>> models) {
  GameObject* root = Make(scene, name, props);
  std::vector<GameObject*> parts;
  for (const auto& [model, position] : models) {
    GameObject* part = Make(scene, model, root, position);
    AddModel(part, model, Color::White());
    parts.push_back(part);
  }
  auto* anim = AddStates(root, "Hidden", {"Enable", "Disable"});
  // Hidden from outside in the Museum's camera mode: they come back as they were.
  anim->SetKeepStateOnDisable(true);
  // Each prop grows and shrinks where it stands, not towards the group's origin.
  auto* tween = root->AddComponent<engine::StateTween>();
  tween->SetTargets(parts);
  tween->SetState("Hidden", {.scale = Vec3(0.0f)});
  tween->SetState("Enable", {}, engine::Easing::EaseOutBack);
  tween->SetState("Disable", {.scale = Vec3(0.0f)}, engine::Easing::EaseIn);
  return anim;
}

constexpr float kSpeechBoxLean = 21.0f;  // degrees about X, top away from the camera
// Where the guide stands on the target, in metres: under the box's tail.
constexpr Vec3 kGuideSpot{-0.089f, 0.0f, 0.092f};

DialogueManager* BuildSpeechBox(engine::Scene& scene, GameObject* target, GameObject* session) {
  // High enough that the props at its ends stay below it: its bottom edge is 0.077 m up and
  // 0.09 m back, just behind the props, and the lean tips its top away from the camera, so
  // Falling Rocks' volcano crater still shows in front of it.
  GameObject* box = Make(scene, "DialogueBox", target, {0.0f, 0.109f, 0.102f});
  // Leaning back to face a device held where players first hold it (some 20 degrees above
  // the box): upright, its text would lean left and right of the middle as the view looks
  // down on it, like italics.
  box->transform()->SetLocalEulerAngles({kSpeechBoxLean, 0.0f, 0.0f});
  AddModel(Make(scene, "Board", box), "speechBox", Color::FromBytes(250, 244, 228));
  // The text keeps off the board's right end, where Falling Rocks' volcano stands in front.
  GameObject* labelObject = Make(scene, "Label", box, {-0.016f, 0.0f, -0.004f});
  auto* label = labelObject->AddComponent<engine::TextLabel3D>();
  // About 23 pixels a line from where a player first holds the device (1280x720), dark on
  // the pale board; long phrases wrap inside it, clear of its rim.
  label->SetFontSize(0.018f);
  label->SetColor(Color::FromBytes(40, 26, 18));
  label->SetBox({0.25f, 0.056f});
  label->SetBillboard(false);
  auto* anim = AddStates(box, "Hidden", {"Show", "Out"});
  // Hidden from outside in the Museum's camera mode while the guide may go on speaking.
  anim->SetKeepStateOnDisable(true);
  auto* tween = box->AddComponent<engine::StateTween>();
  tween->SetState("Hidden", {.scale = Vec3(0.0f)});
  tween->SetState("Show", {}, engine::Easing::EaseOutBack);
  tween->SetState("Out", {.offset = {0.0f, 0.008f, 0.0f}, .scale = Vec3(0.0f)}, engine::Easing::EaseIn);

  // The guide the box speaks for stands where its tail points, between the tree and the
  // first menu button and behind them, on the island's back edge: clear of the menu, of
  // the racetrack's bend and of Falling Rocks' volcano and figure on the right, so she
  // stays through every activity. Turned a little to look at the player.
  GameObject* guide = Make(scene, "Guide", target, kGuideSpot);
  guide->transform()->SetLocalEulerAngles({0.0f, -14.0f, 0.0f});
  guide->transform()->SetLocalScale(Vec3(1.2f));
  AddModel(guide, "guide", Color::White());

  // On the session object, not on the box: hiding the box must not end its sequences.
  auto* dialogue = session->AddComponent<DialogueManager>();
  dialogue->Text = label;
  dialogue->dialogueBox = box;
  dialogue->dialogueBoxAnim = anim;
  dialogue->speaker = guide;
  return dialogue;
}

// [SECTION] Session components

MusicManager* BuildMusic(engine::Scene& scene, GameObject* session, const ShellContent& content,
                         const SceneServices& services) {
  auto track = [&](const char* name) {
    auto* s = Make(scene, name, session)->AddComponent<engine::AudioSource>();
    s->SetLoop(true);
    return s;
  };
  auto* music = session->AddComponent<MusicManager>();
  auto clip = [&](const char* name) { return services.clips ? services.clips(name) : nullptr; };
  music->menuTheme = clip("menuTheme");
  music->fallingRocksTheme = clip("fallingRocksTheme");
  music->ancientPainterTheme = clip("ancientPainterTheme");
  music->ancientPainterMetalTheme = clip("ancientPainterMetalTheme");
  music->velocyrunTheme = clip("velocyrunTheme");
  music->museumTheme = clip("museumTheme");
  music->menuThemeVolume = content.music.menuThemeVolume;
  music->fallingRocksThemeVolume = content.music.fallingRocksThemeVolume;
  music->ancientPainterThemeVolume = content.music.ancientPainterThemeVolume;
  music->ancientPainterMetalThemeVolume = content.music.ancientPainterMetalThemeVolume;
  music->velocyrunThemeVolume = content.music.velocyrunThemeVolume;
  music->museumThemeVolume = content.music.museumThemeVolume;
  music->ancientPainterChangeMusicSecondsMin = content.music.changeSecondsMin;
  music->ancientPainterChangeMusicSecondsMax = content.music.changeSecondsMax;
  music->fadeTime = content.music.fadeTime;
  music->source = track("MusicTrack");
  music->source2 = track("MusicTrack2");
  return music;
}

// [SECTION] Screen UI: warning, panels, pause, tutorials, flash, debug label

// Pop-ups that ask the player to deal with them first (the warning, a tutorial, the pause
// menu) catch every touch on them, so nothing beneath is pressed by mistake. Nothing else
// blocks: the activity bars, the crosshair and the flash let touches through.
void BlockTouches(GameObject* panel) { panel->GetComponent<engine::UiPanel>()->SetBlocksTouches(true); }

// A pop-up stands at least this far inside the screen's sides.
constexpr float kPopUpMargin = 20.0f;

// Keeps `o` as wide as it was made where its parent has room for that, and narrows it
// with its parent where not, `margin` units inside each side; its height stays. Pop-ups
// and their texts so fit a portrait screen (720 units across), their text wrapping more.
engine::UiRect* FitAcross(GameObject* o, float margin) {
  auto* r = o->GetComponent<engine::UiRect>();
  const Vec2 size = r->size();
  return kit::Stretch(o, {0.0f, r->anchorMin().y}, {1.0f, r->anchorMax().y}, {-2.0f * margin, size.y}, {size.x, 0.0f});
}

WarningMessage* BuildWarning(engine::Scene& scene, GameObject* canvas, GameObject* session, const ShellContent& c) {
  GameObject* popUp = AddPanel(scene, canvas, "WarningPopUp", {0.5f, 0.5f}, {0, 0}, {760, 440}, kPaper);
  FitAcross(popUp, kPopUpMargin);
  BlockTouches(popUp);
  auto* title = AddText(scene, popUp, "Title", c.warning.title, {0, 160}, {700, 60}, 40.0f);
  title->SetColor(kInk);
  FitAcross(title->gameObject(), 30.0f);
  auto* text = AddText(scene, popUp, "Text", c.warning.text, {0, 20}, {680, 220}, 28.0f);
  text->SetColor(kInk);
  FitAcross(text->gameObject(), 40.0f);
  auto* warning = session->AddComponent<WarningMessage>();
  warning->warningPopUp = popUp;
  AddButton(scene, popUp, "AcceptButton", c.warning.accept, {0.5f, 0.5f}, {0, -150}, {300, kit::kMinTouchUnits},
            "WarningMessage.AceptMessage", [warning] { warning->AceptMessage(); });
  return warning;
}

GameObject* BuildTutorialPanel(engine::Scene& scene, GameObject* parent, const char* name, const TutorialContent& t,
                               TutorialManager* manager, const std::string& continueLabel) {
  // A little above the middle: a placeholder's start button stays in sight below it.
  GameObject* panel = AddPanel(scene, parent, name, {0.5f, 0.5f}, {0, 24}, {900, 480}, kPaper);
  FitAcross(panel, kPopUpMargin);
  BlockTouches(panel);
  auto* title = AddText(scene, panel, "Title", t.title, {0, 195}, {840, 60}, 42.0f);
  title->SetColor(kInk);
  FitAcross(title->gameObject(), 30.0f);
  std::vector<GameObject*> pages;
  for (std::size_t i = 0; i < t.pages.size(); ++i) {
    const std::string pageName = "Page" + std::to_string(i + 1);
    GameObject* page = Make(scene, pageName.c_str(), panel);
    AddRect(page, {0.5f, 0.5f}, {0, 20}, {820, 280});
    FitAcross(page, 40.0f);
    auto* text = page->AddComponent<engine::UiText>();
    text->SetText(t.pages[i]);
    text->SetFontSize(30.0f);
    text->SetColor(kInk);
    pages.push_back(page);
  }
  if (pages.size() > 1) {
    auto* multiple = panel->AddComponent<TutorialMultiple>();
    multiple->manager = manager;
    multiple->descriptions = pages;
    auto* button = AddButton(scene, panel, "NextButton", "Siguiente", {0.5f, 0.5f}, {0, -180}, {300, kit::kMinTouchUnits},
                             "TutorialMultiple.OnButtonClick", [multiple] { multiple->OnButtonClick(); });
    multiple->buttonText = button->gameObject()->Find("Label")->GetComponent<engine::UiText>();
  } else {
    AddButton(scene, panel, "ContinueButton", continueLabel, {0.5f, 0.5f}, {0, -180}, {300, kit::kMinTouchUnits},
              "TutorialManager.OnContinueButtonPressed", [manager] { manager->OnContinueButtonPressed(); });
  }
  panel->SetActive(false);
  return panel;
}

void BuildScreenUi(engine::Scene& scene, ShellScene& out, GameObject* canvas, const ShellContent& c) {
  UIManager* ui = out.ui;
  ui->manager = out.gameManager;
  ui->tutorialManager = out.tutorials;

  GameObject* games = Make(scene, "GamesUI", canvas);
  kit::Stretch(games, {0, 0}, {1, 1}, {0, 0});
  // Each activity's panel is the whole screen: what it holds anchors to the screen's edges.
  // Its title is in the top row, between the tutorial and the pause buttons.
  for (std::size_t i = 0; i < 4; ++i) {
    GameObject* panel = AddPanel(scene, games, kActivityNames[i], {0.5f, 0.5f}, {0, 0}, {0, 0}, std::nullopt);
    kit::Stretch(panel, {0, 0}, {1, 1}, {0, 0});
    GameObject* title = AddText(scene, panel, "Title", c.activities[i].title, {0, 0}, {0, 0}, 40.0f)->gameObject();
    kit::Stretch(title, {0, 1}, {1, 1}, {-2.0f * (kTopButtonInset + kTopButtonWidth + 10.0f), kit::kMinTouchUnits},
                 {700.0f, 0.0f})
        ->SetPosition({0, kTopRowY});
    out.activityPanels[i] = panel;
    ui->gamesUI[i] = panel;
    panel->SetActive(false);
  }

  const Vec2 topButton{kTopButtonWidth, kit::kMinTouchUnits};
  const float topButtonX = kTopButtonInset + kTopButtonWidth * 0.5f;
  ui->pauseButton = AddButton(scene, canvas, "PauseButton", c.ui.pause, {1.0f, 1.0f}, {-topButtonX, kTopRowY}, topButton,
                              "UIManager.OnPauseButtonClick", [ui] { ui->OnPauseButtonClick(); })
                        ->gameObject();
  ui->tutorialButton = AddButton(scene, canvas, "TutorialButton", c.ui.tutorial, {0.0f, 1.0f}, {topButtonX, kTopRowY}, topButton,
                                 "UIManager.OnTutorialButtonClick", [ui] { ui->OnTutorialButtonClick(); })
                           ->gameObject();
  // Hidden from the first frame, before UIManager's start hides them anyway.
  ui->pauseButton->SetActive(false);
  ui->tutorialButton->SetActive(false);

  GameObject* pause =
      AddPanel(scene, canvas, "PauseMenu", {0.5f, 0.5f}, {0, 0}, {520, 360}, Color::FromBytes(40, 30, 60, 230));
  BlockTouches(pause);
  AddText(scene, pause, "Title", c.ui.pauseTitle, {0, 120}, {480, 60}, 40.0f);
  AddButton(scene, pause, "ResumeButton", c.ui.resume, {0.5f, 0.5f}, {0, 10}, {340, kit::kMinTouchUnits},
            "UIManager.OnResumeButtonClick", [ui] { ui->OnResumeButtonClick(); });
  AddButton(scene, pause, "MenuButton", c.ui.backToMenu, {0.5f, 0.5f}, {0, -100}, {340, kit::kMinTouchUnits},
            "UIManager.OnMenuButtonClick", [ui] { ui->OnMenuButtonClick(); });
  pause->SetActive(false);
  ui->pauseMenu = pause;

  GameObject* tutorials = Make(scene, "Tutorials", canvas);
  kit::Stretch(tutorials, {0, 0}, {1, 1}, {0, 0});
  out.tutorials->volcanoTutorial =
      BuildTutorialPanel(scene, tutorials, "FallingRocks", c.fallingRocksTutorial, out.tutorials, c.continueLabel);
  out.tutorials->velocyrunTutorial =
      BuildTutorialPanel(scene, tutorials, "VelocyRun", c.velocyRunTutorial, out.tutorials, c.continueLabel);
  out.tutorials->ancientPainterTutorial =
      BuildTutorialPanel(scene, tutorials, "AncientPainter", c.ancientPainterTutorial, out.tutorials, c.continueLabel);

  GameObject* flash = Make(scene, "Flash", canvas);
  kit::Stretch(flash, {0, 0}, {1, 1}, {0, 0});
  auto* image = flash->AddComponent<engine::UiImage>();
  image->SetColor(ToColor(c.ui.flashColor).WithAlpha(0.0f));
  auto* feedback = flash->AddComponent<FlashFeedback>();
  feedback->image = image;
  feedback->color = c.ui.flashColor;
  feedback->seconds = c.ui.flashSeconds;
  flash->SetActive(false);
  ui->flashFeedBack = flash;

  GameObject* debug = Make(scene, "DebugLabel", canvas);
  // In the bottom strip's left half (its right half is the desktop's tracker status).
  AddRect(debug, {0.0f, 0.0f}, {16, 6}, {0, 0}, {0.0f, 0.0f});
  kit::Stretch(debug, {0, 0}, {0.5f, 0}, {-24.0f, kit::kBottomStrip - 12.0f}, {900.0f, 0.0f});
  debug->AddComponent<engine::UiText>()->SetFontSize(22.0f);
  debug->AddComponent<DebugManager>();
  debug->SetActive(c.showDebugLabel);
}

}  // namespace

void DefineLayers() { engine::Layers::Define("Input"); }

// [SECTION] BuildShellScene

ShellScene BuildShellScene(engine::Scene& scene, const ShellContent& content, const SceneServices& services) {
  RegisterShellModels();
  DefineLayers();
  ShellScene out;

  // Where a player holds the device at first: 0.38 m from the diorama, looking down at 37°.
  GameObject* cameraObject = Make(scene, "ARCamera", nullptr, {0.0f, 0.26f, -0.30f});
  cameraObject->transform()->LookAt({0.0f, 0.03f, 0.0f});
  out.camera = cameraObject->AddComponent<engine::Camera>();
  out.camera->SetIsMain(true);
  out.camera->SetClipPlanes(0.01f, 50.0f);
  // 60° up and down on a landscape screen; a portrait one widens the view until it sees
  // 64° across, which takes in the printed target and the diorama on it from here.
  out.camera->SetMinHorizontalFieldOfView(64.0f);

  GameObject* session = Make(scene, "Session", nullptr);
  out.gameManager = session->AddComponent<GameManager>();
  // The screen UI subscribes before the tutorials do, so that when an activity opens its
  // panel and buttons are shown first and a first-game tutorial then hides the buttons.
  out.ui = session->AddComponent<UIManager>();
  out.gameManager->timeToStartGame = content.timeToStartGame;
  session->AddComponent<PlayerInput>();
  out.tutorials = session->AddComponent<TutorialManager>();
  out.tutorials->settings = services.settings;
  out.enviroment = session->AddComponent<EnviromentManager>();
  auto* focus = session->AddComponent<CameraFocusController>();
  focus->tracker = services.tracker;

  out.placeholders = Make(scene, "Activities", session);

  // What stands on the printed target.
  out.imageTarget = Make(scene, "ImageTarget", nullptr);
  auto* handler = out.imageTarget->AddComponent<ImageTargetHandler>();
  handler->tracker = services.tracker;
  handler->session = out.gameManager;
  AddModel(Make(scene, "Target", out.imageTarget), "printedTarget", Color::White());
  AddModel(Make(scene, "Ground", out.imageTarget), "dioramaGround", Color::FromBytes(120, 180, 90));
  out.menu = BuildMenu(scene, out.imageTarget, content, out.gameManager, services);
  out.gameManager->menu = out.menu;
  out.gameManager->enviroment = out.enviroment;

  GameObject* props = Make(scene, "Props", out.imageTarget);
  out.enviroment->propsMenu =
      BuildProps(scene, props, "Menu", {{"tree", {-0.135f, 0, 0.085f}}, {"fern", {0.135f, 0, 0.085f}}});
  out.enviroment->propsGames[0] = BuildProps(scene, props, "FallingRocks", {{"palm", {-0.12f, 0, 0.08f}}});
  out.enviroment->propsGames[1] = BuildProps(scene, props, "AncientPainter", {{"easel", {-0.12f, 0, 0.06f}}});
  out.enviroment->propsGames[2] = BuildProps(scene, props, "VelocyRun", {{"palm", {0.13f, 0, 0.08f}}});
  out.enviroment->propsGames[3] = BuildProps(scene, props, "Museum", {{"museumPlinth", {0.12f, 0, 0.08f}}});

  for (std::size_t i = 0; i < 4; ++i) {
    out.activityRoots[i] = Make(scene, kActivityNames[i], out.imageTarget);
    out.activityRoots[i]->SetActive(false);  // the session switches it with the activity
    out.gameManager->activityRoots[i] = out.activityRoots[i];
  }

  out.dialogue = BuildSpeechBox(scene, out.imageTarget, session);
  out.music = BuildMusic(scene, session, content, services);

  GameObject* canvas = Make(scene, "Canvas", nullptr);
  kit::Stretch(canvas, {0, 0}, {1, 1}, {0, 0});
  canvas->AddComponent<engine::UiCanvasScaler>();  // 1280x720, short side to short side
  BuildScreenUi(scene, out, canvas, content);
  out.warning = BuildWarning(scene, canvas, session, content);
  return out;
}

void SetActivityController(ShellScene& shell, GameIndex index, Manager* controller) {
  const auto slot = static_cast<std::size_t>(ActivitySlot(index));
  shell.activities[slot] = controller;
  if (GameManager* session = shell.gameManager) {
    if (index == GameIndex::Museum) {
      session->museum = controller;
    } else {
      session->games[slot] = controller;
    }
  }
}

PlaceholderActivity* BuildPlaceholder(engine::Scene& scene, ShellScene& shell, const ShellContent& c, GameIndex index) {
  const auto slot = static_cast<std::size_t>(ActivitySlot(index));
  auto* placeholder = Make(scene, kActivityNames[slot], shell.placeholders)->AddComponent<PlaceholderActivity>();
  placeholder->gameIndex = index;
  placeholder->startText = c.activities[slot].start;
  placeholder->comingSoonText = c.placeholder.comingSoon;
  placeholder->dialogueOnOpen = c.placeholder.dialogueOnOpen;
  placeholder->dialogueComingSoon = c.placeholder.dialogueComingSoon;
  GameObject* panel = shell.activityPanels[slot];
  // The start button sits below the tutorial panel's lower edge, not under it.
  if (!c.activities[slot].start.empty()) {
    engine::UiButton* start =
        AddButton(scene, panel, "StartButton", c.activities[slot].start, {0.5f, 0.0f}, {0, kit::kBottomStrip},
                  {300, kit::kMinTouchUnits}, "PlaceholderActivity.StartGame", [placeholder] { placeholder->StartGame(); });
    start->gameObject()->GetComponent<engine::UiRect>()->SetPivot({0.5f, 0.0f});
    placeholder->startLabel = start->gameObject()->Find("Label")->GetComponent<engine::UiText>();
  }
  // The Museum shows no pause button, so until it is built its panel carries its own way
  // back to the menu (the built Museum has a 3D one).
  if (index == GameIndex::Museum) {
    GameManager* session = shell.gameManager;
    // Where the other placeholders have their start button: the top row's right corner is
    // the pause button's, too narrow for this label.
    engine::UiButton* back = AddButton(scene, panel, "BackButton", c.ui.backToMenu, {0.5f, 0.0f}, {0, kit::kBottomStrip},
              {300, kit::kMinTouchUnits},
              "GameManager.GoBackToMenu", [session] { session->GoBackToMenu(); });
    back->gameObject()->GetComponent<engine::UiRect>()->SetPivot({0.5f, 0.0f});
  }
  SetActivityController(shell, index, placeholder);
  return placeholder;
}

}  // namespace woolisaurs
