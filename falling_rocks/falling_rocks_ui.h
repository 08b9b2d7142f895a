#pragma once
// FallingRocksUI: the numbers of a Falling Rocks game as labels standing in the scene: the
// life, the points, a combo label that pops up where a rock was shot down, and after game
// over the record under "Récord" or "Nuevo Récord!". It only listens.
//
// `highscoreValue` is expected to sit below `highscoreText`, so both show and hide together.

#include <string>

#include "engine/core/component.h"
#include "shell/game_index.h"

namespace engine {
class TextLabel3D;
}

namespace woolisaurs {

class Rock;

class FallingRocksUI : public engine::Component {
 public:
  // --- scene-configured ---
  engine::TextLabel3D* pointsText = nullptr;
  engine::TextLabel3D* lifeText = nullptr;
  engine::TextLabel3D* comboText = nullptr;  // plain text: comboPrefix and the combo
  engine::TextLabel3D* highscoreText = nullptr;
  engine::TextLabel3D* highscoreValue = nullptr;
  // The words shown; the defaults are the game's own.
  std::string recordTitle = "Récord";
  std::string newRecordTitle = "Nuevo Récord!";
  std::string comboPrefix = "Combo x";

  // Subscribes, then hides the life, points and record labels until a game is requested.
  void OnEnable() override;

  void OnLifeUpdatedListener(int currentLife);
  void OnPointsUpdatedListener(int currentPoints, int currentCombo, Rock* rockDestroyed);
  void OnHighScoreUpdatedListener(int currentHighscore, bool isNew);
  void OnGameStartedListener(GameIndex gameIndex);
  void OnGameOverListener();

 private:
  void UpdateLifeUI(int currentLife);
  void UpdatePointsUI(int currentPoints);
  void UpdateComboUI(int currentCombo);
  void UpdateComboPosition(Rock* rock);
};

}  // namespace woolisaurs
