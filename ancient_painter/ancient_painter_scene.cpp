#include "ancient_painter/ancient_painter_scene.h"

// Index of this file:
// [SECTION] Controller and rules' parts
// [SECTION] The rock and its strokes
// [SECTION] 3D menus and the board
// [SECTION] Screen panels

#include <string>

#include "ancient_painter/ancient_painter_manager.h"
#include "ancient_painter/ancient_painter_menus_manager.h"
#include "ancient_painter/ancient_painter_notice.h"
#include "ancient_painter/ancient_painter_paint_manager.h"
#include "ancient_painter/ancient_painter_player_input.h"
#include "ancient_painter/ancient_painter_ui.h"
#include "ancient_painter/ancient_painter_words_manager.h"
#include "ancient_painter/brush_colors.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/line_renderer.h"
#include "engine/render/text_label_3d.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_input_field.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "shell/button_3d.h"
#include "world/scene_kit.h"

namespace woolisaurs {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using kit::Make;

// Screen units (kit::kScreenUnits). The panels stand in the middle of the screen, 640
// across so that a portrait phone (720 across) shows them whole, below the top row
// (tutorial, title, pause); the vote panel sits at the bottom, above kit::kBottomStrip,
// so the painting stays in view while the players choose.
constexpr float kTopRow = 120.0f;
constexpr float kGap = 10.0f;
constexpr float kPanelWidth = 640.0f;
constexpr float kLineWidth = kPanelWidth - 40.0f;
constexpr Vec2 kButtonSize{280.0f, 100.0f};
constexpr Vec2 kVoteButtonSize{196.0f, 100.0f};
// The panels are cream with dark ink, as the guide's speech box: the players' colours are
// chosen to read on that (and on the pale rock), so a name reads the same everywhere.
const Color kPanelBackground = Color::FromBytes(244, 238, 225, 242);
const Color kInk = Color::FromBytes(40, 30, 50);
const Color kVoteButton = Color::FromBytes(222, 212, 240);
// The rock's model is a hair smaller than its collider: the paint lies on the collider's
// surface, so it shows just over the stone instead of flickering in and out of it.
constexpr float kModelToCollider = 0.98f;
// Metres between the centres of two buttons of a 3D menu: their labels' width
// (kit::ActivityButton3D), and as far one behind the other, where the view from the
// front would otherwise lay one label over the other.
constexpr float kButtonStep = 0.09f;

// [SECTION] 3D menus and the board

Button3D* AddButton3D(ActivityBuild& at, GameObject* parent, std::string_view name, Vec3 position,
                      const std::string& label, ButtonID id, Color cap, Manager* manager) {
  return kit::Add3DButton(at.scene, parent,
                          kit::ActivityButton3D(name, position, label, id, cap, manager,
                                                at.services.clips ? at.services.clips("buttonClick") : nullptr));
}

// A 3D menu (kit::Add3DMenu) on the activity's root, as its Animator.
engine::Animator* AddMenu(ActivityBuild& at, std::string_view name, Vec3 position) {
  return kit::Add3DMenu(at.scene, at.root, name, position)->GetComponent<engine::Animator>();
}

void AnimateButtonsWhereTheyStand(engine::Animator* menu) { kit::AnimateEachButton(menu->gameObject()); }

// [SECTION] Screen panels

// A panel of `height` hanging from just below the top row, hidden.
GameObject* AddScreenPanel(ActivityBuild& at, GameObject* parent, std::string_view name, float height) {
  GameObject* p = kit::AddPanel(at.scene, parent, name, {0.5f, 1.0f}, {0.0f, -(kTopRow + kGap + height * 0.5f)},
                                {kPanelWidth, height}, kPanelBackground);
  p->SetActive(false);
  return p;
}

// A line of text across a panel, `y` from the panel's middle; its box holds two lines.
engine::UiText* AddLine(ActivityBuild& at, GameObject* parent, std::string_view name, const std::string& text, float y,
                        float fontSize = 32.0f, float lines = 2.0f) {
  engine::UiText* t =
      kit::AddText(at.scene, parent, name, text, {0.0f, y}, {kLineWidth, fontSize * 1.3f * lines}, fontSize);
  t->SetColor(kInk);
  return t;
}

// A notice that hides itself `seconds` after each showing.
void HideAfter(GameObject* notice, float seconds) { notice->AddComponent<AncientPainterNotice>()->seconds = seconds; }

}  // namespace

AncientPainterScene BuildAncientPainter(ActivityBuild& at, const AncientPainterContent& c) {
  AncientPainterScene s;
  engine::Scene& scene = at.scene;
  GameObject* root = at.root;

  // [SECTION] Controller and rules' parts
  s.manager = root->AddComponent<AncientPainterManager>();
  s.words = root->AddComponent<AncientPainterWordsManager>();
  s.paint = root->AddComponent<AncientPainterPaintManager>();
  s.menus = root->AddComponent<AncientPainterMenusManager>();
  s.ui = root->AddComponent<AncientPainterUI>();
  s.colors = root->AddComponent<BrushColors>();
  s.input = root->AddComponent<AncientPainterPlayerInput>();
  AncientPainterManager* m = s.manager;
  m->uiManager = s.ui;
  m->wordManager = s.words;
  m->paintManager = s.paint;
  m->menusManager = s.menus;
  m->dialogueOnOpen = c.dialogues.onOpen;
  m->dialogueOnStart = c.dialogues.onStart;
  m->dialogueOnWin = c.dialogues.onWin;
  m->dialogueOnLost = c.dialogues.onLost;
  m->dialogueOnTurnToPaint = c.dialogues.onTurnToPaint;
  m->dialogueOnVotationPhase = c.dialogues.onVotationPhase;
  s.words->words = c.words;
  s.colors->playerColors = c.painting.playerColors;
  s.input->manager = m;
  s.input->paintManager = s.paint;

  // [SECTION] The rock and its strokes
  s.rock = Make(scene, "Rock", root, c.layout.rock);
  s.rock->SetLayer(engine::Layers::Define("Drawable"));
  // The model on a child: AddModel scales its object, and the rock's own frame is the
  // strokes' (metres) and the collider's.
  kit::AddModel(Make(scene, "Model", s.rock), "sphere", Color::FromBytes(216, 208, 196),
                Vec3(2.0f * c.layout.rockRadius * kModelToCollider));
  s.rock->AddComponent<engine::SphereCollider>(c.layout.rockRadius);
  m->rock = s.rock;
  GameObject* strokes = Make(scene, "Strokes", s.rock);
  s.paint->manager = m;
  s.paint->minDeltaToPaint = c.painting.minDeltaToPaint;
  for (int turn = 1; turn <= AncientPainterManager::TOTAL_NUM_OF_TURNS; ++turn) {
    for (int i = 0; i < 5; ++i) {
      auto* stroke = Make(scene, "Turn" + std::to_string(turn) + "_" + std::to_string(i), strokes)
                         ->AddComponent<engine::LineRenderer>();
      stroke->SetUseWorldSpace(false);
      stroke->SetAlignment(engine::LineAlignment::Surface);
      stroke->SetStartWidth(c.painting.strokeWidth);
      stroke->SetEndWidth(c.painting.strokeWidth);
      stroke->Reserve(c.painting.strokeCapacity);
      stroke->gameObject()->SetActive(false);
      (turn == 1 ? s.paint->brushesFirstTurn : s.paint->brushesSecondTurn).push_back(stroke);
    }
  }
  auto* brush = root->AddComponent<engine::AudioSource>();
  brush->SetClip(at.services.clips ? at.services.clips(c.painting.sound) : nullptr);
  brush->SetLoop(true);
  s.input->audioSource = brush;

  // [SECTION] 3D menus and the board
  const Color cap = Color::FromBytes(230, 170, 40);
  AncientPainterMenusManager* menus = s.menus;
  menus->animNumPlayersMenu = AddMenu(at, "NumPlayersMenu", c.layout.numPlayersMenu);
  GameObject* numMenu = menus->animNumPlayersMenu->gameObject();
  AddButton3D(at, numMenu, "NumPlayers3", {-kButtonStep, 0.0f, 0.0f}, c.menus.numPlayers3Label, ButtonID::NumPlayers3, cap,
              m);
  AddButton3D(at, numMenu, "NumPlayers4", {0.0f, 0.0f, 0.0f}, c.menus.numPlayers4Label, ButtonID::NumPlayers4, cap, m);
  AddButton3D(at, numMenu, "NumPlayers5", {kButtonStep, 0.0f, 0.0f}, c.menus.numPlayers5Label, ButtonID::NumPlayers5, cap,
              m);
  AnimateButtonsWhereTheyStand(menus->animNumPlayersMenu);

  menus->animPaintOptionsMenu = AddMenu(at, "PaintOptionsMenu", c.layout.paintOptionsMenu);
  GameObject* paintMenu = menus->animPaintOptionsMenu->gameObject();
  AddButton3D(at, paintMenu, "NextPlayer", {0.0f, 0.0f, -kButtonStep * 0.5f}, c.menus.nextPlayerLabel, ButtonID::NextPlayer,
              Color::FromBytes(90, 180, 90), m);
  AddButton3D(at, paintMenu, "Delete", {0.0f, 0.0f, kButtonStep * 0.5f}, c.menus.deleteLabel, ButtonID::Delete,
              Color::FromBytes(200, 80, 70), m);
  AnimateButtonsWhereTheyStand(menus->animPaintOptionsMenu);

  menus->animVotationMenu = AddMenu(at, "VotationMenu", c.layout.votationMenu);
  AddButton3D(at, menus->animVotationMenu->gameObject(), "Vote", {0.0f, 0.0f, 0.0f}, c.menus.voteLabel, ButtonID::Vote,
              cap, m);
  AnimateButtonsWhereTheyStand(menus->animVotationMenu);

  menus->animEndSessionMenu = AddMenu(at, "EndSessionMenu", c.layout.board);
  GameObject* board = menus->animEndSessionMenu->gameObject();
  // Three rows on a cream plate standing in front of the rock, each a heading ending at
  // the middle and its value starting there, in ink and the players' colours as on the
  // panels; the play-again button where the vote button stood.
  // The plate ends a centimetre short of the back and play-again buttons on either side.
  const float rowFont = 0.012f;
  const float rowStep = 0.016f;
  kit::AddModel(Make(scene, "Plate", board, {0.0f, 0.5f * 3.0f * rowStep, 0.006f}), "box", kPanelBackground,
                Vec3(0.15f, 3.0f * rowStep + 0.004f, 0.004f));
  const char* rows[] = {"Word", "Voted", "Impostor"};
  const std::string* titles[] = {&c.menus.wordTitle, &c.menus.votedTitle, &c.menus.impostorTitle};
  engine::TextLabel3D* values[3] = {};
  for (int r = 0; r < 3; ++r) {
    const float y = rowStep * (2.5f - static_cast<float>(r));
    engine::TextLabel3D* title =
        kit::AddLabel(Make(scene, std::string(rows[r]) + "Title", board, {-0.006f, y, 0.0f}), *titles[r], rowFont, kInk);
    title->SetAlignment(engine::TextAlignment::Right);
    values[r] = kit::AddLabel(Make(scene, rows[r], board, {0.006f, y, 0.0f}), "", rowFont, kInk);
    values[r]->SetAlignment(engine::TextAlignment::Left);
  }
  menus->wordRevealText = values[0];
  menus->votedPlayerText = values[1];
  menus->impostorNameText = values[2];
  AddButton3D(at, board, "ResetGame", c.layout.votationMenu - c.layout.board, c.menus.playAgainLabel,
              ButtonID::ResetGame, cap, m);
  AddButton3D(at, root, "BackButton", c.layout.backButton, c.menus.backLabel, ButtonID::BackToMenu,
              Color::FromBytes(120, 120, 200), m);

  // [SECTION] Screen panels
  AncientPainterUI* ui = s.ui;
  ui->manager = m;
  ui->wordsManager = s.words;
  GameObject* panel = at.panel;

  // Registration: the prompt, the name field, the confirm button. Enter in the field
  // confirms as the button does.
  ui->registerPlayerMenu = AddScreenPanel(at, panel, "Register", 380.0f);
  ui->whatsYourNameText = AddLine(at, ui->registerPlayerMenu, "WhatsYourName", c.ui.whatsYourName, 125.0f, 34.0f, 1.6f);
  kit::InputFieldDef field;
  field.name = "NameField";
  field.position = {0.0f, 15.0f};
  field.size = {560.0f, kit::kMinTouchUnits};
  field.placeholder = c.ui.namePlaceholder;
  field.characterLimit = AncientPainterUI::MAX_NAME_CHARACTERS;
  field.background = Color::White();  // a white box on the cream panel
  field.handler = "AncientPainterUI.OnRegisterPlayerNameClick";
  field.onConfirm = [ui](const std::string&) { ui->OnRegisterPlayerNameClick(); };
  ui->textField = kit::AddInputField(scene, ui->registerPlayerMenu, field);
  kit::AddButton(scene, ui->registerPlayerMenu, "Confirm", c.ui.confirmLabel, {0.5f, 0.0f}, {0.0f, 75.0f}, kButtonSize,
                 "AncientPainterUI.OnRegisterPlayerNameClick", [ui] { ui->OnRegisterPlayerNameClick(); });
  // Flashed at the bottom, under the next player's registration.
  GameObject* flash = kit::AddPanel(scene, panel, "Registered", {0.5f, 0.0f}, {0.0f, kit::kBottomStrip + 60.0f},
                                    {kLineWidth, 80.0f}, kPanelBackground);
  ui->playerRegisteredText = flash->AddComponent<engine::UiText>();
  ui->playerRegisteredText->SetText(c.ui.playerRegistered);
  ui->playerRegisteredText->SetFontSize(40.0f);
  ui->playerRegisteredText->SetAlignment(engine::TextAlignment::Center);
  HideAfter(flash, c.ui.noticeSeconds);
  flash->SetActive(false);

  // Pass the device: whom to hand it to; then the question and the reveal button, or
  // the word (or the impostor message) and the pass-on button.
  const float revealHeight = 440.0f;
  ui->revealWordMenu = AddScreenPanel(at, panel, "RevealWordMenu", revealHeight);
  ui->passTheDeviceMessageText = AddLine(at, ui->revealWordMenu, "PassTheDevice", "", 165.0f);
  ui->areYouRevealSubMenu = kit::AddPanel(scene, ui->revealWordMenu, "AreYouReveal", {0.5f, 0.5f}, {0.0f, -40.0f},
                                          {kPanelWidth, 260.0f}, std::nullopt);
  ui->areYouText = AddLine(at, ui->areYouRevealSubMenu, "AreYou", "", 60.0f);
  kit::AddButton(scene, ui->areYouRevealSubMenu, "Reveal", c.ui.revealLabel, {0.5f, 0.0f}, {0.0f, 70.0f}, kButtonSize,
                 "AncientPainterUI.OnRevealWordClick", [ui] { ui->OnRevealWordClick(); });
  ui->revealWordScreen = kit::AddPanel(scene, ui->revealWordMenu, "RevealWordScreen", {0.5f, 0.5f}, {0.0f, 10.0f},
                                       {kLineWidth, 190.0f}, std::nullopt);
  ui->revealWordScreen->SetActive(false);
  ui->revealImpostorText = AddLine(at, ui->revealWordScreen, "Impostor", c.ui.impostorMessage, 0.0f, 30.0f, 3.0f);
  ui->revealWordText = AddLine(at, ui->revealWordScreen, "Word", "", 0.0f, 44.0f);
  ui->continueRevealSubMenu = kit::AddPanel(scene, ui->revealWordMenu, "ContinueReveal", {0.5f, 0.0f}, {0.0f, 75.0f},
                                            kButtonSize, std::nullopt);
  kit::AddButton(scene, ui->continueRevealSubMenu, "PassOn", c.ui.passOnLabel, {0.5f, 0.5f}, {0.0f, 0.0f}, kButtonSize,
                 "AncientPainterUI.OnRevelWordToNextPlayerClick", [ui] { ui->OnRevelWordToNextPlayerClick(); });
  ui->continueRevealSubMenu->SetActive(false);

  ui->startToPaintMenu = AddScreenPanel(at, panel, "StartToPaint", 380.0f);
  ui->startToPaintText = AddLine(at, ui->startToPaintMenu, "StartToPaint", "", 120.0f);
  ui->areYouPainterText = AddLine(at, ui->startToPaintMenu, "AreYouPainter", "", 20.0f);
  kit::AddButton(scene, ui->startToPaintMenu, "Start", c.ui.startToPaintLabel, {0.5f, 0.0f}, {0.0f, 75.0f},
                 kButtonSize, "AncientPainterUI.OnStartToPaintClick", [ui] { ui->OnStartToPaintClick(); });

  // The vote: the title over two rows of buttons, button i always in the same place.
  const float voteHeight = 340.0f;
  ui->votationMenu = kit::AddPanel(scene, panel, "Votation", {0.5f, 0.0f},
                                   {0.0f, kit::kBottomStrip + kGap + voteHeight * 0.5f}, {kPanelWidth, voteHeight},
                                   kPanelBackground);
  ui->votationMenu->SetActive(false);
  ui->playerVoteTitleText = AddLine(at, ui->votationMenu, "Title", "", 120.0f);
  for (int i = 0; i < 5; ++i) {
    const bool top = i < 3;
    const float x = top ? (static_cast<float>(i) - 1.0f) * 208.0f : (i == 3 ? -104.0f : 104.0f);
    const Vec2 position{x, top ? 10.0f : -110.0f};
    // Bound with its index, as `click AncientPainterUI.OnVoteClick 2` names it.
    GameObject* b = kit::AddPanel(scene, ui->votationMenu, "VoteButton" + std::to_string(i), {0.5f, 0.5f}, position,
                                  kVoteButtonSize, kVoteButton);
    b->AddComponent<engine::UiButton>()->onClick().Add("AncientPainterUI.OnVoteClick", i,
                                                        [ui, i] { ui->OnVoteClick(i); });
    engine::UiText* name = kit::AddText(scene, b, "Label", "", {0.0f, 0.0f}, kVoteButtonSize, 30.0f);
    kit::Stretch(name->gameObject(), {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f});
    ui->voteButtons.push_back(b);
    ui->playerVoteNamesTexts.push_back(name);
  }

  // At the bottom, as the name-registered flash: the guide's box above the rock names the
  // painter meanwhile, and the warning must not hide it.
  ui->haveNotDrawWarning = kit::AddPanel(scene, panel, "HaveNotDrawn", {0.5f, 0.0f},
                                         {0.0f, kit::kBottomStrip + kGap + 50.0f}, {kPanelWidth, 100.0f},
                                         kPanelBackground);
  AddLine(at, ui->haveNotDrawWarning, "Text", c.ui.haveNotDrawWarning, 0.0f, 34.0f);
  HideAfter(ui->haveNotDrawWarning, c.ui.noticeSeconds);
  ui->haveNotDrawWarning->SetActive(false);

  ui->passTheDeviceMessage = c.ui.passTheDeviceMessage;
  ui->areYouMessage = c.ui.areYouMessage;
  ui->revealWordMessage = c.ui.revealWordMessage;
  ui->startToPaintMessage = c.ui.startToPaintMessage;
  ui->turnToVoteMessage = c.ui.turnToVoteMessage;
  return s;
}

}  // namespace woolisaurs
