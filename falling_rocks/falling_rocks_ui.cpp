/*
 * Turns game events into the text and visibility of the scoreboard labels. OnEnable subscribes the
 * listeners, which pass their numbers to Write and switch labels through Show; both helpers skip a
 * label that is not set. A game start swaps the record for life and points, and game over brings
 * the record back while life and points stay up.
 */
#include "falling_rocks/falling_rocks_ui.h"

#include "engine/core/game_object.h"
#include "engine/render/text_label_3d.h"
#include "falling_rocks/rock.h"
#include "shell/game_events.h"

namespace woolisaurs {

namespace {
void Show(engine::TextLabel3D* label, bool active) {
  if (label) label->gameObject()->SetActive(active);
}
void Write(engine::TextLabel3D* label, int value) {
  if (label) label->SetText(std::to_string(value));
}
}  // namespace

void FallingRocksUI::OnEnable() {
  Listen(events::LifeManager::OnLifeUpdatedEvent, &FallingRocksUI::OnLifeUpdatedListener);
  Listen(events::PointsManager::OnPointsUpdatedEvent, &FallingRocksUI::OnPointsUpdatedListener);
  Listen(events::PointsManager::OnHighScoreUpdatedEvent, &FallingRocksUI::OnHighScoreUpdatedListener);
  Listen(events::Manager::OnGameStartedEvent, &FallingRocksUI::OnGameStartedListener);
  Listen(events::FallingRocksManager::OnGameOverEvent, &FallingRocksUI::OnGameOverListener);
  Show(lifeText, false);
  Show(pointsText, false);
  Show(highscoreText, false);
}

void FallingRocksUI::OnLifeUpdatedListener(int currentLife) { UpdateLifeUI(currentLife); }

void FallingRocksUI::UpdateLifeUI(int currentLife) { Write(lifeText, currentLife); }

// The combo label is moved before UpdateComboUI shows it, so it appears at the rock just shot
// down.
void FallingRocksUI::OnPointsUpdatedListener(int currentPoints, int currentCombo, Rock* rockDestroyed) {
  UpdateComboPosition(rockDestroyed);
  UpdatePointsUI(currentPoints);
  UpdateComboUI(currentCombo);
}

// Without a rock, as in the points event raised at game start, the label stays where it was.
void FallingRocksUI::UpdateComboPosition(Rock* rock) {
  if (rock && comboText) comboText->transform()->SetPosition(rock->transform()->position());
}

void FallingRocksUI::UpdatePointsUI(int currentPoints) { Write(pointsText, currentPoints); }

// A combo of 0 or 1 leaves the label untouched, so the first hit of a streak pops up nothing; the
// second shows comboPrefix followed by 2.
void FallingRocksUI::UpdateComboUI(int currentCombo) {
  if (currentCombo < 2 || !comboText) return;
  // Off and on again, so that the label starts its appearance anew.
  Show(comboText, false);
  comboText->SetText(comboPrefix + std::to_string(currentCombo));
  Show(comboText, true);
}

void FallingRocksUI::OnGameStartedListener(GameIndex /*gameIndex*/) {
  Show(highscoreText, false);
  Show(lifeText, true);
  Show(pointsText, true);
}

// Only shows the label; its text comes with the high-score event, so the two may arrive in either
// order.
void FallingRocksUI::OnGameOverListener() { Show(highscoreText, true); }

void FallingRocksUI::OnHighScoreUpdatedListener(int currentHighscore, bool isNew) {
  Write(highscoreValue, currentHighscore);
  if (highscoreText) highscoreText->SetText(isNew ? newRecordTitle : recordTitle);
}

}  // namespace woolisaurs
