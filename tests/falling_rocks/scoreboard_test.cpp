// The scoreboard's labels: what shows when, the combo beside the rock, the record's words.

#include "engine/render/text_label_3d.h"
#include "falling_rocks/combo_pop_up.h"
#include "falling_rocks/falling_rocks_ui.h"
#include "shell/game_events.h"
#include "tests/falling_rocks/rules_fixture.h"

namespace falling_rocks_test {
namespace {

using woolisaurs::FallingRocksUI;
namespace events = woolisaurs::events;

// Raises the game's events by hand and reads back what the labels say and whether they can be
// seen. SetUp builds the board, hands each label to the UI component and only then loads the
// scene, so the wiring is complete before a test raises its first event. The life, points and
// record figures are simply the arguments of those events, and the thrown rock serves to give a
// combo its place.
class Scoreboard : public RulesFixture {
 protected:
  void SetUp() override {
    GameObject* board = scene.CreateObject("Board");
    auto label = [&](const char* name, GameObject* parent) {
      return scene.CreateObject(name, parent)->AddComponent<engine::TextLabel3D>();
    };
    ui = board->AddComponent<FallingRocksUI>();
    ui->lifeText = label("Life", board);
    ui->pointsText = label("Points", board);
    ui->highscoreText = label("Record", board);
    // A child of the record's words: switching their object off hides the number too.
    ui->highscoreValue = label("Value", ui->highscoreText->gameObject());
    ui->comboText = label("Combo", board);
    auto* pop = ui->comboText->gameObject()->AddComponent<woolisaurs::ComboPopUp>();
    pop->label = ui->comboText;
    ui->comboText->gameObject()->SetActive(false);
    scene.Load();
    rock = ThrownRock();
    // Non-zero and different on each axis, so a lost or swapped coordinate would fail the position
    // check.
    rock->transform()->SetPosition({0.1f, 0.2f, 0.3f});
  }
  // Asks for the whole chain of parents, so a label whose own switch is on still counts as hidden
  // under an inactive parent.
  static bool Shown(engine::TextLabel3D* label) { return label->gameObject()->activeInHierarchy(); }

  FallingRocksUI* ui = nullptr;
  woolisaurs::Rock* rock = nullptr;
};

TEST_F(Scoreboard, HiddenUntilAGameIsRequestedThenShowsLifeAndPoints) {
  EXPECT_FALSE(Shown(ui->lifeText));
  EXPECT_FALSE(Shown(ui->pointsText));
  EXPECT_FALSE(Shown(ui->highscoreText));
  events::Manager::OnGameStartedEvent.Raise(woolisaurs::GameIndex::FallingRocks);
  events::LifeManager::OnLifeUpdatedEvent.Raise(100);
  // No rock comes with this report, which sets the points to 0 at combo 1.
  events::PointsManager::OnPointsUpdatedEvent.Raise(0, 1, nullptr);
  EXPECT_TRUE(Shown(ui->lifeText));
  EXPECT_TRUE(Shown(ui->pointsText));
  EXPECT_FALSE(Shown(ui->highscoreText));
  EXPECT_EQ(ui->lifeText->text(), "100");
  EXPECT_EQ(ui->pointsText->text(), "0");
  EXPECT_FALSE(Shown(ui->comboText)) << "combo 1 is not shown";
}

TEST_F(Scoreboard, ComboOfTwoOrMorePopsUpWhereTheRockBrokeAndGoesAway) {
  events::PointsManager::OnPointsUpdatedEvent.Raise(10, 1, rock);
  EXPECT_FALSE(Shown(ui->comboText));
  events::PointsManager::OnPointsUpdatedEvent.Raise(30, 2, rock);
  EXPECT_TRUE(Shown(ui->comboText));
  EXPECT_EQ(ui->comboText->text(), "Combo x2");
  // Has to be compared before any frame runs, because the pop-up then starts to rise from this
  // point.
  EXPECT_EQ(ui->comboText->transform()->position(), Vec3(0.1f, 0.2f, 0.3f));
  EXPECT_EQ(ui->pointsText->text(), "30");
  RunSeconds(0.5f);
  EXPECT_GT(ui->comboText->transform()->position().y, 0.2f) << "it floats up";
  RunSeconds(0.5f);
  EXPECT_FALSE(Shown(ui->comboText));
  // Raised after the pop-up has gone, so it also covers showing it a second time.
  events::PointsManager::OnPointsUpdatedEvent.Raise(21474, 12, rock);
  EXPECT_EQ(ui->comboText->text(), "Combo x12");
  EXPECT_EQ(ui->pointsText->text(), "21474");
}

TEST_F(Scoreboard, GameOverShowsTheRecordUnderItsWords) {
  events::FallingRocksManager::OnGameOverEvent.Raise();
  EXPECT_TRUE(Shown(ui->highscoreText));
  EXPECT_TRUE(Shown(ui->highscoreValue));
  events::PointsManager::OnHighScoreUpdatedEvent.Raise(120, false);
  EXPECT_EQ(ui->highscoreText->text(), "Récord");
  EXPECT_EQ(ui->highscoreValue->text(), "120");
  events::PointsManager::OnHighScoreUpdatedEvent.Raise(340, true);
  EXPECT_EQ(ui->highscoreText->text(), "Nuevo Récord!");
  EXPECT_EQ(ui->highscoreValue->text(), "340");
  events::Manager::OnGameStartedEvent.Raise(woolisaurs::GameIndex::FallingRocks);
  EXPECT_FALSE(Shown(ui->highscoreText));
}

}  // namespace
}  // namespace falling_rocks_test
