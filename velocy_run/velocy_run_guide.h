#pragma once
// VelocyRunGuide: the guide answers the player's runs. When the player's raptor crosses
// the line it says the place and the time the board shows (and, for the final won, that
// the player is the champion); when the T-Rex catches the player it says the time
// survived. The numbers go in as the dialogue's parameter, never into the phrase itself,
// so a brace or a tag in the content cannot turn them into markup.

#include <vector>

#include "engine/core/component.h"
#include "shell/dialogue.h"

namespace woolisaurs {

class Velocyraptor;
class VelocyRunEndlessManager;

class VelocyRunGuide : public engine::Component {
 public:
  // --- scene-configured ---
  // At index place - 1; "{0}" is the player's time, two decimals as on the board.
  std::vector<Dialogue> dialoguesOnPlace;
  Dialogue dialogueOnChampion;  // first in the final race
  Dialogue dialogueOnCaught;    // "{0}": the time survived, one decimal as on the clock
  VelocyRunEndlessManager* endless = nullptr;

  void OnEnable() override;

  void OnRaceSettedListener(int raceNumber);
  void OnVelocyraptorFinishRaceListener(Velocyraptor* racer, int place, float time);
  void OnEndlessGameEnd();

 private:
  int raceNumber = 0;  // the race being run, as the last race set said
};

}  // namespace woolisaurs
