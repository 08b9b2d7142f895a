// The activity as the game would build it, into a GameWorld beside the shell: opened from
// the menu, played with the finger on its 3D buttons, its screen buttons and the rock.

#include "ancient_painter/ancient_painter_activity.h"
#include "ancient_painter/ancient_painter_manager.h"
#include "ancient_painter/ancient_painter_menus_manager.h"
#include "ancient_painter/ancient_painter_paint_manager.h"
#include "ancient_painter/ancient_painter_player_input.h"
#include "ancient_painter/ancient_painter_scene.h"
#include "ancient_painter/ancient_painter_ui.h"
#include "engine/anim/animator.h"
#include "engine/core/layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/ui_input_field.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "shell/music_manager.h"
#include "shell/tutorial_manager.h"
#include "tests/shell/shell_fixture.h"

namespace ancient_painter_test {
namespace {

using woolisaurs::AncientPainterScene;
using woolisaurs::GameIndex;

class PainterScene : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    woolisaurs::GameWorldOptions options;
    options.dataDir = data.Path();
    world = std::make_unique<woolisaurs::GameWorld>(std::move(options));
  }
  const AncientPainterScene& Parts() const {
    return world->activityParts<AncientPainterScene>(GameIndex::AncientPainter);
  }
  void Open() {
    ReachMenu();
    TapMenuButton("ButtonAncientPainter");
    RunSeconds(world->content().timeToStartGame + 1.0f);
    // One page or several: its continue button, or its next button until the last page.
    for (int page = 0; page < 10 && woolisaurs::TutorialManager::isTutorialActive; ++page) {
      const bool single =
          !engine::UiButton::FindBoundTo(world->scene(), "TutorialManager.OnContinueButtonPressed").empty();
      Click(single ? "TutorialManager.OnContinueButtonPressed" : "TutorialMultiple.OnButtonClick");
    }
    ASSERT_FALSE(woolisaurs::TutorialManager::isTutorialActive);
    RunSeconds(0.5f);
  }
  void TapButton(std::string_view path) {
    Tap(Object(std::string("ImageTarget/AncientPainter/") + std::string(path))->transform()->position() +
        engine::Vec3(0.0f, 0.02f, 0.0f));
    RunSeconds(0.5f);
  }
  // A drag across the rock's top, seen from the camera.
  void DragOnRock() {
    const engine::Vec3 top = Parts().rock->transform()->position();
    auto pixel = [](engine::Vec3 w) { return engine::Camera::main()->WorldToScreenPoint(w); };
    const engine::Vec3 a = pixel(top + engine::Vec3(-0.015f, 0.02f, 0.0f));
    const engine::Vec3 b = pixel(top + engine::Vec3(0.015f, 0.02f, 0.0f));
    const engine::AudioSource* brush = Parts().input->audioSource;
    world->scriptedInput()->TouchBegin(a.x, a.y);
    Step();
    for (int i = 1; i <= 6; ++i) {
      const float t = static_cast<float>(i) / 6.0f;
      world->scriptedInput()->TouchMove(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
      Step();
      EXPECT_TRUE(brush->isPlaying()) << "the brush sounds while the finger paints";
    }
    world->scriptedInput()->TouchEnd();
    Step(2);
    EXPECT_FALSE(brush->isPlaying());
  }
};

TEST_F(PainterScene, TheRockItsTenStrokesAndTheMenusStandUnderTheRoot) {
  const AncientPainterScene& p = Parts();
  ASSERT_NE(p.manager, nullptr);
  EXPECT_EQ(p.rock->layer(), engine::Layers::NameToLayer("Drawable"));
  EXPECT_NE(p.rock->GetComponent<engine::Collider>(), nullptr);
  EXPECT_EQ(p.paint->brushesFirstTurn.size(), 5u);
  EXPECT_EQ(p.paint->brushesSecondTurn.size(), 5u);
  EXPECT_EQ(p.ui->voteButtons.size(), 5u);
  for (const char* b : {"NumPlayersMenu/NumPlayers3", "NumPlayersMenu/NumPlayers4", "NumPlayersMenu/NumPlayers5",
                        "PaintOptionsMenu/NextPlayer", "PaintOptionsMenu/Delete", "VotationMenu/Vote",
                        "EndSessionMenu/ResetGame", "BackButton"})
    EXPECT_NE(Object(std::string("ImageTarget/AncientPainter/") + b), nullptr) << b;
}

TEST_F(PainterScene, ASessionPlaysThroughWithTheFingerAndTheScreenButtons) {
  Open();
  const AncientPainterScene& p = Parts();
  ASSERT_TRUE(Shown("ImageTarget/AncientPainter/NumPlayersMenu"));
  TapButton("NumPlayersMenu/NumPlayers3");
  ASSERT_EQ(p.manager->NumOfPlayers(), 3);
  for (const char* name : {"Ana", "Beto", "Cris"}) {
    p.ui->textField->SetText(name);
    Click("AncientPainterUI.OnRegisterPlayerNameClick");
  }
  for (int i = 0; i < 3; ++i) {
    Click("AncientPainterUI.OnRevealWordClick");
    Click("AncientPainterUI.OnRevelWordToNextPlayerClick");
  }
  Click("AncientPainterUI.OnStartToPaintClick");
  RunSeconds(1.0f);
  ASSERT_TRUE(p.manager->StartedToPaint());
  for (int stroke = 0; stroke < 6; ++stroke) {
    DragOnRock();
    const engine::LineRenderer* brush = p.paint->ActiveBrush();
    ASSERT_GE(brush->positionCount(), 2) << "stroke " << stroke;
    // Laid on the stone: each point on the rock's surface in its frame (the centre at the
    // origin), with the rock's outward normal there.
    EXPECT_EQ(brush->alignment(), engine::LineAlignment::Surface);
    for (int i = 0; i < brush->positionCount(); ++i) {
      const engine::Vec3 at = brush->GetPosition(i);
      EXPECT_NEAR(glm::length(at), p.rock->GetComponent<engine::SphereCollider>()->radius(), 1e-4f);
      EXPECT_GT(glm::dot(glm::normalize(brush->GetNormal(i)), glm::normalize(at)), 0.999f);
    }
    TapButton("PaintOptionsMenu/NextPlayer");
  }
  EXPECT_FALSE(p.manager->StartedToPaint());
  RunSeconds(1.0f);
  TapButton("VotationMenu/Vote");
  for (int vote : {1, 0, 0}) {
    auto buttons = engine::UiButton::FindBoundTo(world->scene(), "AncientPainterUI.OnVoteClick", vote);
    ASSERT_EQ(buttons.size(), 1u) << vote;
    ASSERT_TRUE(buttons[0]->Click()) << vote;
  }
  EXPECT_EQ(p.manager->playerVotes, (std::vector<int>{2, 1, 0}));
  RunSeconds(1.0f);
  EXPECT_TRUE(Shown("ImageTarget/AncientPainter/EndSessionMenu"));
}

// The theme as the activity really runs: it comes in when the activity opens, the metal
// version runs in step on the second track, a session played again does not start it
// over, and the way back to the menu silences the metal track at once.
TEST_F(PainterScene, ItsThemeAndTheMetalVersionPlayWhileItIsOpenAndStopOnTheWayOut) {
  woolisaurs::MusicManager* music = world->shell().music;
  ASSERT_NE(music, nullptr);
  Open();
  RunSeconds(1.5f);  // both fades of the theme's PlayMusic are over
  EXPECT_EQ(music->source->clip(), music->ancientPainterTheme);
  EXPECT_EQ(music->source2->clip(), music->ancientPainterMetalTheme);
  ASSERT_TRUE(music->source2->isPlaying());
  EXPECT_FLOAT_EQ(music->source->time(), music->source2->time()) << "the versions run in step";

  // A whole session and a play again happen inside the activity: the music goes on.
  const AncientPainterScene& p = Parts();
  TapButton("NumPlayersMenu/NumPlayers3");
  for (const char* name : {"Ana", "Beto", "Cris"}) {
    p.ui->textField->SetText(name);
    Click("AncientPainterUI.OnRegisterPlayerNameClick");
  }
  const float before = music->source2->time();
  p.manager->ResetGame();
  Step();
  EXPECT_GT(music->source2->time(), before) << "playing again does not restart the theme";
  EXPECT_TRUE(music->source2->isPlaying());

  Click("UIManager.OnPauseButtonClick");
  Click("UIManager.OnMenuButtonClick");
  EXPECT_FALSE(music->source2->isPlaying());
  RunSeconds(1.5f);
  EXPECT_EQ(music->source->clip(), music->menuTheme);
}

}  // namespace
}  // namespace ancient_painter_test
