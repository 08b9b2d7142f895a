#pragma once
// A hand-wired Ancient Painter: the rules, the word draw, ten strokes on a scaled rock,
// the players' colours, the screen panels and the four 3D menus, configured from the
// shipped content, with a dialogue box whose lines are recorded. Helpers walk a session
// the way the players do: choose the number, type the names, reveal, paint, vote.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ancient_painter/ancient_painter_content.h"
#include "ancient_painter/ancient_painter_manager.h"
#include "ancient_painter/ancient_painter_menus_manager.h"
#include "ancient_painter/ancient_painter_paint_manager.h"
#include "ancient_painter/ancient_painter_ui.h"
#include "ancient_painter/ancient_painter_words_manager.h"
#include "ancient_painter/brush_colors.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"
#include "engine/render/text_label_3d.h"
#include "engine/ui/ui_input_field.h"
#include "engine/ui/ui_text.h"
#include "game/game_world.h"
#include "shell/dialogue_manager.h"
#include "tests/support/scene_fixture.h"

namespace ancient_painter_test {

using engine::GameObject;
using engine::Vec3;
using woolisaurs::AncientPainterManager;
using woolisaurs::ButtonID;

// The name Register gives player i: "P0", "P1"... Built from a char: GCC 12 at -O3
// reports a false overlap for a literal added in front of a temporary string.
inline std::string PlayerName(int i) {
  std::string name(1, 'P');
  name += std::to_string(i);
  return name;
}

class PainterFixture : public testing_support::SceneFixture {
 public:
  static const woolisaurs::AncientPainterContent& Shipped();

 protected:
  // The rock's scale: strokes' local units are half a world unit's length.
  static constexpr float kRockScale = 2.0f;

  PainterFixture() {
    woolisaurs::ResetProcessState();
    woolisaurs::BrushColors::brushInstance = nullptr;
    engine::Random::InitState(3);
    const auto& c = Shipped();

    auto* dialogue = scene.CreateObject("Dialogue")->AddComponent<woolisaurs::DialogueManager>();
    dialogue->Text = scene.CreateObject("DialogueText", dialogue->gameObject())->AddComponent<engine::TextLabel3D>();
    woolisaurs::DialogueManager::sayObserver = [this](const std::string& phrase) { said.push_back(phrase); };

    root = scene.CreateObject("AncientPainter");
    manager = root->AddComponent<AncientPainterManager>();
    words = scene.CreateObject("Words", root)->AddComponent<woolisaurs::AncientPainterWordsManager>();
    words->words = c.words;
    colors = scene.CreateObject("Colors", root)->AddComponent<woolisaurs::BrushColors>();
    colors->playerColors = c.painting.playerColors;

    rock = scene.CreateObject("Rock", root);
    rock->transform()->SetLocalPosition(Vec3(1.0f, 0.0f, 0.0f));
    rock->transform()->SetLocalScale(Vec3(kRockScale));
    paint = scene.CreateObject("Paint", root)->AddComponent<woolisaurs::AncientPainterPaintManager>();
    paint->manager = manager;
    paint->minDeltaToPaint = c.painting.minDeltaToPaint;
    for (int turn = 0; turn < 2; ++turn) {
      for (int i = 0; i < 5; ++i) {
        auto* stroke = scene.CreateObject("Stroke", rock)->AddComponent<engine::LineRenderer>();
        stroke->SetUseWorldSpace(false);
        (turn == 0 ? paint->brushesFirstTurn : paint->brushesSecondTurn).push_back(stroke);
      }
    }

    menus = scene.CreateObject("Menus", root)->AddComponent<woolisaurs::AncientPainterMenusManager>();
    menus->animNumPlayersMenu = Menu("NumPlayersMenu");
    menus->animPaintOptionsMenu = Menu("PaintOptionsMenu");
    menus->animVotationMenu = Menu("VotationMenu");
    menus->animEndSessionMenu = Menu("EndSessionMenu");
    GameObject* board = menus->animEndSessionMenu->gameObject();
    menus->wordRevealText = scene.CreateObject("Word", board)->AddComponent<engine::TextLabel3D>();
    menus->votedPlayerText = scene.CreateObject("Voted", board)->AddComponent<engine::TextLabel3D>();
    menus->impostorNameText = scene.CreateObject("Impostor", board)->AddComponent<engine::TextLabel3D>();

    ui = scene.CreateObject("UI", root)->AddComponent<woolisaurs::AncientPainterUI>();
    ui->manager = manager;
    ui->wordsManager = words;
    ui->registerPlayerMenu = Panel("Register");
    ui->revealWordMenu = Panel("RevealWordMenu");
    ui->revealWordScreen = Panel("RevealWordScreen");
    ui->startToPaintMenu = Panel("StartToPaint");
    ui->areYouRevealSubMenu = Panel("AreYouReveal", ui->revealWordMenu);
    ui->continueRevealSubMenu = Panel("ContinueReveal", ui->revealWordMenu);
    ui->votationMenu = Panel("Votation");
    ui->haveNotDrawWarning = Panel("HaveNotDrawn");
    ui->passTheDeviceMessageText = Label(ui->revealWordMenu);
    ui->areYouText = Label(ui->areYouRevealSubMenu);
    ui->revealImpostorText = Label(ui->revealWordScreen);
    ui->revealImpostorText->SetText(c.ui.impostorMessage);
    ui->revealWordText = Label(ui->revealWordScreen);
    ui->startToPaintText = Label(ui->startToPaintMenu);
    ui->areYouPainterText = Label(ui->startToPaintMenu);
    ui->playerVoteTitleText = Label(ui->votationMenu);
    ui->playerRegisteredText = Label(ui->gameObject());
    ui->playerRegisteredText->SetText(c.ui.playerRegistered);
    ui->whatsYourNameText = Label(ui->registerPlayerMenu);
    for (int i = 0; i < 5; ++i) {
      GameObject* button = Panel("VoteButton", ui->votationMenu);
      ui->voteButtons.push_back(button);
      ui->playerVoteNamesTexts.push_back(Label(button));
    }
    ui->passTheDeviceMessage = c.ui.passTheDeviceMessage;
    ui->areYouMessage = c.ui.areYouMessage;
    ui->revealWordMessage = c.ui.revealWordMessage;
    ui->startToPaintMessage = c.ui.startToPaintMessage;
    ui->turnToVoteMessage = c.ui.turnToVoteMessage;
    ui->textField = scene.CreateObject("NameField", ui->registerPlayerMenu)->AddComponent<engine::UiInputField>();

    manager->uiManager = ui;
    manager->wordManager = words;
    manager->paintManager = paint;
    manager->menusManager = menus;
    manager->rock = rock;
    manager->dialogueOnOpen = c.dialogues.onOpen;
    manager->dialogueOnStart = c.dialogues.onStart;
    manager->dialogueOnWin = c.dialogues.onWin;
    manager->dialogueOnLost = c.dialogues.onLost;
    manager->dialogueOnTurnToPaint = c.dialogues.onTurnToPaint;
    manager->dialogueOnVotationPhase = c.dialogues.onVotationPhase;

    scene.Load();
    Step();  // BrushColors registers at Start
    ui->ResetUI();
    menus->ResetMenus();
    paint->ResetBrushes();
    // The box is already up: the guide's lines come at once, not 0.7 s later.
    woolisaurs::DialogueManager::isShowing = true;
  }
  ~PainterFixture() override {
    woolisaurs::DialogueManager::sayObserver = nullptr;
    woolisaurs::BrushColors::brushInstance = nullptr;
    woolisaurs::ResetProcessState();
  }

  // --- walking a session ---

  // Opens the activity and chooses the number of players.
  void Choose(int players) {
    manager->OpenGame();
    manager->OnButtonTouched(players == 3   ? ButtonID::NumPlayers3
                             : players == 4 ? ButtonID::NumPlayers4
                                            : ButtonID::NumPlayers5);
  }
  void Type(const std::string& name) {
    ui->textField->SetText(name);
    ui->OnRegisterPlayerNameClick();
  }
  // Chooses the number, names the players "P0".."Pn-1" (or `names`) and passes the device
  // round the reveal to the start-to-paint panel.
  void Register(int players, std::vector<std::string> names = {}) {
    Choose(players);
    for (int i = 0; i < players; ++i) Type(names.empty() ? PlayerName(i) : names[static_cast<std::size_t>(i)]);
  }
  void RevealAll() {
    for (int i = 0; i < manager->NumOfPlayers(); ++i) {
      ui->OnRevealWordClick();
      ui->OnRevelWordToNextPlayerClick();
    }
  }
  void StartPainting(int players, std::vector<std::string> names = {}) {
    Register(players, std::move(names));
    RevealAll();
    ui->OnStartToPaintClick();
  }
  // The active player paints two points and passes on.
  void PaintAndPass() {
    Scribble();
    manager->OnButtonTouched(ButtonID::NextPlayer);
  }
  // Two world points on the rock, far apart.
  void Scribble() {
    paint->Paint(Vec3(1.0f + 0.1f * static_cast<float>(++scribbles), 0.0f, 0.0f));
    paint->Paint(Vec3(1.0f, 0.2f + 0.1f * static_cast<float>(scribbles), 0.0f));
  }
  // Paints both turns and presses the vote button: the vote panel is up for player 0.
  void StartVoting(int players, std::vector<std::string> names = {}) {
    StartPainting(players, std::move(names));
    for (int i = 0; i < 2 * players; ++i) PaintAndPass();
    manager->OnButtonTouched(ButtonID::Vote);
  }
  void Vote(std::initializer_list<int> votes) {
    for (int v : votes) ui->OnVoteClick(v);
  }

  // --- reading what shows ---

  static bool Shown(const GameObject* o) { return o && o->activeInHierarchy(); }
  static bool Shown(const engine::Animator* a) { return a && a->gameObject()->activeInHierarchy(); }
  static bool Shown(const engine::RichTextLabel* l) { return l && l->gameObject()->activeInHierarchy(); }
  std::string Coloured(int player, const std::string& name) const { return colors->GetColorFormatedText(player, name); }
  bool Said(const std::string& phrase) const { return std::find(said.begin(), said.end(), phrase) != said.end(); }
  std::string LastSaid() const { return said.empty() ? std::string() : said.back(); }

  GameObject* root = nullptr;
  GameObject* rock = nullptr;
  AncientPainterManager* manager = nullptr;
  woolisaurs::AncientPainterWordsManager* words = nullptr;
  woolisaurs::BrushColors* colors = nullptr;
  woolisaurs::AncientPainterPaintManager* paint = nullptr;
  woolisaurs::AncientPainterMenusManager* menus = nullptr;
  woolisaurs::AncientPainterUI* ui = nullptr;
  std::vector<std::string> said;

 private:
  engine::Animator* Menu(const char* name) {
    auto* anim = scene.CreateObject(name, root)->AddComponent<engine::Animator>();
    anim->AddState("In");
    anim->AddState("Out");
    anim->AddTriggerTransition("", "Out", "Out");
    return anim;
  }
  GameObject* Panel(const char* name, GameObject* parent = nullptr) {
    return scene.CreateObject(name, parent ? parent : root);
  }
  engine::UiText* Label(GameObject* parent) {
    return scene.CreateObject("Label", parent)->AddComponent<engine::UiText>();
  }
  int scribbles = 0;
};

// The shipped content, read once.
inline const woolisaurs::AncientPainterContent& PainterFixture::Shipped() {
  static const woolisaurs::AncientPainterContent content = woolisaurs::ReadAncientPainterContent(
      woolisaurs::content::Document::Load(woolisaurs::DefaultAssetsDir() / woolisaurs::kAncientPainterContentFile,
                                          woolisaurs::kAncientPainterContentFile)
          .Root());
  return content;
}

}  // namespace ancient_painter_test
