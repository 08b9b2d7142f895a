#pragma once
// AncientPainterManager: the rules of an Ancient Painter session, a pass-the-device party
// game for three to five players. The players enter their names; a secret word is drawn
// and one player, at random, is the impostor who is not shown it. In two turns every
// player in order paints one stroke on the rock; then each votes for one of the others.
// The impostor is caught when the most-voted player is the impostor and there is no tie.
//
// States, in order: choosing players, registering, revealing, painting turn 1 and turn 2,
// awaiting the vote, voting, result; play again goes back to revealing with the same
// players. Going back to the menu from any state ends the session.
//
// Invariants: playersNames and playerVotes hold numOfPlayers entries once the number of
// players is chosen (none before, and none after EndGame); 0 <= numPlayersVotes <=
// numOfPlayers; a player's index is the registration order, which is also the playing
// order and fixes the player's colour.

#include <string>
#include <string_view>
#include <vector>

#include "shell/dialogue.h"
#include "shell/manager.h"

namespace engine {
class GameObject;
}

namespace woolisaurs {

class AncientPainterMenusManager;
class AncientPainterPaintManager;
class AncientPainterUI;
class AncientPainterWordsManager;

class AncientPainterManager : public Manager {
 public:
  static constexpr int TOTAL_NUM_OF_TURNS = 2;
  // What the end-of-session board shows for the most-voted player when votes tie.
  static constexpr std::string_view TIE_TEXT = "Empate";

  // --- scene-configured ---
  AncientPainterUI* uiManager = nullptr;
  AncientPainterWordsManager* wordManager = nullptr;
  AncientPainterPaintManager* paintManager = nullptr;
  AncientPainterMenusManager* menusManager = nullptr;
  engine::GameObject* rock = nullptr;
  Dialogue dialogueOnOpen;
  Dialogue dialogueOnStart;        // kept with the others; nothing says it
  Dialogue dialogueOnWin;          // the impostor is caught
  Dialogue dialogueOnLost;         // the impostor escapes: another player or a tie
  Dialogue dialogueOnTurnToPaint;  // "{0}": the coloured name of the player to paint
  Dialogue dialogueOnVotationPhase;

  std::vector<std::string> playersNames;
  std::vector<int> playerVotes;  // votes received, by player index
  int numOfPlayers = 0;
  int numPlayersRegistered = 0;
  bool allPlayerRegistered = false;
  int activePlayerIndex = 0;
  int numPlayersVotes = 0;  // also the index of the player who votes next
  int impostor = 0;
  int votedPlayer = 0;
  bool tie = false;
  bool startedToPaint = false;  // touches on the rock paint; next-player and delete work
  int turnNumber = 1;

  AncientPainterManager() { gameIndex = GameIndex::AncientPainter; }

  int Impostor() const { return impostor; }
  void SetImpostor(int value) { impostor = value; }
  const std::vector<std::string>& PlayersNames() const { return playersNames; }
  void SetPlayersNames(std::vector<std::string> names) { playersNames = std::move(names); }
  int NumOfPlayers() const { return numOfPlayers; }
  void SetNumOfPlayers(int value) { numOfPlayers = value; }
  bool StartedToPaint() const { return startedToPaint; }
  void SetStartedToPaint(bool value) { startedToPaint = value; }
  int TurnNumber() const { return turnNumber; }
  void SetTurnNumber(int value) { turnNumber = value; }
  int ActivePlayerIndex() const { return activePlayerIndex; }
  void SetActivePlayerIndex(int value) { activePlayerIndex = value; }
  int NumPlayersVotes() const { return numPlayersVotes; }
  void SetNumPlayersVotes(int value) { numPlayersVotes = value; }
  int NumPlayersRegistered() const { return numPlayersRegistered; }
  void SetNumPlayersRegistered(int value) { numPlayersRegistered = value; }

  void OpenGame() override;
  // The last name was entered, or the game is played again: a new word, a new impostor,
  // new strokes, and the reveal phase from player 0.
  void StartGame() override;
  void ResetGame() override;
  void EndGame() override;
  void OnButtonTouched(ButtonID buttonID) override;

  // The registration panel's confirmed name (never empty). Ignored once every player has
  // a name.
  void RegisterPlayer(const std::string& playerName);
  // The first painter's start button, after the reveal phase.
  void StartToPaint();
  // The voting player chose `vote`. A vote for nobody, for oneself, or after the last
  // voter is ignored.
  void StoreVote(int vote);

  // Player i's name as rich text in the player's colour, shown exactly as typed.
  std::string ColouredName(int playerIndex) const;

 private:
  void SetPlayersInfo();
  void ChooseRandomImpostor();
  void NextPlayerTurn();
  void StartVotation();
  void CalculateResult();
  void EndSession();
  void SayTurnToPaint();
};

}  // namespace woolisaurs
