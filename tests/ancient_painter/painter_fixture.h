#pragma once
// Ancient Painter as its scene builder makes it from the shipped content (the rules, the
// word draw, ten strokes on the rock, here scaled, the players' colours, the screen
// panels and the four 3D menus), on a scene of its own with a dialogue box whose lines
// are recorded. Helpers walk a session the way the players do: choose the number, type
// the names, reveal, paint, vote.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ancient_painter/ancient_painter_content.h"
#include "ancient_painter/ancient_painter_manager.h"
#include "ancient_painter/ancient_painter_menus_manager.h"
#include "ancient_painter/ancient_painter_paint_manager.h"
#include "ancient_painter/ancient_painter_scene.h"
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

    // The activity as the game builds it, on a scene of its own: no shell around it.
    root = scene.CreateObject("AncientPainter");
    engine::GameObject* panel = scene.CreateObject("Panel");
    woolisaurs::ActivityBuild at{scene, shell, services, root, panel};
    const woolisaurs::AncientPainterScene built = woolisaurs::BuildAncientPainter(at, c);
    manager = built.manager;
    words = built.words;
    colors = built.colors;
    paint = built.paint;
    menus = built.menus;
    ui = built.ui;
    rock = built.rock;
    // Off the root's origin and scaled, so that the strokes' own units differ from
    // world units: a stroke's point is half the world distance from the rock's middle.
    rock->transform()->SetLocalPosition(Vec3(1.0f, 0.0f, 0.0f));
    rock->transform()->SetLocalScale(Vec3(kRockScale));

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
  woolisaurs::ShellScene shell;
  woolisaurs::SceneServices services;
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
